#!/usr/bin/env bash
# Fails on any game source that changes GL state the engine's state shadow
# holds without going through it (engine/render/ogl_state.cpp), and prints
# each offending line: such a call leaves the shadow believing an old state,
# and the next change it skips as a repeat draws wrongly.
set -euo pipefail
cd "$(dirname "$0")/.."

CALLS='gl(Enable|Disable|IsEnabled|EnableClientState|DisableClientState|BindTexture|BlendFunc|AlphaFunc|DepthMask|MatrixMode|PushAttrib|PopAttrib)[[:space:]]*\('
PROCS='gGl(Client)?ActiveTextureProc[[:space:]]*\('

if git ls-files --cached --others --exclude-standard -z -- \
    'toolbox/*' 'framework/*' 'engine/*' 'world/*' 'gameplay/*' 'frontend/*' |
  grep -zE '\.(h|cpp|c)$' | grep -zv '^engine/render/ogl_state\.cpp$' |
  xargs -0 grep -HnE "(^|[^A-Za-z_])($CALLS|$PROCS)"; then
  echo "GL state changed behind the state shadow's back: use the OGL_ calls in engine/render/ogl.h" >&2
  exit 1
fi
