#include "ecran.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <vterm.h>

#include "shell.h"
#include "termen.h"

std::vector<std::string> program_inlocuit;

namespace {

int ecran_prop(VTermProp prop, VTermValue *val, void *user) {
  auto *e = static_cast<Ecran *>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    e->cursor_vizibil = val->boolean != 0;
  } else if (prop == VTERM_PROP_ALTSCREEN) {
    e->ecran_alternativ = val->boolean != 0;
  } else if (prop == VTERM_PROP_MOUSE) {
    e->clicuri = val->number;
  }
  return 1;
}

const VTermScreenCallbacks apeluri = {nullptr, nullptr, nullptr, ecran_prop,
                                      nullptr, nullptr, nullptr, nullptr};

// The console numbers colours blue 1, green 2, red 4; the terminal red 1,
// green 2, blue 4.
int consola(const VTermColor &c, bool fg) {
  if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) {
    return -1;
  }
  if (!VTERM_COLOR_IS_INDEXED(&c)) {
    return -2;
  }
  const int i = c.indexed.idx;
  return (i & 8) | (i & 1) << 2 | (i & 2) | (i & 4) >> 2;
}

} // namespace

std::string stty(const struct termios &t) {
  std::string s = std::to_string(t.c_iflag) + ":" + std::to_string(t.c_oflag) + ":" +
                  std::to_string(t.c_cflag) + ":" + std::to_string(t.c_lflag);
  for (cc_t k : t.c_cc) {
    s += ":" + std::to_string(k);
  }
  return s;
}

Ecran::Ecran(int r, int c, const std::vector<std::string> &env,
             const std::vector<std::string> &args, const std::string &inainte, int pornire,
             int intrare)
    : rows(r), cols(c) {
  vt = vterm_new(rows, cols);
  vterm_set_utf8(vt, 1);
  screen = vterm_obtain_screen(vt);
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_set_callbacks(screen, &apeluri, this);
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, inainte.data(), inainte.size());

  int p[2];
  if (pipe(p) != 0) {
    return;
  }
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  int slave = -1;
  if (openpty(&fd, &slave, nullptr, nullptr, &ws) != 0) {
    return;
  }
  if ((pornire & FARA_ECOU) != 0) {
    struct termios t {};
    tcgetattr(slave, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(slave, TCSANOW, &t);
  }
  tcgetattr(fd, &moduri_initiale);
  orfan = (pornire & FARA_PARINTE) != 0;
  if (orfan) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
  pid_shell = fork();
  if (pid_shell == 0) {
    close(fd);
    close(p[0]);
    if (login_tty(slave) != 0) {
      _exit(126);
    }
    shell(p[1], env, args, pornire, intrare);
  }
  fd_slave = slave;
  close(p[1]);
  evenimente = p[0];
  const std::string pid = eveniment();
  if (pid.rfind("pid ", 0) == 0) {
    pid_program = std::atoi(pid.c_str() + 4);
  }
}

Ecran::~Ecran() {
  // The program is killed and its shell, which waits for it, then ends on
  // its own; only a shell that does not is killed too.
  if (pid_program > 0) {
    // Its whole process group: a program started through another (a
    // wrapper shell, unshare) leaves nothing behind either.
    const pid_t grup = getpgid(pid_program);
    if (grup > 0 && grup != getpgrp()) {
      kill(-grup, SIGKILL);
    }
    kill(pid_program, SIGKILL);
    if (orfan) {
      waitpid(pid_program, nullptr, 0);
      kill(pid_shell, SIGKILL);
    }
  }
  if (pid_shell > 0) {
    if (orfan) {
      kill(pid_shell, SIGKILL);
    }
    // The shell may be writing to the terminal meanwhile.
    if (!pana_la_termen([&] { return waitpid(pid_shell, nullptr, WNOHANG) != 0; },
                        std::chrono::seconds(10), [&] { return pompa(10) || true; })) {
      kill(pid_shell, SIGKILL);
      waitpid(pid_shell, nullptr, 0);
    }
  }
  if (fd >= 0) {
    close(fd);
  }
  if (fd_slave >= 0) {
    close(fd_slave);
  }
  if (evenimente >= 0) {
    close(evenimente);
  }
  vterm_free(vt);
}

void Ecran::scrie(const std::string &s) {
  if (write(fd, s.data(), s.size()) != static_cast<ssize_t>(s.size())) {
    std::abort();
  }
}

