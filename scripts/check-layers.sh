#!/usr/bin/env bash
# Fails on any #include of a unit above the including file's own unit and
# prints each offending line. The units, bottom to top, are listed below; a
# unit may include itself and the units before it. A test in tests/<unit>/
# counts as part of that unit.
set -euo pipefail
cd "$(dirname "$0")/.."

UNITS="toolbox framework/core engine/render framework/objects world engine/view frontend/overlay
gameplay frontend/menu frontend/screens gameplay/tunnel framework/game"

git ls-files --cached --others --exclude-standard -z -- '*.h' '*.cpp' '*.c' |
  xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v units="$UNITS" '
    BEGIN { n = split(units, u, /[[:space:]]+/); bad = 0 }
    # The rank of the unit holding a path (longest folder wins), or 0.
    function rank(path,    i, best, len) {
      if (path == "engine/engine.h") path = "engine/render/engine.h"
      if (path == "framework/objects.h") path = "framework/objects/objects.h"
      best = 0; len = 0
      for (i = 1; i <= n; i++)
        if (index(path, u[i] "/") == 1 && length(u[i]) > len) { best = i; len = length(u[i]) }
      return best
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      target = text; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      own_path = file; sub(/^tests\//, "", own_path)
      own = rank(own_path); to = rank(target)
      if (own && to > own) {
        printf "%s:%s: %s includes %s: %s\n", file, line, u[own], u[to], text
        bad = 1
      }
    }
    END {
      if (bad) print "check-layers: an include points up; move the file down or register the upper unit with the lower one."
      exit bad
    }'
