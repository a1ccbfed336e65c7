#!/usr/bin/env bash
# Edits in the example viewer as a user does, with the X server's own mouse and keyboard on a private display:
# draws a rectangle, selects it and drags it, undoes the drag, draws a polyline that a double-click finishes,
# and checks the screen after each step.
# Exits 1 when the screen is not as it should be, 2 when the viewer cannot be started or driven.
# usage: tests/examples/viewer_edits.sh [win32|win64]
source "$(dirname "$0")/../../scripts/common.sh"

flavour=${1:-win64}
[[ $flavour == win32 || $flavour == win64 ]] || usage
work=$root/build/$flavour/run/viewer_edits
# A colour that nothing else on the screen has, so the page can be found in a screenshot.
paper='#FAF0C8'
# What the automation gives a new rectangle.
outline=red
# The rectangle, and the distance it is dragged, in image pixels; the view is at 100%.
box=(100 100 250 200)
shift_by=(60 50)
# Each input waits for the program to take the one before: a press is acted on where the cursor is by then.
pause=0.3
failures=0

install_packages
build "$flavour" zkann viewer
prepare_wine
rm -rf "$work"
mkdir -p "$work"
convert -size 400x300 "xc:$paper" "$work/page.png"

DISPLAY=
start_wine
run_program "$flavour" 120 "$root/build/$flavour/bin/viewer.exe" "Z:${work//\//\\}\\page.png" &>"$work/viewer.log" &
viewer=$!
stop() {
  kill "$viewer" 2>/dev/null || true
  stop_wine
}
trap stop EXIT

timeout 60 xdotool search --sync --name 'zkann viewer' >/dev/null || die "The viewer did not open a window."
sleep 1
screenshot() { import -window root "$work/$1.png"; }

# The page's top-left corner on the screen, once it is shown at its own size.
xdotool key ctrl+1
sleep 1
screenshot start
read -r page_x page_y < <(convert "$work/start.png" -fill black +opaque "$paper" -trim -format '%X %Y\n' info: | tr -d +)
[[ -n $page_x && -n $page_y ]] || die "The page is not on the screen."

at() { echo $((page_x + $1)) $((page_y + $2)); }

drag() {
  xdotool mousemove $(at "$1" "$2")
  sleep "$pause"
  xdotool mousedown 1
  sleep "$pause"
  xdotool mousemove $(at $((($1 + $3) / 2)) $((($2 + $4) / 2)))
  sleep "$pause"
  xdotool mousemove $(at "$3" "$4")
  sleep "$pause"
  xdotool mouseup 1
  sleep "$pause"
}

key() {
  xdotool key "$1"
  sleep "$pause"
}

# Whether the outline's colour is within two pixels of an image point.
outlined() {
  local x y
  read -r x y < <(at "$2" "$3")
  [[ $(convert "$work/$1.png" -crop "5x5+$((x - 2))+$((y - 2))" +repage -fuzz 20% -fill black \
    +opaque "$outline" -format '%[fx:maxima>0]' info:) == 1 ]]
}

# Whether nothing but the paper lies within two pixels of an image point.
paper_only() {
  local x y
  read -r x y < <(at "$2" "$3")
  [[ $(convert "$work/$1.png" -crop "5x5+$((x - 2))+$((y - 2))" +repage -fuzz 5% -fill white \
    -opaque "$paper" -fill black +opaque white -format '%[fx:minima==1]' info:) == 1 ]]
}

fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

# A point on the left edge of the box moved by (dx, dy), between the handles at its corner and its middle.
expect_box() {
  local shot=$1 dx=$2 dy=$3 shown=$4 what=$5
  local x=$((box[0] + dx)) y=$((box[1] + (box[3] - box[1]) / 4 + dy))
  local found=no
  outlined "$shot" "$x" "$y" && found=yes
  [[ $found == "$shown" ]] && return
  local state="not there"
  [[ $found == yes ]] && state="still there"
  echo "After $what, the rectangle's edge at ($x, $y) in the image is $state." >&2
  failures=$((failures + 1))
}

key r
drag "${box[@]}"
screenshot drawn
expect_box drawn 0 0 yes "drawing it"

key s
edge=$((box[0] + (box[2] - box[0]) / 4))
drag "$edge" "${box[3]}" $((edge + shift_by[0])) $((box[3] + shift_by[1]))
screenshot dragged
expect_box dragged "${shift_by[@]}" yes "dragging it"
expect_box dragged 0 0 no "dragging it"

key ctrl+z
screenshot undone
expect_box undone 0 0 yes "undoing the drag"
expect_box undone "${shift_by[@]}" no "undoing the drag"

# The polyline's corners, in image pixels, in a part of the page that the rectangle never reached; the last
# one is double-clicked. Then the mouse goes on to a point that a segment still being drawn would follow.
corners=(280 40 360 60 330 120 380 140)
away=(300 270)
key alt+t
key y
for ((i = 0; i < ${#corners[@]} - 2; i += 2)); do
  xdotool mousemove $(at "${corners[i]}" "${corners[i + 1]}") click 1
  sleep "$pause"
done
xdotool mousemove $(at "${corners[-2]}" "${corners[-1]}") click --repeat 2 --delay 60 1
sleep "$pause"
xdotool mousemove $(at "${away[@]}")
sleep "$pause"
screenshot polyline
edge=($(((corners[0] + corners[2]) / 2)) $(((corners[1] + corners[3]) / 2)))
trail=($(((corners[-2] + away[0]) / 2)) $(((corners[-1] + away[1]) / 2)))
outlined polyline "${edge[@]}" || fail "After drawing the polyline, its first edge at (${edge[*]}) is not there."
paper_only polyline "${trail[@]}" ||
  fail "After the double-click, a segment still follows the mouse through (${trail[*]}): the polyline is open."
if ((failures)); then
  echo "The screenshots are in $work." >&2
  exit 1
fi
echo "The viewer draws, drags and undoes, and a double-click finishes a polyline."
