#!/usr/bin/env bash
# The memory levtool import takes for the worst JSON documents within its
# 8 MiB limit, measured as the peak resident size GNU time reports. Every
# document is refused (or imported) within 64 MiB; the script says which
# ones are not and ends with status 1.
#   tests/bench/import_memory.sh [build/bin/levtool]
set -euo pipefail
levtool=${1:-build/bin/levtool}
[ -x "$levtool" ] || { echo "no levtool at $levtool" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "no GNU time at /usr/bin/time (apt-get install time)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
LIMIT=$((8 << 20))
BOUND_KIB=$((64 << 10))

# head, then as many copies of unit as fit in the 8 MiB limit, then tail.
fill() {
  local head=$1 unit=$2 tail=$3
  {
    printf '%s' "$head"
    yes "$unit" | head -n $(((LIMIT - ${#head} - ${#tail}) / ${#unit})) | tr -d '\n' || true
    printf '%s' "$tail"
  } >"$tmp/doc.json"
}

# The peak resident size in KiB of levtool on the document, and its message.
measure() {
  local name=$1
  /usr/bin/time -f '%M' -o "$tmp/rss" "$levtool" import "$tmp/doc.json" -o "$tmp/out.lev" 2>"$tmp/err" >/dev/null || true
  local rss
  rss=$(tail -n 1 "$tmp/rss")
  local said
  said=$(head -n 1 "$tmp/err" | sed "s|$tmp/||" | cut -c 1-100)
  printf '%-40s %9d %9d KiB  %s\n' "$name" "$(stat -c %s "$tmp/doc.json")" "$rss" "${said:-imported}"
  if [ "$rss" -gt "$BOUND_KIB" ]; then over+=("$name"); fi
}

over=()
printf '%-40s %9s %13s  %s\n' document bytes "peak RSS" "what levtool says"
printf '{}' >"$tmp/doc.json"
measure "an empty object (levtool's own size)"
fill '{"objects": [' '{},' '{}]}'
measure "empty objects in objects"
fill '{"junk": [' '{},' '{}]}'
measure "empty objects under a stray key"
fill '{"junk": [' '[],' '[]]}'
measure "empty lists under a stray key"
fill '{"junk": [' '0,' '0]}'
measure "numbers under a stray key"
fill '{"junk": [' '"",' '""]}'
measure "empty texts under a stray key"
fill '{"junk": [' '[[[[0]]]],' '0]}'
measure "nested lists under a stray key"
fill '{"junk": [' '{"a":0,"b":0,"c":0,"d":0,"e":0,"f":0,"g":0,"h":0},' '{}]}'
measure "small records under a stray key"
fill '{"objects": [{"name": "' 'x' '"}]}'
measure "one text of 8 MiB"
fill '{"junk": [{"' 'k' '": 0}]}'
measure "one key of 8 MiB"
fill '{"junk": ["' 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx","' '"]}'
measure "texts of 64 bytes under a stray key"
fill '{"junk": [{"' 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk":0},{"' 'k":0}]}'
measure "records of long keys under a stray key"
fill '{"distfromsun": ' '9' '}'
measure "a number of 8 million digits"
fill '{"junk": "' '\u0001' '"}'
measure "a text of escapes"

if command -v jq >/dev/null; then
  "$levtool" export "$(dirname "$0")/../../docs/example.lev" -o - |
    jq '.objects = [range(500) as $i | .objects[0]]' >"$tmp/doc.json"
  measure "a level of 500 objects"
fi

if [ ${#over[@]} -gt 0 ]; then
  printf 'over %d KiB: %s\n' "$BOUND_KIB" "${over[*]}"
  exit 1
fi
