# Sourced by ./test.sh and scripts/test-windows.sh: a private Xvfb with openbox for the end-to-end
# tests. start_private_display sets display_number (logs in LOG_DIR, default build/);
# stop_private_display stops what it started, and only that, and runs again harmlessly at exit.

start_private_display() {
  local number_file log_dir=${LOG_DIR:-build}
  mkdir -p "$log_dir"
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >"$log_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  trap stop_private_display EXIT
  for _ in $(seq 100); do
    [[ -s "$number_file" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start ($log_dir/xvfb.log)" >&2; return 1; }
    sleep 0.1
  done
  display_number=$(head -1 "$number_file")
  rm -f "$number_file"
  [[ -n "$display_number" ]] || { echo "Xvfb named no display within 10 s" >&2; return 1; }
  DISPLAY=":$display_number" openbox >"$log_dir/openbox.log" 2>&1 &
  openbox_pid=$!
  # The window manager is up once it announces itself on the root window.
  for _ in $(seq 100); do
    DISPLAY=":$display_number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  echo "openbox did not start ($log_dir/openbox.log)" >&2
  return 1
}

stop_private_display() {
  local pid
  for pid in ${openbox_pid:-} ${xvfb_pid:-}; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  openbox_pid= xvfb_pid=
}
