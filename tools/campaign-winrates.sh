#!/usr/bin/env bash
# The campaign's win-rate table: every stage of every world and difficulty fought over all 1,000
# cursors of the shared table by the three starting generals, at the level and grade a player has
# when the stage opens (the stage's own enemy level from content/campaign/progression.csv; grade 0
# on easy, 1 on normal, 2 on hard). Prints one row per world and difficulty, one column per stage.
#   tools/campaign-winrates.sh [BATTLESIM] [LEVEL_OFFSET]
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build/battlesim}
offset=${2:-0}
names=(easy normal hard)
printf '%-12s' "world/diff"
for s in $(seq 1 10); do printf '%7s' "s$s"; done
printf '\n'
grep -v '^#' content/campaign/progression.csv | tail -n +2 | while IFS=, read -r w d lf ll grade _; do
  for i in 0 1 2; do [[ ${names[$i]} == "$d" ]] && di=$i; done
  printf '%-12s' "$w/$d"
  for s in $(seq 1 10); do
    level=$(( lf + (ll - lf) * (s - 1) / 9 + offset ))
    (( level < 1 )) && level=1
    party="100:$di:$level:0,202:$di:$level:0,204:$di:$level:0"
    rate=$("$sim" --difficulty "$di" --page $((w - 1)) --stage "$s" --party "$party" --cursor all --quiet 2>/dev/null |
      sed -n 's/.*winrate=\([0-9.]*\)%.*/\1/p')
    printf '%7s' "${rate:-?}"
  done
  printf '\n'
done
