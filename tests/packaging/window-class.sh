#!/usr/bin/env bash
# The game's window carries the class the menu entry's StartupWMClass names,
# even when the program runs under another file name: a copy of it is
# started on an X server of its own and the window's WM_CLASS read back.
#   window-class.sh GAME DATA DESKTOP_FILE WORK
set -u
game=$1 data=$2 desktop=$3 work=$4
for tool in Xvfb xdotool xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup-deps installs xvfb, xdotool and x11-utils)"
    exit 0
  fi
done
want=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$want" ]; then
  echo "$desktop names no StartupWMClass"
  exit 1
fi

rm -rf "$work" && mkdir -p "$work/save"
cp "$game" "$work/renamed-game"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
number=""
while [ -z "$number" ] && kill -0 "${pids[0]}" 2>/dev/null; do
  read -r number <"$work/display" || sleep 0.1
done
if [ -z "$number" ]; then
  echo "SKIP: Xvfb could not start a display here"
  exit 0
fi
export DISPLAY=":$number"
"$work/renamed-game" --data "$data" --save "$work/save" >"$work/game.log" 2>&1 &
pids+=($!)
id=$(xdotool search --sync --name '^Cubeworks$' | head -n 1)
have=$(xprop -id "$id" WM_CLASS)
if [ "$have" != "WM_CLASS(STRING) = \"$want\", \"$want\"" ]; then
  echo "the window's class is not $want: $have"
  exit 1
fi
