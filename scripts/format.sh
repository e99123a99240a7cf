#!/usr/bin/env bash
# Checks the C++ sources against .clang-format (the default), or rewrites them.
#
#   scripts/format.sh                 list the tracked files that differ; exit 1 if any
#   scripts/format.sh --fix [files]   rewrite the given files (all tracked ones if none)
#   scripts/format.sh [files]         check only the given files
#
# CI runs the check (scripts/test.sh): format new code with --fix before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cc' | grep -v '^tools/msggen/testdata/' || true)
fi
if [ "$fix" = 1 ]; then
  "$format" -i --style=file "${files[@]}"
  exit 0
fi
differ=0
for f in "${files[@]}"; do
  if ! "$format" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "$f"
    differ=1
  fi
done
if [ "$differ" = 1 ]; then
  echo "format.sh: the files above differ from .clang-format (scripts/format.sh --fix FILE)" >&2
fi
exit "$differ"
