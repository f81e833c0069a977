#!/usr/bin/env bash
# Keeps the module's folders layered: a file may include headers of its own folder and of folders
# below it, never of a folder above it or beside it. The order (lowest first) is the one
# ARCHITECTURE.md draws:
#
#   platform < core < data < save < battle, net < gfx < lobby, battlescreen < shell < app
#
# Only platform/ may include SDL or GL headers. Tests, tools, benchmarks and fuzz targets stand
# outside the order and may include anything. The reference servers (server/) stand outside it too,
# but may include only the rules library's folders (platform to net) and their own; no module folder
# includes them.
#
#   tools/check-layers.sh [ROOT]      check the tree at ROOT (default: this checkout)
#   tools/check-layers.sh --self-test plant an upward include in a scratch tree and expect a failure
set -euo pipefail

rank_of() {
  case "$1" in
    platform) echo 0 ;;
    core) echo 1 ;;
    data) echo 2 ;;
    save) echo 3 ;;
    battle | net) echo 4 ;;
    gfx) echo 5 ;;
    lobby | battlescreen) echo 6 ;;
    shell) echo 7 ;;
    app) echo 8 ;;
    server) echo 5 ;;
    *) echo "" ;;
  esac
}
FOLDERS="platform core data save battle net gfx lobby battlescreen shell app server"

check_tree() {
  local root=$1 bad=0 files=0 edges=0
  for from in $FOLDERS; do
    [[ -d "$root/$from" ]] || continue
    local from_rank
    from_rank=$(rank_of "$from")
    while IFS= read -r file; do
      files=$((files + 1))
      while IFS=: read -r line text; do
        local target=${text#*\"}
        target=${target%%\"*}
        local to=${target%%/*}
        [[ "$target" == */* ]] || continue
        edges=$((edges + 1))
        local to_rank
        to_rank=$(rank_of "$to")
        if [[ -z "$to_rank" ]]; then
          echo "${file#"$root"/}:$line: includes \"$target\" from outside the module's folders"
          bad=$((bad + 1))
        elif [[ "$to" == server && "$from" != server ]]; then
          echo "${file#"$root"/}:$line: $from/ includes \"$target\"; the servers are programs of their own"
          bad=$((bad + 1))
        elif [[ "$to" != "$from" && "$to_rank" -ge "$from_rank" ]]; then
          echo "${file#"$root"/}:$line: $from/ includes \"$target\", which is not below it"
          bad=$((bad + 1))
        fi
      done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
      if [[ "$from" != platform ]]; then
        while IFS=: read -r line text; do
          echo "${file#"$root"/}:$line: only platform/ may include SDL or GL: $text"
          bad=$((bad + 1))
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|GL|GLES|EGL)' "$file" || true)
      fi
    done < <(find "$root/$from" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
  done
  if ((bad)); then
    echo "layering: $bad include(s) against the folder order ($files files, $edges includes checked)"
    return 1
  fi
  echo "layering: ok ($files files, $edges includes checked)"
}

if [[ "${1:-}" == "--self-test" ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/data" "$scratch/gfx"
  printf '#include "data/A.h"\n' > "$scratch/gfx/Fine.cpp"
  printf '#pragma once\n' > "$scratch/data/A.h"
  check_tree "$scratch" > /dev/null || { echo "self-test: a clean tree was refused"; exit 1; }
  printf '#include "gfx/Graphics.h"\n' > "$scratch/data/Upward.cpp"
  if check_tree "$scratch"; then
    echo "self-test: the planted upward include was not caught"
    exit 1
  fi
  echo "self-test: the planted upward include was caught"
  exit 0
fi

check_tree "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
