#!/usr/bin/env bash
# Fails when a source of the board library includes a header of a layer above it
# (scene, actors, UI) or the engine's scene objects: the board works without a scene.
set -u
root="$1"
hits=$(grep -rnE '^\s*#\s*include\s*[<"](scene/|actors/|ui/|shell/|platform/engine/GameObject\.h)' "$root/src/board" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "src/board/ includes headers of the layers above it:"
  echo "$hits"
  exit 1
fi
echo "board layering ok"
