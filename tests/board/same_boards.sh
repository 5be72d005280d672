#!/usr/bin/env bash
# The board tool's boards and reshuffles for a fixed set of seeds, every tree rank
# and every difficulty level, hashed: any change to the board rules, their random
# draws or their order shows as a different hash. Speed-ups must keep the hash.
#   same_boards.sh TOOL            prints the hash
#   same_boards.sh TOOL EXPECTED   fails unless the hash is EXPECTED
set -euo pipefail
tool="$1"
expected="${2:-}"
hash=$(
  for rank in 0 1 2 3 4 5 6 7 8 9 10; do
    for difficulty in 0 1 2 3 4; do
      "$tool" generate --rank "$rank" --difficulty "$difficulty" --seed 1 --count 12
      "$tool" reshuffle --rank "$rank" --difficulty "$difficulty" --seed 1 --count 6
      "$tool" reshuffle --rank "$rank" --difficulty "$difficulty" --seed 101 --count 6 --full
    done
  done
  # Seeds whose pick-up proofs once ran longest.
  "$tool" generate --rank 10 --difficulty 3 --seed 2435 --count 1
  "$tool" reshuffle --rank 10 --difficulty 3 --seed 6039 --count 1 --full
  "$tool" generate --tutorial
) 
hash=$(printf '%s\n' "$hash" | sha256sum | cut -d' ' -f1)
if [ -z "$expected" ]; then
  echo "$hash"
elif [ "$hash" = "$expected" ]; then
  echo "same boards: $hash"
else
  echo "boards changed: got $hash, expected $expected"
  exit 1
fi