void Ecran::scris_de_altul(const std::string &s) {
  if (write(fd_slave, s.data(), s.size()) != static_cast<ssize_t>(s.size())) {
    std::abort();
  }
}

bool Ecran::pompa(int ms) {
  struct pollfd p {
    fd, POLLIN, 0
  };
  if (poll(&p, 1, ms) <= 0) {
    // Nothing came: the end once the shell, which outlives the program, is gone.
    if (!shell_iesit && pid_shell > 0 && waitpid(pid_shell, nullptr, WNOHANG) == pid_shell) {
      shell_iesit = true;
    }
    return !shell_iesit || poll(&p, 1, 0) > 0;
  }
  char buf[4096];
  const ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) {
    return false;
  }
  primit.append(buf, static_cast<std::size_t>(n));
  vterm_input_write(vt, buf, static_cast<std::size_t>(n));
  // What the terminal answers (where its cursor is, when asked) goes back
  // as a terminal sends it, unless the test holds its answers back.
  const std::size_t m = vterm_output_read(vt, buf, sizeof buf);
  if (m > 0 && raspunde) {
    scrie(std::string(buf, m));
  }
  return true;
}

std::string Ecran::octeti() const {
  std::string s = primit;
  for (std::size_t i = s.find("\r\n"); i != std::string::npos; i = s.find("\r\n", i)) {
    s.erase(i, 1);
  }
  return s;
}

std::string Ecran::clic(int r, int c, int buton) {
  char buf[256];
  while (vterm_output_read(vt, buf, sizeof buf) > 0) {
  }
  vterm_mouse_move(vt, r, c, VTERM_MOD_NONE);
  vterm_mouse_button(vt, buton, true, VTERM_MOD_NONE);
  if (buton < 4) {
    vterm_mouse_button(vt, buton, false, VTERM_MOD_NONE);
  }
  const std::size_t n = vterm_output_read(vt, buf, sizeof buf);
  return std::string(buf, n);
}

void Ecran::pana_la_capat() {
  pana_la_termen([] { return false; }, std::chrono::seconds(10), [&] { return pompa(50); });
}

namespace {

// The first fields of /proc/PID/syscall: the call the process is blocked
// in and its first three arguments; "running" gives -1.
bool apel(pid_t pid, long &nr, unsigned long &a0, unsigned long &a1, unsigned long &a2) {
  char buf[256] = {};
  const std::string cale = "/proc/" + std::to_string(pid) + "/syscall";
  const int f = open(cale.c_str(), O_RDONLY);
  if (f < 0) {
    return false;
  }
  const ssize_t n = read(f, buf, sizeof buf - 1);
  close(f);
  if (n <= 0) {
    return false;
  }
  nr = -1;
  a0 = a1 = a2 = 0;
  std::sscanf(buf, "%ld %lx %lx %lx", &nr, &a0, &a1, &a2);
  return true;
}

// The state letter of /proc/PID/stat: R, S, T (stopped), Z..., or 0 when gone.
char stare(pid_t pid) {
  char buf[512] = {};
  const std::string cale = "/proc/" + std::to_string(pid) + "/stat";
  const int f = open(cale.c_str(), O_RDONLY);
  if (f < 0) {
    return 0;
  }
  const ssize_t n = read(f, buf, sizeof buf - 1);
  close(f);
  const char *p = n > 0 ? std::strrchr(buf, ')') : nullptr;
  return p != nullptr && p[1] == ' ' ? p[2] : '\0';
}

} // namespace

bool Ecran::linistit() {
  const char s = stare(pid_program);
  const bool oprit_sau_iesit = s == 0 || s == 'Z' || s == 'X' || s == 'T' || s == 't';
  if (!oprit_sau_iesit) {
    // Input typed and not yet taken? (A poll on the terminal's side first
    // hands over what is still on its way to it.)
    struct pollfd in {
      fd_slave, POLLIN, 0
    };
    long nr = -1;
    unsigned long a0 = 0;
    unsigned long a1 = 0;
    unsigned long a2 = 0;
    if (s != 'S' || (poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0) ||
        !apel(pid_program, nr, a0, a1, a2) || (nr != SYS_ppoll && nr != SYS_poll)) {
      return false;
    }
  }
  // Everything it wrote before it began to wait is in.
  struct pollfd p {
    fd, POLLIN, 0
  };
  while (poll(&p, 1, 0) > 0 && pompa(0)) {
  }
  return true;
}

