#!/usr/bin/env bash
# Fails when a source outside src/platform/ includes an SDL, OpenSSL or nlohmann header.
# bench/sdl_baseline.c is no game code: it is the bare SDL2 program the game is
# measured against.
set -u
root="$1"
hits=$(grep -rnE '^\s*#\s*include\s*[<"](SDL|SDL2/|openssl/|nlohmann/)' \
  "$root/src" "$root/tests" "$root/tools" "$root/bench" "$root/fuzz" 2>/dev/null \
  | grep -v "^$root/src/platform/" | grep -v "^$root/bench/sdl_baseline.c:")
if [ -n "$hits" ]; then
  echo "library headers included outside src/platform/:"
  echo "$hits"
  exit 1
fi
echo "layering ok"
