#!/bin/bash
# play_apart.sh GAMECLIENT ID HANDS SECONDS
# `--play ID --hands HANDS` against game ID's table served by another process
# (`gameclient --serve ID`) on the free port that process bound and printed.
# Exits with the client's code (0 once it played the hands), 1 when the server
# told no port. Both programs' output passes through.
set -u
client=$1 id=$2 hands=$3 seconds=$4
errors=$(mktemp)
coproc SERVER { exec "$client" --serve "$id" --seconds $((seconds + 30)) 2>"$errors"; }
server=$SERVER_PID
finish() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  cat "$errors"
  rm -f "$errors"
}
trap finish EXIT
port=
while IFS= read -r -t 30 line <&"${SERVER[0]}"; do
  echo "$line"
  if [[ $line =~ listening\ on\ 127\.0\.0\.1:([0-9]+) ]]; then
    port=${BASH_REMATCH[1]}
    break
  fi
done
if [ -z "$port" ]; then
  echo "play_apart: the table server of game $id told no port"
  exit 1
fi
# The rest of the server's output, as it comes.
cat <&"${SERVER[0]}" &
"$client" --server "127.0.0.1:$port" --play "$id" --hands "$hands" --seconds "$seconds"
