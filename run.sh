#!/usr/bin/env bash
# ./run.sh [run] [FLAGS...]  set up, build the program and its assets, start the game with FLAGS
#                            (a window, or headless without a display)
# ./run.sh test [ARGS...]    set up, build everything (plain and sanitized), run every test (ARGS
#                            go to ctest), then a short run of every fuzz target
# ./run.sh fuzz [SECONDS]    set up, build, then run every fuzz target SECONDS (default 300)
# JOBS=N ./run.sh ...         build and test with N jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

install_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < deps/debian-packages.txt
  if ((${#missing[@]})); then
    echo "Installing missing packages: ${missing[*]}"
    local SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO=sudo
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# The plain build is configured the same way for playing and for testing, so `./run.sh test`
# after `./run.sh` reuses everything the first one compiled.
configure() { # configure DIR [cmake args...]
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTONEHARBORS_WERROR=ON "$@" >/dev/null
}

# The game registers with an account server at start. Unless one already answers on the address
# the game uses (account_server_host), a local one is started for this run and stopped when the
# game exits; its database, log and pid file go into the game's writable folder.
start_accountd() {
  local data="${XDG_DATA_HOME:-$HOME/.local/share}/stoneharbors" prev=""
  for arg in "$@"; do
    [[ "$prev" == --data ]] && data=$arg
    prev=$arg
  done
  local host=${STONEHARBORS_ACCOUNT_SERVER_HOST:-}
  if [[ -z "$host" && -f "$data/settings.ini" ]]; then
    host=$(sed -n 's/^[[:space:]]*account_server_host[[:space:]]*=[[:space:]]*\([^[:space:]]*\).*/\1/p' \
      "$data/settings.ini" | tail -n 1)
  fi
  host=${host:-127.0.0.1:9200}
  local name=${host%:*} port=${host##*:}
  [[ "$name" == 127.0.0.1 || "$name" == localhost ]] || return 0
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    return 0  # one is already there
  fi
  mkdir -p "$data"
  build/server/stoneharbors-accountd --port "$port" --db "$data/accountd.db" \
    --banners "$ROOT/build/assets/server/banner" --settings "$data/settings.ini" \
    >"$data/accountd.log" 2>&1 &
  ACCOUNTD_PID=$!
  echo "$ACCOUNTD_PID" >"$data/accountd.pid"
  ACCOUNTD_PIDFILE="$data/accountd.pid"
  trap stop_servers EXIT
  for _ in $(seq 50); do
    grep -q '^PORT ' "$data/accountd.log" 2>/dev/null && return 0
    kill -0 "$ACCOUNTD_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "The account server did not start (see $data/accountd.log); the game shows its network box." >&2
}

stop_accountd() {
  [[ -n "${ACCOUNTD_PID:-}" ]] || return 0
  kill "$ACCOUNTD_PID" 2>/dev/null && wait "$ACCOUNTD_PID" 2>/dev/null
  rm -f "$ACCOUNTD_PIDFILE"
  ACCOUNTD_PID=""
}

# The game server of real-time matches, the same way: on game_server_port (default 20220) unless
# something already listens there; its log goes into the writable folder.
start_gamed() {
  local data="${XDG_DATA_HOME:-$HOME/.local/share}/stoneharbors" prev=""
  for arg in "$@"; do
    [[ "$prev" == --data ]] && data=$arg
    prev=$arg
  done
  local port=${STONEHARBORS_GAME_SERVER_PORT:-}
  if [[ -z "$port" && -f "$data/settings.ini" ]]; then
    port=$(sed -n 's/^[[:space:]]*game_server_port[[:space:]]*=[[:space:]]*\([0-9]*\).*/\1/p' "$data/settings.ini" | tail -n 1)
  fi
  port=${port:-20220}
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
  mkdir -p "$data"
  build/server/stoneharbors-gamed --port "$port" >"$data/gamed.log" 2>&1 &
  GAMED_PID=$!
  trap stop_servers EXIT
}

stop_servers() {
  stop_accountd
  [[ -n "${GAMED_PID:-}" ]] && kill "$GAMED_PID" 2>/dev/null && wait "$GAMED_PID" 2>/dev/null
  GAMED_PID=""
}

usage() {
  echo "usage: ./run.sh [run] [GAME FLAGS...]   build the game and start it (flags go to build/stoneharbors)" >&2
  echo "       ./run.sh test [CTEST ARGS...]    build everything and run every test" >&2
  echo "       ./run.sh fuzz [SECONDS]          run every fuzz target SECONDS (default 300)" >&2
}

command=run
case "${1:-}" in
  test) command=test; shift ;;
  fuzz) command=fuzz; shift ;;
  run) shift ;;
  "" | -*) ;;
  *) usage; exit 2 ;;
esac

install_packages
case "$command" in
  test)
    configure build
    cmake --build build -j "$JOBS"
    # The sanitized build tests the same module against the assets the plain build made.
    configure build-sanitize -DSTONEHARBORS_SANITIZE=ON \
      -DSTONEHARBORS_EXTERNAL_ASSETS="$ROOT/build/assets" -DSTONEHARBORS_EXTERNAL_ASSET_RECORDS="$ROOT/build" \
      -DSTONEHARBORS_BENCH=OFF
    cmake --build build-sanitize -j "$JOBS"
    status=0
    (cd build && ctest --output-on-failure -j "$JOBS" "$@") | tee build/ctest.log || status=1
    (cd build-sanitize && ctest --output-on-failure -j "$JOBS" "$@") | tee build-sanitize/ctest.log || status=1
    # A few seconds of every fuzz target (skipped where clang is not installed).
    mkdir -p build-fuzz
    fuzz/fuzz.sh 3 | tee build-fuzz/short.log || status=1
    plain=$(grep -E 'tests passed' build/ctest.log | tail -n 1 || true)
    san=$(grep -E 'tests passed' build-sanitize/ctest.log | tail -n 1 || true)
    fuzzed=$(grep -E '^fuzz: ' build-fuzz/short.log | tail -n 1 | sed 's/^fuzz: //' || true)
    echo "SUMMARY: plain: ${plain:-no result}; sanitized: ${san:-no result}; fuzz: ${fuzzed:-no result}; $([[ $status -eq 0 ]] && echo PASS || echo FAIL)"
    exit $status
    ;;
  run)
    # Only what playing needs: the program, its assets and the local account server.
    configure build
    cmake --build build -j "$JOBS" --target stoneharbors assets stoneharbors-accountd stoneharbors-gamed
    start_accountd "$@"
    start_gamed "$@"
    status=0
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
      build/stoneharbors "$@" || status=$?
    elif (($#)); then
      # No display to open a window on: the same run, headless.
      build/stoneharbors --headless "$@" || status=$?
    else
      shot="$ROOT/build/demo.png"
      build/stoneharbors --headless --frames 300 --screenshot "300:$shot" || status=$?
      [[ $status -eq 0 ]] && echo "Headless demo done; screenshot: $shot"
    fi
    exit $status
    ;;
  fuzz)
    configure build
    cmake --build build -j "$JOBS" --target stoneharbors assets
    exec fuzz/fuzz.sh "${1:-300}"
    ;;
esac
