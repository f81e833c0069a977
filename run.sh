#!/usr/bin/env bash
# ./run.sh        set up, build, build the assets and start the game (window, or headless demo)
# ./run.sh test   set up, build (plain and sanitized) and run every test, then a short fuzz run
# ./run.sh fuzz [SECONDS]   set up, build, then run every fuzz target SECONDS (default 300)
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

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

build() { # build DIR [cmake args...]
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

install_packages
case "${1:-run}" in
  test)
    build build -DSTONEHARBORS_WERROR=ON
    # The sanitized build tests the same module against the assets the plain build made.
    build build-sanitize -DSTONEHARBORS_WERROR=ON -DSTONEHARBORS_SANITIZE=ON \
      -DSTONEHARBORS_EXTERNAL_ASSETS="$ROOT/build/assets" -DSTONEHARBORS_BENCH=OFF
    status=0
    (cd build && ctest --output-on-failure -j "$JOBS") | tee build/ctest.log || status=1
    (cd build-sanitize && ctest --output-on-failure -j "$JOBS") | tee build-sanitize/ctest.log || status=1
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
    build build
    shift || true
    if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
      exec build/stoneharbors "$@"
    else
      shot="$ROOT/build/demo.png"
      build/stoneharbors --headless --frames 300 --screenshot "299:$shot" "$@"
      echo "Headless demo done; screenshot: $shot"
    fi
    ;;
  fuzz)
    build build
    exec fuzz/fuzz.sh "${2:-300}"
    ;;
  *)
    echo "usage: ./run.sh [test | fuzz [SECONDS]]" >&2; exit 2 ;;
esac
