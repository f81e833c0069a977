#!/usr/bin/env bash
# check-same-art.sh ART_TOOL DATA_DIR UNITS_LIST ASSET_DIR LAYOUT_RECORD
# Draws the art again into a fresh folder and checks that every file and the layout record come out
# byte for byte as the build's run wrote them (the art is cached by content, so it must not vary).
set -euo pipefail
tool=$1 data=$2 units=$3 assets=$4 record=$5
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tool" "$data" "$out/assets" "$out/record.txt" "$units"
status=0
cmp -s "$out/record.txt" "$record" || { echo "the layout record differs"; status=1; }
count=0
while IFS= read -r -d '' file; do
  rel=${file#"$out/assets/"}
  count=$((count + 1))
  cmp -s "$file" "$assets/$rel" || { echo "differs: $rel"; status=1; }
done < <(find "$out/assets" -type f -print0)
echo "$count files compared"
exit $status
