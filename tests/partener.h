// Peers of a test's own for a game at two computers: a connection to the
// game, or a listener it connects to, on 127.0.0.1 only.
#pragma once

#include <cerrno>
#include <chrono>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "termen.h"

/* A connection to 127.0.0.1:port; -1 when refused. */
inline int conectare(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
    close(s);
    return -1;
  }
  return s;
}

inline void trimite(int s, const std::string &text) {
  ASSERT_EQ(send(s, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

/*
 * The peer leaves: its end goes first, so the game reads a player who left
 * even when what the game sent last is unread (the close then resets).
 */
inline void plecare(int s) {
  shutdown(s, SHUT_WR);
  close(s);
}

/*
 * One step of taking in what comes on s: waits at most ms for it, and adds
 * it to primit. False once s has closed or failed.
 */
inline bool pas_primire(int s, std::string &primit, int ms = 50) {
  pollfd p{s, POLLIN, 0};
  const int gata = poll(&p, 1, ms);
  if (gata <= 0) {
    return gata == 0 || errno == EINTR; // nothing yet
  }
  char buf[4096];
  const ssize_t n = recv(s, buf, sizeof buf, 0);
  primit.append(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  return n > 0;
}

/* What comes on s until it closes or `text` has come, at most 10 s. */
inline std::string primeste(int s, const std::string &text = "") {
  std::string primit;
  pana_la_termen([&] { return !text.empty() && primit.find(text) != std::string::npos; },
                 std::chrono::seconds(10), [&] { return pas_primire(s, primit); });
  return primit;
}

/*
 * A listener on 127.0.0.1:port (0: any free port), taken again at once
 * when an earlier one just closed, as a forward started anew listens;
 * -1 when it cannot.
 */
inline int ascultator_la(int port) {
  const int l = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int da = 1;
  setsockopt(l, SOL_SOCKET, SO_REUSEADDR, &da, sizeof da);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(l, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(l, 1) != 0) {
    close(l);
    return -1;
  }
  return l;
}

/* A socket of the test's own listening on 127.0.0.1, on a port of the system's choice. */
inline int ascultator(int &port) {
  const int l = ascultator_la(0);
  sockaddr_in a{};
  socklen_t n = sizeof a;
  if (l < 0 || getsockname(l, reinterpret_cast<sockaddr *>(&a), &n) != 0) {
    if (l >= 0) {
      close(l);
    }
    return -1;
  }
  port = ntohs(a.sin_port);
  return l;
}
