// The sealed form's handshake, on the connection right after the
// greetings, in records of its own in the clear. A new guest:
//
//   host  -> guest   S sid Ya     a fresh session id, the host's element
//   guest -> host    Y Yb Tg      the guest's element, its proof of the key
//   host  -> guest   K Th         the host's proof (N: the code is wrong)
//
// Ya and Yb are CPace's on the code and sid: both sides get one key only
// when both used the same code, and a recorded exchange lets nobody test
// codes offline. Each side proves the key before any line of the game.
// A guest coming back after a break proves the secret the code's exchange
// left (never sent), bound to what both sides chose fresh:
//
//   host  -> guest   S sid        (no element: the seat is taken)
//   guest -> host    V nonce n P  the guest's fresh choice, its count of
//                                 lines received, its proof
//   host  -> guest   K P'         the host's proof
//
// (A new guest that finds the seat taken says so, O, and goes.)
// and the connection's keys come from that secret and both choices.
#include <cstring>

#include "masina.h"

namespace {

// What each record holds after its kind's letter.
constexpr std::size_t S_CU_COD = 1 + SID_LUNG + ELEMENT_LUNG;
constexpr std::size_t S_FARA_COD = 1 + SID_LUNG;
constexpr std::size_t Y_LUNG = 1 + ELEMENT_LUNG + DOVADA_LUNG;
constexpr std::size_t K_LUNG = 1 + DOVADA_LUNG;
constexpr std::size_t V_LUNG = 1 + SID_LUNG + 8 + DOVADA_LUNG;
// What the proofs of a new guest are of: sid, Ya, Yb; of a return: sid,
// the guest's choice and its count.
constexpr std::size_t SCHIMB_LUNG = SID_LUNG + 2 * ELEMENT_LUNG;
constexpr std::size_t INTOARCERE_LUNG = 2 * SID_LUNG + 8;

/*
 * Reads the record under way a few bytes at a time, nothing after it: 1
 * once it is whole, 0 not yet, -1 closed or failed, -2 not a record of
 * ours.
 */
int inregistrare(Retea &r, Asteptat &a) {
  for (;;) {
    std::size_t trebuie = 2;
    if (a.inregistrare_n >= 2) {
      const std::size_t lung = (std::size_t{a.inregistrare[0]} << 8) | a.inregistrare[1];
      if (lung == 0 || lung > sizeof a.inregistrare - 2) {
        return -2;
      }
      trebuie = 2 + lung;
      if (a.inregistrare_n == trebuie) {
        return 1;
      }
    }
    const long k = r.margine.citire_de_la(
        a.l, reinterpret_cast<char *>(a.inregistrare + a.inregistrare_n), trebuie - a.inregistrare_n);
    if (k > 0) {
      a.inregistrare_n += static_cast<std::size_t>(k);
      continue;
    }
    return k == -1 ? 0 : -1;
  }
}

/* Sends a record of n bytes m whole: false when the connection takes less. */
bool trimitere(Retea &r, Legatura l, const unsigned char *m, std::size_t n) {
  unsigned char buf[2 + INREGISTRARE_CLARA_MAX];
  buf[0] = static_cast<unsigned char>(n >> 8);
  buf[1] = static_cast<unsigned char>(n & 0xff);
  std::memcpy(buf + 2, m, n);
  return r.margine.trimitere_la(l, reinterpret_cast<const char *>(buf), n + 2) ==
         static_cast<long>(n + 2);
}

void schimb(const Asteptat &a, unsigned char *t) {
  std::memcpy(t, a.sid, SID_LUNG);
  std::memcpy(t + SID_LUNG, a.ya, ELEMENT_LUNG);
  std::memcpy(t + SID_LUNG + ELEMENT_LUNG, a.yb, ELEMENT_LUNG);
}

void intoarcere(const Asteptat &a, unsigned char *t) {
  std::memcpy(t, a.sid, SID_LUNG);
  std::memcpy(t + SID_LUNG, a.nonce, SID_LUNG);
  for (int i = 0; i < 8; i++) {
    t[2 * SID_LUNG + i] = static_cast<unsigned char>(a.numar >> (56 - 8 * i));
  }
}

/* A return's proof, the guest's (1) or the host's (2), of t. */
void dovada_intoarcerii(const Retea &r, int cine, const unsigned char *t, unsigned char *d) {
  unsigned char cheie[CHEIE_LUNG];
  cifru_derivare(r.revenire, 10 + static_cast<unsigned long long>(cine), cheie);
  cifru_dovada(cheie, t, INTOARCERE_LUNG, d);
  cifru_uitare(cheie, sizeof cheie);
}

bool intoarcere_dovedita(const Retea &r, int cine, const unsigned char *t, const unsigned char *d) {
  unsigned char cheie[CHEIE_LUNG];
  cifru_derivare(r.revenire, 10 + static_cast<unsigned long long>(cine), cheie);
  const bool bun = cifru_dovada_buna(cheie, t, INTOARCERE_LUNG, d);
  cifru_uitare(cheie, sizeof cheie);
  return bun;
}

/* What reading found, when no whole record has come. */
Salut fara_inregistrare(const Retea &r, const Asteptat &a, int c) {
  return c == 0 ? (r.acum >= a.pana_la ? TACUT : NECUNOSCUT) : c == -1 ? INCHIS : GRESIT;
}

} // namespace

