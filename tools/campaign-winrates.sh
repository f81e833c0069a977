#!/usr/bin/env bash
# The campaign's win-rate table: every stage of every world and difficulty fought over all 1,000
# cursors of the shared table. The assumed party is what a player has on reaching the stage: the
# first country's three starting generals, and from world 2 of easy on two generals captured in the
# world before (the first two of its enemy pool in content/campaign/worlds.json; on normal and hard
# those of world 6). Each stands at the level that one win of every stage opened before gives (the
# stages' experience from content/campaign/progression.csv, in the order they open: easy worlds 1-6,
# then normal, then hard; the generals' experience curve), at its starting grade on easy, one grade
# higher on normal and two on hard (the promotion stones of the star chests), capped at its highest
# grade. Prints one row per world and difficulty, one column per stage, and the party's level at
# the first and the last stage of the row.
# The table and the party are described in content/README.md.
#   [JOBS=N] [CURSORS=N] tools/campaign-winrates.sh [BATTLESIM] [EXTRA_LEVELS]
# JOBS rows are fought side by side (default 3); CURSORS below 1,000 fight only the table's first N
# cursors, a quicker estimate.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build/battlesim}
extra=${2:-0}
names=(easy normal hard)
# id, starting grade, highest grade
starters=("100 2 5" "202 1 3" "204 1 3")
general() { # id -> "id grade stars"
  grep -E "^$1," content/units/generals.csv | awk -F, '{ print $1, $5, $6 }'
}
captured() { # world -> the first two generals of its enemy pool
  grep '"pool"' content/campaign/worlds.json | sed -n "${1}p" | sed 's/.*\[\([0-9]*\), *\([0-9]*\).*/\1 \2/'
}

# The level whose experience is complete at or above exp: 15 x (L x 50 / 49)^2.5.
level_for() {
  awk -v e="$1" 'BEGIN { l = 1; while (l < 60 && int(15 * ((l * 50 / 49) ^ 2.5) + 0.5) < e) l++; print l }'
}

# One row: world, difficulty index, the experience earned before its first stage, the row's exp range.
row() {
  local w=$1 d=$2 di=$3 total=$4 ef=$5 el=$6 line first=0 level=0
  line=$(printf '%-12s' "$w/$d")
  for s in $(seq 1 10); do
    level=$(( $(level_for "$total") + extra ))
    [[ $s -eq 1 ]] && first=$level
    local party="" members=("${starters[@]}")
    local from=$(( di == 0 ? w - 1 : 6 ))
    if (( from >= 1 )); then
      for id in $(captured "$from"); do members+=("$(general "$id")"); done
    fi
    for g in "${members[@]}"; do
      read -r id grade top <<<"$g"
      grade=$(( grade + di )); (( grade > top )) && grade=$top
      party+="${party:+,}$id:$grade:$level:0"
    done
    local rate
    rate=$("$sim" --difficulty "$di" --page $((w - 1)) --stage "$s" --party "$party" --cursor all --cursors "${CURSORS:-1000}" --quiet 2>/dev/null |
      sed -n 's/.*winrate=\([0-9.]*\)%.*/\1/p')
    line+=$(printf '%7s' "${rate:-?}")
    total=$(( total + ef + (el - ef) * (s - 1) / 9 ))
  done
  printf '%s%10s\n' "$line" "$first-$level"
}

printf '%-12s' "world/diff"
for s in $(seq 1 10); do printf '%7s' "s$s"; done
printf '%10s\n' "levels"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
total=0 n=0
while IFS=, read -r w d _ _ _ _ ef el _; do
  for i in 0 1 2; do [[ ${names[$i]} == "$d" ]] && di=$i; done
  row "$w" "$d" "$di" "$total" "$ef" "$el" >"$out/$(printf '%02d' $n)" &
  n=$((n + 1))
  (( n % ${JOBS:-3} == 0 )) && wait
  for s in $(seq 1 10); do total=$(( total + ef + (el - ef) * (s - 1) / 9 )); done
done < <(grep -v '^#' content/campaign/progression.csv | tail -n +2)
wait
cat "$out"/*