int Ecran::asteptare_iesire() {
  // Until its first parent is gone, it is not yet the test's to wait for.
  int st = 0;
  pid_t r = 0;
  const bool iesit = pana_la_termen(
      [&] { return (r = waitpid(pid_program, &st, WNOHANG)) > 0 || (r < 0 && errno != ECHILD); },
      std::chrono::seconds(10), [&] { return pompa(10) || true; });
  if (!iesit || r < 0) {
    return -1;
  }
  pid_program = -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

bool Ecran::tastat_preluat() {
  struct pollfd in {
    fd_slave, POLLIN, 0
  };
  return poll(&in, 1, 0) == 0;
}

bool Ecran::in_pauza() {
  long nr = -1;
  unsigned long a0 = 0;
  unsigned long a1 = 0;
  unsigned long a2 = 0;
  // A wait with a time limit (ppoll's third argument); the waits for a key
  // or the connection have none.
  return stare(pid_program) == 'S' && apel(pid_program, nr, a0, a1, a2) && nr == SYS_ppoll &&
         a2 != 0;
}

bool Ecran::asteapta(const std::string &t) {
  return pana_cand([&] { return linistit() && text().find(t) != std::string::npos; });
}

bool Ecran::pana_cand(const std::function<bool()> &conditie) {
  return pana_la_termen(conditie, std::chrono::seconds(10), [&] { return pompa(50); });
}

struct termios Ecran::moduri() const {
  struct termios t {};
  tcgetattr(fd, &t); // on the master: the modes of the terminal the program has
  return t;
}

void Ecran::redimensionare(int r, int c) {
  rows = r;
  cols = c;
  vterm_set_size(vt, rows, cols);
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(fd, TIOCSWINSZ, &ws);
}

int Ecran::rand_cursor() const {
  VTermPos p;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
  return p.row;
}

bool Ecran::asteapta_prompt(const std::string &t) {
  return pana_cand([&] {
    if (!linistit()) {
      return false;
    }
    const std::string r = rand(rand_cursor());
    return r.size() >= t.size() && r.compare(r.size() - t.size(), t.size(), t) == 0;
  });
}

std::string Ecran::eveniment(bool citire_terminal, std::chrono::milliseconds limita) {
  const bool venit =
      pana_la_termen([&] { return in_asteptare.find('\n') != std::string::npos; }, limita,
                     [&] {
                       // The terminal is read meanwhile, so the program is never held up.
                       for (int k = 0; citire_terminal && k < 64; k++) {
                         pompa(0);
                       }
                       struct pollfd p {
                         evenimente, POLLIN, 0
                       };
                       if (poll(&p, 1, 50) <= 0) {
                         return true;
                       }
                       char buf[256];
                       const ssize_t n = read(evenimente, buf, sizeof buf);
                       in_asteptare.append(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
                       return n > 0;
                     });
  if (!venit) {
    return "";
  }
  const auto nl = in_asteptare.find('\n');
  std::string e = in_asteptare.substr(0, nl);
  in_asteptare.erase(0, nl + 1);
  return e;
}

Celula Ecran::celula(int r, int c) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
  return Celula{static_cast<char>(cell.chars[0] < 128 ? cell.chars[0] : '?'),
                consola(cell.fg, true), consola(cell.bg, false)};
}

std::string Ecran::rand(int r) const {
  std::string s;
  for (int c = 0; c < cols; c++) {
    const char ch = celula(r, c).ch;
    s += ch == 0 ? ' ' : ch;
  }
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

std::string Ecran::text() const {
  std::string s;
  for (int r = 0; r < rows; r++) {
    s += rand(r) + "\n";
  }
  return s;
}

std::string Ecran::goale_altfel(int a) const {
  std::string s;
  int n = 0;
  for (int r = 0; r < rows; r++) {
    for (int c = 0; c < cols; c++) {
      const Celula k = celula(r, c);
      if (k.ch == 0 && k.bg != a >> 4) {
        if (n++ < 5) {
          s += std::to_string(r) + "," + std::to_string(c) + " ";
        }
      }
    }
  }
  return n == 0 ? "" : std::to_string(n) + " cells, first: " + s;
}
