# A virtual X display of the test's own, sourced by its script once $work
# (its folder) and $xvfb (empty) are set: sets $xvfb, the server, and
# exports DISPLAY. The script ends the server, in its EXIT trap, which runs
# also when the script is ended from outside (a test's timeout).
trap 'exit 143' TERM INT
# A display of its own: Xvfb picks a free number and writes it out. One
# that gives up, or names a display that does not answer (another server
# starting at the same moment took the number), is started again.
# -noreset: a server that resets when its last client leaves refuses,
# on a loaded machine, the client that connects during the reset (the
# terminal, just after the check below has left).
for _ in 1 2 3; do
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null && break
    sleep 0.1
  done
  [ -s "$work/display" ] && DISPLAY=":$(cat "$work/display")" xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  : >"$work/display"
done
[ -s "$work/display" ] || { echo "Xvfb never started"; cat "$work/xvfb.err"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