void recunoastere_inceput(Retea &r, Asteptat &a) {
  a.cu_cod = r.stare == NICIUNA && r.cu_cod;
  unsigned char m[S_CU_COD];
  m[0] = 'S';
  const bool ales = r.margine.aleator(a.sid, SID_LUNG) &&
                    (!a.cu_cod || (r.margine.aleator(a.y, SCALAR_LUNG) &&
                                   cifru_element(r.cod, std::strlen(r.cod), a.sid, a.y, a.ya)));
  std::memcpy(m + 1, a.sid, SID_LUNG);
  std::memcpy(m + 1 + SID_LUNG, a.ya, ELEMENT_LUNG);
  if (!ales || !trimitere(r, a.l, m, a.cu_cod ? S_CU_COD : S_FARA_COD)) {
    a.pana_la = r.acum; // nothing to offer: given up at once
  }
}

Salut recunoastere_gazda(Retea &r, Asteptat &a) {
  const int c = inregistrare(r, a);
  if (c != 1) {
    return fara_inregistrare(r, a, c);
  }
  const unsigned char *m = a.inregistrare + 2;
  const std::size_t n = a.inregistrare_n - 2;
  const unsigned char nu = 'N';
  if (a.cu_cod && n == Y_LUNG && m[0] == 'Y') {
    std::memcpy(a.yb, m + 1, ELEMENT_LUNG);
    unsigned char t[SCHIMB_LUNG];
    schimb(a, t);
    if (!cifru_chei(r.cod, std::strlen(r.cod), a.sid, a.y, a.ya, a.yb, true, a.chei)) {
      return GRESIT; // no element of the group: no player of this game
    }
    if (!cifru_dovada_buna(a.chei.dovada_oaspete, t, sizeof t, m + 1 + ELEMENT_LUNG)) {
      trimitere(r, a.l, &nu, 1);
      return COD_GRESIT;
    }
    unsigned char k[K_LUNG] = {'K'};
    cifru_dovada(a.chei.dovada_gazda, t, sizeof t, k + 1);
    std::memcpy(a.secret, a.chei.legatura, CHEIE_LUNG);
    return trimitere(r, a.l, k, sizeof k) ? BUN : INCHIS;
  }
  if (!a.cu_cod && r.are_jeton && n == V_LUNG && m[0] == 'V') {
    std::memcpy(a.nonce, m + 1, SID_LUNG);
    a.numar = 0;
    for (int i = 0; i < 8; i++) {
      a.numar = a.numar << 8 | m[1 + SID_LUNG + i];
    }
    unsigned char t[INTOARCERE_LUNG];
    intoarcere(a, t);
    if (!intoarcere_dovedita(r, 1, t, m + 1 + SID_LUNG + 8)) {
      trimitere(r, a.l, &nu, 1);
      return GRESIT;
    }
    unsigned char k[K_LUNG] = {'K'};
    dovada_intoarcerii(r, 2, t, k + 1);
    cifru_secret_revenire(r.revenire, t, 2 * SID_LUNG, a.secret);
    a.revenire = true;
    return trimitere(r, a.l, k, sizeof k) ? BUN : INCHIS;
  }
  if (!a.cu_cod && n == 1 && m[0] == 'O') {
    return OCUPAT; // a new guest, told the seat is taken
  }
  return GRESIT;
}

