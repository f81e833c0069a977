#!/usr/bin/env bash
# fuzz/fuzz.sh [SECONDS]  builds the fuzz targets with clang in build-fuzz, seeds each target's
# corpus from the built assets (build/assets), runs every target for SECONDS (default 300) side by
# side and prints executions and findings per target. Exits 1 when a target found something, 0
# with a note when clang or its libFuzzer runtime is not installed. FUZZ_JOBS caps how many run at
# once (default: all, so the run takes SECONDS whatever the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
RUN_SECONDS=${1:-300}
ASSETS=$ROOT/build/assets
OUT=$ROOT/build-fuzz
TARGETS=(ani_frames unit_record unit_list unit_names list_data item_table battle script skill_effect
         protected_number account_answer save_section settings flags input_script bmfont picture sound
         game_packet game_server)
JOBS=${FUZZ_JOBS:-${#TARGETS[@]}}

if ! [[ $RUN_SECONDS =~ ^[0-9]+$ ]] || ((RUN_SECONDS < 1)); then
  echo "usage: fuzz/fuzz.sh [SECONDS]" >&2; exit 2
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -fsanitize=fuzzer,address -x c++ - -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz: skipped, clang with its libFuzzer runtime is not installed"
  exit 0
fi
if [[ ! -f $ASSETS/unit/unit.inf ]]; then
  echo "fuzz: no built assets in build/assets; build the game first (./run.sh)" >&2; exit 2
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTONEHARBORS_FUZZ=ON \
  -DSTONEHARBORS_TESTS=OFF -DSTONEHARBORS_BENCH=OFF -DSTONEHARBORS_EXTERNAL_ASSETS="$ASSETS" >/dev/null
if ! cmake --build "$OUT" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_targets >"$OUT/build.log" 2>&1; then
  tail -n 40 "$OUT/build.log"; echo "fuzz: the targets did not build"; exit 1
fi

# Seeds: the built assets each reader meets in the game, and small texts for the text readers.
# They are remade every run; what the fuzzer finds on top stays in build-fuzz/corpus.
copy_assets() { # TARGET FIND-ARGS...   (the 200 smallest matches)
  local dir=$OUT/seeds/$1; shift
  find "$ASSETS" -type f "$@" -size -64k -printf '%s %p\n' | sort -n | sed -n '1,200p' | cut -d' ' -f2- |
    while read -r f; do cp "$f" "$dir/$(echo "${f#"$ASSETS"/}" | tr / _)"; done
}
text_seeds() { # TARGET TEXT...   one seed per text
  local dir=$OUT/seeds/$1 i=0; shift
  for t in "$@"; do printf '%b' "$t" >"$dir/text$((i++))"; done
}
rm -rf "$OUT/seeds"
for t in "${TARGETS[@]}"; do mkdir -p "$OUT/seeds/$t" "$OUT/corpus/$t"; done
copy_assets ani_frames -name '*.ani'
copy_assets unit_record -name '*.unt'
copy_assets unit_list -name 'unit.inf'
copy_assets unit_names -name 'unitinfo.dat'
copy_assets list_data -name 'unitinfo.dat'
copy_assets item_table -name '*.itm'
copy_assets battle -name '*.btl'
copy_assets script -name '*.sct'
copy_assets skill_effect -name '*.eff'
copy_assets bmfont -name '*.fnt'
copy_assets picture -name '*.png'
copy_assets sound -name '*.mp3'
# A section number byte (0 picks section 1) and a short section text, for each of the 22 sections.
for n in $(seq 0 21); do
  printf "\\x$(printf '%02x' "$n")1;0;2;-1;0:3:1:4:;name;\n" | xargs -0 printf '%b' >"$OUT/seeds/save_section/s$n"
done
# A login answer, a relayed attack of the opponent and a quick-match answer; two players who log
# in, join and ask for a match.
text_seeds game_packet '\x08\0\0\0\x0d\xdc\xcd\xbd\xa1\x0f\0\0\0\0\0\0\x0b\0\0\0\0\0\0\0' \
  '\x40\0\0\0\x0d\xdc\xcd\xbd\xad\x0f\0\0\0\0\0\0\x16\0\0\0\0\0\0\0\x01\0\0\0\x03\0\0\0\x01\0\0\0\xf4\x01\0\0' \
  '\x10\0\0\0\x0d\xdc\xcd\xbd\xa4\x0f\0\0\0\0\0\0\x0b\0\0\0\0\0\0\0\x16\0\0\0\0\0\0\0'
text_seeds game_server '\x00\x08\x00\x00\x00\x0d\xdc\xcd\xbd\xb9\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\x0d\xdc\xcd\xbd\xba\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\x0d\xdc\xcd\xbd\xbc\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x08\x00\x00\x00\x0d\xdc\xcd\xbd\xb9\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x08\x00\x00\x00\x0d\xdc\xcd\xbd\xba\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x08\x00\x00\x00\x0d\xdc\xcd\xbd\xbc\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
text_seeds protected_number '0:' '0:3:1:4:' '1:9:9:9:9:9:9:9:9:9:9:'
text_seeds account_answer '{"protocol":"1","result":"{\\"Result\\": \\"1\\", \\"UID\\": \\"7\\", \\"nVer\\": \\"6\\"}"}' \
  '[{"GameID": "1", "FileName": "http://127.0.0.1:9200/banner/1.png", "Addr": "http://127.0.0.1:9200/game/1"}]' \
  '\x2f\x00\x00\x00\x0a\x00\x00\x00\x09{"protocol"' 'cGFyYW09'
text_seeds settings 'device_number = 10000001\nsignin_id = desktop-player\ngame_server_port = 20220\n' \
  '# comment\nbanner_delay_frames = -1\nsignin_fails = 1\n' 'account_server_host = 127.0.0.1:9200\nbad line\n'
text_seeds flags '--headless\n--frames\n300' '--screenshot\n299:/tmp/x.png\n--clock\n2026-01-05T10:00:00' \
  '--log\ndebug\n--input\nin.txt\n--assets\na\n--data\nd' '--help'
text_seeds input_script '130 down 400 240\n131 up 400 240 1\n' '5 move 1 2 3\n6 back\n7 text 안녕 # kept\n8 quit\n' \
  '# comment\nx down\n'

run_one() { # TARGET
  local t=$1
  rm -rf "$OUT/findings/$t"; mkdir -p "$OUT/findings/$t" "$OUT/logs"
  "$OUT/fuzz/fuzz_$t" -max_total_time="$RUN_SECONDS" -print_final_stats=1 -timeout=10 -rss_limit_mb=1536 \
    -artifact_prefix="$OUT/findings/$t/" "$OUT/corpus/$t" "$OUT/seeds/$t" >"$OUT/logs/$t.log" 2>&1 || true
}
export -f run_one
export OUT RUN_SECONDS
echo "fuzz: ${#TARGETS[@]} targets, ${RUN_SECONDS} s each, ${JOBS} at a time"
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one {}'

total=0; found=0
printf '%-18s %14s %10s %8s %9s\n' target executions 'exec/s' corpus findings
for t in "${TARGETS[@]}"; do
  log=$OUT/logs/$t.log
  execs=$(awk '$1 == "stat::number_of_executed_units:" { n = $2 } END { print n }' "$log")
  rate=$(awk '$1 == "stat::average_exec_per_sec:" { n = $2 } END { print n }' "$log")
  corpus=$(find "$OUT/corpus/$t" -type f | wc -l)
  n=$(find "$OUT/findings/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  # A run that ended without its final figures stopped on something too.
  if [[ -z $execs ]]; then n=$((n > 0 ? n : 1)); execs=0; fi
  printf '%-18s %14s %10s %8s %9s\n' "$t" "$execs" "${rate:-0}" "$corpus" "$n"
  ((n > 0)) && echo "  see $log and $OUT/findings/$t/"
  total=$((total + execs)); found=$((found + n))
done
echo "fuzz: ${#TARGETS[@]} targets, $total executions, $found findings"
((found == 0))
