// The values of the options: numbers, ports and addresses, checked as the
// command line gives them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "optiuni.h"

/* Digits only, checked against overflow before each one is added. */
bool numar_optiune(const char *s, unsigned long long &v) {
  if (*s == '\0') {
    return false;
  }
  v = 0;
  for (; *s != '\0'; s++) {
    if (*s < '0' || *s > '9' || v > (~0ULL - static_cast<unsigned>(*s - '0')) / 10) {
      return false;
    }
    v = v * 10 + static_cast<unsigned>(*s - '0');
  }
  return true;
}

/* A port is kept as written, once it is known to be one. */
bool port_optiune(const char *s, Optiuni &o) {
  unsigned long long v = 0;
  if (!numar_optiune(s, v) || v < 1 || v > 65535 || std::strlen(s) >= sizeof o.port) {
    return false;
  }
  std::snprintf(o.port, sizeof o.port, "%s", s);
  return true;
}

/*
 * The address is split from its port at the last bracket or the only
 * colon; it is kept only when both parts are right.
 */
bool adresa_optiune(const char *s, bool cu_port_singur, Optiuni &o) {
  std::string a = s;
  std::string p;
  if (!a.empty() && a[0] == '[') {
    const auto inchis = a.find(']');
    if (inchis == std::string::npos || inchis == 1) {
      return false;
    }
    const std::string rest = a.substr(inchis + 1);
    if (!rest.empty() && rest[0] != ':') {
      return false;
    }
    p = rest.empty() ? "" : rest.substr(1);
    if (!rest.empty() && p.empty()) {
      return false;
    }
    a = a.substr(1, inchis - 1);
  } else if (cu_port_singur && a.find_first_not_of("0123456789") == std::string::npos) {
    p = a;
    a.clear();
  } else if (std::count(a.begin(), a.end(), ':') == 1) {
    const auto doua = a.find(':');
    p = a.substr(doua + 1);
    a = a.substr(0, doua);
    if (p.empty()) {
      return false;
    }
  }
  if ((a.empty() && !cu_port_singur) || a.size() >= sizeof o.adresa ||
      (!p.empty() && !port_optiune(p.c_str(), o)) || (a.empty() && p.empty())) {
    return false;
  }
  std::snprintf(o.adresa, sizeof o.adresa, "%s", a.c_str());
  return true;
}