Salut recunoastere_oaspete(Retea &r, Asteptat &a, bool revenire) {
  for (;;) {
    const int c = inregistrare(r, a);
    if (c != 1) {
      return fara_inregistrare(r, a, c);
    }
    const unsigned char *m = a.inregistrare + 2;
    const std::size_t n = a.inregistrare_n - 2;
    if (a.trimis) {
      // The host's answer.
      if (n == 1 && m[0] == 'N') {
        return revenire ? GRESIT : COD_GRESIT;
      }
      if (n != K_LUNG || m[0] != 'K') {
        return GRESIT;
      }
      if (revenire) {
        unsigned char t[INTOARCERE_LUNG];
        intoarcere(a, t);
        if (!intoarcere_dovedita(r, 2, t, m + 1)) {
          return GRESIT; // not the host of this game
        }
        cifru_secret_revenire(r.revenire, t, 2 * SID_LUNG, a.secret);
        a.revenire = true;
        return BUN;
      }
      unsigned char t[SCHIMB_LUNG];
      schimb(a, t);
      if (!cifru_dovada_buna(a.chei.dovada_gazda, t, sizeof t, m + 1)) {
        return COD_GRESIT; // the other side does not know this code
      }
      std::memcpy(a.secret, a.chei.legatura, CHEIE_LUNG);
      return BUN;
    }
    // The host's first record: its session id, and its element while its seat is free.
    if (m[0] != 'S' || (n != S_CU_COD && n != S_FARA_COD)) {
      return GRESIT;
    }
    std::memcpy(a.sid, m + 1, SID_LUNG);
    if (!revenire && n == S_FARA_COD) {
      const unsigned char o = 'O'; // the host is told why this guest goes
      trimitere(r, a.l, &o, 1);
      return OCUPAT;
    }
    if (revenire && n == S_CU_COD) {
      return GRESIT; // a host waiting for a new player: its game is another
    }
    if (revenire) {
      a.numar = r.primire.numar;
      unsigned char v[V_LUNG] = {'V'};
      if (!r.margine.aleator(a.nonce, SID_LUNG)) {
        return GRESIT;
      }
      unsigned char t[INTOARCERE_LUNG];
      intoarcere(a, t);
      std::memcpy(v + 1, t + SID_LUNG, SID_LUNG + 8);
      dovada_intoarcerii(r, 1, t, v + 1 + SID_LUNG + 8);
      if (!trimitere(r, a.l, v, sizeof v)) {
        return INCHIS;
      }
    } else {
      std::memcpy(a.ya, m + 1 + SID_LUNG, ELEMENT_LUNG);
      const std::size_t cod_n = std::strlen(r.cod);
      if (!r.margine.aleator(a.y, SCALAR_LUNG) ||
          !cifru_element(r.cod, cod_n, a.sid, a.y, a.yb) ||
          !cifru_chei(r.cod, cod_n, a.sid, a.y, a.ya, a.yb, false, a.chei)) {
        return GRESIT;
      }
      unsigned char t[SCHIMB_LUNG];
      schimb(a, t);
      unsigned char y[Y_LUNG] = {'Y'};
      std::memcpy(y + 1, a.yb, ELEMENT_LUNG);
      cifru_dovada(a.chei.dovada_oaspete, t, sizeof t, y + 1 + ELEMENT_LUNG);
      if (!trimitere(r, a.l, y, sizeof y)) {
        return INCHIS;
      }
    }
    a.trimis = true;
    a.inregistrare_n = 0;
  }
}

void recunoastere_legare(Retea &r, const Asteptat &a) {
  canal_nou(r.canal, a.secret, r.gazda);
  if (!a.revenire) {
    std::memcpy(r.revenire, a.chei.revenire, CHEIE_LUNG);
    r.are_jeton = true; // this game's guest can come back
  }
  r.plecare_pusa = false;
}
