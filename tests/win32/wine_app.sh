#!/usr/bin/env bash
# Starts a Windows program under Wine with its command line exactly as typed at a Windows
# prompt: the arguments are written into a batch file that Wine's cmd runs, since Wine
# would escape quotes in arguments handed over from Linux ("/ih" in quotes would arrive as
# \"/ih\"). An empty argument, or one with a blank, is written in quotes. The program's
# exit code comes back through cmd.
#   wine_app.sh PROGRAM.exe ARGS...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
shift
line="\"Z:${exe//\//\\}\""
for arg in "$@"; do
  if [ -z "$arg" ] || [[ $arg =~ [[:space:]] ]]; then line+=" \"$arg\""; else line+=" $arg"; fi
done
batch=$(mktemp --suffix=.bat)
trap 'rm -f "$batch"' EXIT
printf '@%s\r\n' "$line" >"$batch"
"$here/../../cmake/wine-run" cmd /c "Z:${batch//\//\\}"
