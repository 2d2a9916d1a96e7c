#!/usr/bin/env bash
# The app in a real window on a virtual X server, worked with the mouse as a user would: start
# with a fresh store, choose ak47, drag the charging handle, click the trigger, fit another
# stock on the customisation screen, take the gun to the range, change the range three times
# with no slow frame and fire with its fire button, quit, start again and find the stock still
# fitted; then
# work the gun while another program holds the store locked and find every round saved; then
# open g17 and find the trigger fires while pressed, drag a round from the box of rounds into an
# empty magazine of its pouch, thumb back the hammer of 2006m, and put bm4 on safe by its knob;
# then type in the chooser's filter, open the gun it shows with Enter; Escape asks before
# quitting, Enter stays, typing goes on to the filter, and the Quit button quits; then make auga1
# safe and slide ax50elr's butt out where How to shows them, with the mouse alone.
# Screenshots of each step go to the output folder and their pixels are checked.
#
# usage: window_xvfb_test.sh GUNSIM OUTPUT_DIR
# Exits 77 (skipped) where the X tools are not installed; scripts/setup installs them.
set -euo pipefail

gunsim=$1
out=$2
for tool in Xvfb xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup installs it)"
    exit 77
  fi
done
rm -rf "$out"
mkdir -p "$out/work"
store="$out/store.sqlite"

xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  for f in "$out"/run*.out "$out"/run*.err; do
    [[ -s "$f" ]] && { echo "--- $f" >&2; tail -n 30 "$f" >&2; }
  done
  exit 1
}

# Waits (bounded) until `check` succeeds.
wait_until() {
  local what=$1 seconds=$2
  shift 2
  for ((i = 0; i < seconds * 10; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "waited ${seconds}s for $what"
}

# A display of its own: Xvfb picks a free number and writes it once it accepts clients.
: >"$out/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.err" &
xvfb_pid=$!
wait_until "the X server" 20 test -s "$out/display"
export DISPLAY=":$(head -n 1 "$out/display")"
export SDL_AUDIODRIVER=dummy

# --- the app's own report of what it shows (GUNSIM_TRACE) ---------------------------------
log=""
seen=0
start_app() {
  log="$out/run$1.out"
  seen=0
  GUNSIM_TRACE=1 "$gunsim" --store "$store" >"$log" 2>"$out/run$1.err" &
  app_pid=$!
}
# The first line after the last one matched that starts with $1; it becomes the last matched.
next_line() {
  local hit
  hit=$(awk -v s="$seen" -v p="$1" 'NR > s && index($0, p) == 1 { print NR ":" $0; exit }' "$log")
  [[ -n "$hit" ]] || return 1
  seen=${hit%%:*}
  line=${hit#*:}
}
expect_line() {
  wait_until "'$1' from the app" 30 next_line "$1"
}
# The latest report of a control or a part (they are reported again whenever rebuilt).
latest() {
  grep -F -- "$1 " "$log" | tail -n 1
}

# --- where content points lie on the screen (the window letterboxes the content area) ------
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  read -r _ win_w win_h _ content_w content_h <<<"$(latest window)"
}
# Content point -> window pixel.
to_window() {
  awk -v x="$1" -v y="$2" -v W="$win_w" -v H="$win_h" -v cw="$content_w" -v ch="$content_h" \
    'BEGIN { s = W / cw; if (H / ch < s) s = H / ch
             printf "%d %d\n", x * s + (W - cw * s) / 2, y * s + (H - ch * s) / 2 }'
}
# Content rectangle x0 y0 x1 y1 -> screen crop geometry WxH+X+Y.
to_crop() {
  read -r ax ay <<<"$(to_window "$1" "$2")"
  read -r bx by <<<"$(to_window "$3" "$4")"
  echo "$((bx - ax))x$((by - ay))+$((X + ax))+$((Y + ay))"
}
control_at() {
  local c
  c=$(latest "control $1")
  [[ -n "$c" ]] || fail "the app reported no control $1"
  read -r _ _ cx cy _ <<<"$c"
  to_window "$cx" "$cy"
}
part_box() {
  local p
  p=$(latest "part $1")
  [[ -n "$p" ]] || fail "the app reported no part $1"
  read -r _ _ fitted x0 y0 x1 y1 <<<"$p"
  echo "$x0 $y0 $x1 $y1"
}
click() {
  read -r px py <<<"$(control_at "$1")"
  xdotool mousemove --window "$wid" "$px" "$py" click 1
}
# A press at the content point (x, y), a drag by (dx, dy) content units in steps, a release.
drag_from() {
  read -r px py <<<"$(to_window "$1" "$2")"
  xdotool mousemove --window "$wid" "$px" "$py" mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10 11 12; do
    read -r px py <<<"$(to_window $(($1 + $3 * step / 12)) $(($2 + $4 * step / 12)))"
    xdotool mousemove --window "$wid" "$px" "$py"
    sleep 0.03
  done
  xdotool mouseup 1
}
# A press on the part's centre, a drag by (dx, dy) content units in steps, a release.
drag_part() {
  read -r x0 y0 x1 y1 <<<"$(part_box "$1")"
  drag_from $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) "$2" "$3"
}
click_part() {
  read -r x0 y0 x1 y1 <<<"$(part_box "$1")"
  read -r px py <<<"$(to_window $(((x0 + x1) / 2)) $(((y0 + y1) / 2)))"
  xdotool mousemove --window "$wid" "$px" "$py" click 1
}

# Whether the controls the app reported last hold the gun $1 (the chooser shows one page).
page_has_gun() {
  awk -v g="control gun.$1 " '/^controls /{ found = hit; hit = 0; next }
    index($0, g) == 1 { hit = 1 } END { exit !found }' "$log"
}
# From the chooser, turns back to its first page, then on until the gun shows, and opens it.
choose_gun() {
  while [[ "$(latest "control page.prev")" == *" 1" ]]; do
    click page.prev
    expect_line "controls chooser"
  done
  for ((page = 0; page < 20; ++page)); do
    if page_has_gun "$1"; then
      open_gun "$1"
      return 0
    fi
    click page.next
    expect_line "controls chooser"
  done
  fail "the chooser shows no gun $1"
}

# Opens the gun shown in the chooser. The first time a gun opens it shows how to work it
# (screenshot $2 where given); a touch anywhere closes that, as the user would.
open_gun() {
  click "gun.$1"
  expect_line "scene gun $1"
  local from=$seen
  expect_line "controls gun"
  if awk -v a="$from" -v b="$seen" 'NR > a && NR <= b && /^howto shown /' "$log" | grep -q .; then
    [[ -z "${2:-}" ]] || drawn_shot "$2"
    read -r px py <<<"$(to_window 640 40)"
    xdotool mousemove --window "$wid" "$px" "$py" click 1
    expect_line "howto closed"
    expect_line "controls gun"
  fi
}

# --- pixels ------------------------------------------------------------------------------
shot() {
  import -window root "$out/$1.png"
}
# A screenshot once the screen holds still: the X server may put up a presented frame a while
# after the app reports it (the longer the busier the machine), and a part may still be moving.
# Two screenshots in a row alike, or the last of a bounded number where something keeps moving.
settled_shot() {
  shot "$1"
  for ((try = 0; try < 20; ++try)); do
    import -window root "$out/work/again.png"
    [[ "$(compare -metric AE "$out/$1.png" "$out/work/again.png" null: 2>&1)" == 0 ]] && return 0
    mv "$out/work/again.png" "$out/$1.png"
  done
}
# A screenshot of the first frame drawn after the controls last reported.
drawn_shot() {
  expect_line "drawn"
  settled_shot "$1"
}
# Pixels of the crop that differ from the content background (or from the colour $3).
non_background() {
  convert "$out/$1.png" -crop "$2" +repage "$out/work/crop.png"
  convert "$out/work/crop.png" -fill "${3:-rgb(26,26,31)}" -colorize 100 "$out/work/flat.png"
  compare -metric AE -fuzz 4% "$out/work/crop.png" "$out/work/flat.png" null: 2>&1 || true
}
# Pixels that differ between a crop of one screenshot and one of another.
differing() {
  convert "$out/$1.png" -crop "$2" +repage "$out/work/a.png"
  convert "$out/$3.png" -crop "$4" +repage "$out/work/b.png"
  compare -metric AE -fuzz 4% "$out/work/a.png" "$out/work/b.png" null: 2>&1 || true
}
area() {
  local w h
  w=${1%%x*}
  h=${1#*x}
  h=${h%%+*}
  echo $((w * h))
}

find_window() {
  wid=$(xdotool search --name "$version" 2>/dev/null | head -n 1 || true)
  [[ -n "$wid" ]]
}
# Gone, or only waiting to be reaped.
app_ended() {
  [[ ! -e /proc/$app_pid ]] || grep -qs '^State:[[:space:]]*Z' "/proc/$app_pid/status"
}
quit_app() {
  xdotool windowfocus --sync "$wid" key ctrl+q
  wait_until "the app to quit" 20 app_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  ((status == 0)) || fail "the app exited with status $status"
}

# Waits for the window and gives it a size of its own: the content area is letterboxed into it.
size_window() {
  wait_until "the window" 20 find_window
  xdotool windowsize "$wid" 1100 800
  expect_line "window 1100 800"
  window_geometry
}

version=$("$gunsim" --version | awk '{ print $2 }')

# --- first run: choose, work the gun, fit a stock ----------------------------------------
start_app 1
expect_line "controls chooser"
wait_until "the window" 20 find_window
title=$(xdotool getwindowname "$wid")
[[ "$title" =~ ^[^\ ]+\ "$version"$ ]] || fail "window title '$title' lacks the app name and version $version"

# Any window size: the content area is letterboxed into it.
xdotool windowsize "$wid" 1100 800
expect_line "window 1100 800"
window_geometry
drawn_shot 00-chooser

open_gun ak47 01-howto
drawn_shot 01-gun
receiver=$(to_crop $(part_box receiverlower))
drawn=$(non_background 01-gun "$receiver")
echo "receiver: $drawn of $(area "$receiver") pixels drawn"
((drawn * 2 > $(area "$receiver"))) || fail "the receiver is not drawn ($drawn pixels of $receiver)"
empty=$(to_crop 1150 130 1270 200)
stray=$(non_background 01-gun "$empty")
echo "empty corner: $stray of $(area "$empty") pixels drawn"
((stray * 20 < $(area "$empty"))) || fail "an empty corner is drawn on ($stray pixels of $empty)"
stock_before=$(to_crop $(part_box stock))

drag_part cockhandle 150 0
wait_until "a chambered round" 30 next_line "status mag="
while [[ "$line" != *" chamber=round "* ]]; do expect_line "status mag="; done
rounds=${line#status mag=}
rounds=${rounds%% *}
settled_shot 02-charged
# A click is a whole pull: one shot, and the bolt chambers the next round.
click_part trigger
expect_line "status mag=$((rounds - 1)) chamber=round"

click customise
expect_line "controls customise"
click marker.stock
expect_line "controls customise"
click part.stock03
expect_line "controls customise"
drawn_shot 03-customise
click back
expect_line "scene gun ak47"
expect_line "part stock stock03"
expect_line "controls gun"
drawn_shot 04-stock-fitted
changed=$(differing 01-gun "$stock_before" 04-stock-fitted "$stock_before")
echo "stock: $changed pixels changed by the new stock"
((changed > 30)) || fail "the new stock looks like the old one ($changed pixels differ)"

# The range with the gun in hand: its targets stand drawn against the sky.
# Opening it draws no slow frame either: the pictures go on a few a frame, and a second after
# it opened the scene reports its longest frame (the screenshot waits for that, as it holds the
# X server while it is taken).
opened_from=$seen
click range
expect_line "scene range ak47"
expect_line "range "
shown=$(awk '{ print $2 }' <<<"$line")
expect_line "controls range"
expect_line "drawn"
expect_line "range $shown longest frame"
slow=$(awk -v a="$opened_from" 'NR > a && /^frame slow /' "$log")
[[ -z "$slow" ]] || fail "opening the range froze the window: $slow"
echo "range opened: $line"
shot 06-range
zombie=$(latest "target target_zombie01")
[[ -n "$zombie" ]] || fail "the range reported no target_zombie01"
read -r _ _ zx0 zy0 zx1 zy1 <<<"$zombie"
zombie_box=$(to_crop "$zx0" "$zy0" "$zx1" "$zy1")
figure=$(non_background 06-range "$zombie_box" "rgb(107,140,168)")
echo "target_zombie01: $figure of $(area "$zombie_box") pixels drawn"
((figure * 5 > $(area "$zombie_box"))) || fail "the range's target is not drawn ($figure pixels of $zombie_box)"
sky=$(to_crop 560 100 720 108)
stray=$(non_background 06-range "$sky" "rgb(107,140,168)")
((stray * 10 < $(area "$sky"))) || fail "the empty sky is drawn on ($stray pixels of $sky)"

# Whether a line after line $1 of the trace starts with $2 (and holds $3 where given).
traced_since() {
  awk -v a="$1" -v p="$2" -v h="${3:-}" 'NR > a && index($0, p) == 1 && index($0, h) { f = 1 }
    END { exit !f }' "$log"
}
# Three changes with the range button: every target picture is kept or drawn ahead, so no frame
# of a change is slow (the app traces each frame over 50 ms as "frame slow").
# (The frame the screenshot held up was reported before the pixels were checked.)
changes_from=$(wc -l <"$log")
for change in 1 2 3; do
  click range
  # The figures are reported again under the name of the range shown now.
  until expect_line "range " && [[ "$line" == *" score="* && "$line" != "range $shown "* ]]; do :; done
  shown=$(awk '{ print $2 }' <<<"$line")
done
# A second after the last change the scene reports its longest frame.
expect_line "range $shown longest frame"
slow=$(awk -v a="$changes_from" 'NR > a && /^frame slow /' "$log")
[[ -z "$slow" ]] || fail "a change of range froze the window: $slow"
echo "range changes: $(awk -v a="$changes_from" 'NR > a && / longest frame / { printf "%s%s %s ms", s, $2, $5; s = ", " }' "$log")"

# The fire button fires the gun in hand at the crosshair: one round leaves the magazine.
last=$(grep '^status mag=' "$log" | tail -n 1)
[[ "$last" == *" chamber=round "* ]] || fail "no round chambered on the range: $last"
rounds=${last#status mag=}
rounds=${rounds%% *}
fired_from=$seen
click fire
wait_until "the shot on the range" 30 traced_since "$fired_from" "range $shown score=" " shots=1 "
wait_until "the status line after the shot" 30 \
  traced_since "$fired_from" "status mag=$((rounds - 1)) chamber=round"
echo "fire button: $(awk -v a="$fired_from" 'NR > a && /^range .* shots=/' "$log" | tail -n 1)"
click back
expect_line "scene gun ak47"
expect_line "controls gun"
quit_app

# --- second run: the gun chosen last, with the stock still fitted ------------------------
start_app 2
expect_line "scene gun ak47"
expect_line "part stock stock03"
expect_line "controls gun"
size_window
drawn_shot 05-restarted
stock_again=$(to_crop $(part_box stock))
kept=$(differing 04-stock-fitted "$stock_before" 05-restarted "$stock_again")
echo "stock: $kept pixels differ after the restart"
((kept * 50 < $(area "$stock_again"))) || fail "the stock differs after a restart ($kept pixels)"
quit_app
[[ ! -s "$out/run1.err" && ! -s "$out/run2.err" ]] || fail "the app said something on stderr"

# --- third run: another program holds the store's write lock while the gun is worked ------
rounds_stored() {
  sqlite3 "$store" "SELECT COALESCE(SUM(num), 0) FROM magazines WHERE gun_id = 'ak47'"
}
stored_before=$(rounds_stored)
start_app 3
expect_line "scene gun ak47"
expect_line "controls gun"
size_window
# The scene's first status line, written as it opened.
first=$(grep '^status mag=' "$log" | head -n 1)
[[ -n "$first" ]] || fail "the gun scene reported no status"
first=${first#status mag=}
first=${first%% *}
# sqlite3 takes the write lock and holds it until told to commit through the pipe; once it
# holds it, it leaves a file to say so (it stops at the first statement that fails).
mkfifo "$out/work/lock"
sqlite3 -bail "$store" <"$out/work/lock" >/dev/null &
locker=$!
exec 4>"$out/work/lock"
echo "BEGIN IMMEDIATE;" >&4
echo ".system touch '$out/work/locked'" >&4
wait_until "sqlite3 to hold the store's lock" 30 test -e "$out/work/locked"
# Each step waits for the round it moves: the drag chambers the next round, each click fires
# it and chambers another.
marked=$(wc -l <"$log")
drag_part cockhandle 150 0
wait_until "the notice of a failed save" 30 grep -q "could not save: the store is locked" "$out/run3.err"
wait_until "a round chambered by the drag" 30 \
  traced_since "$marked" "status mag=$((first - 1)) chamber=round"
marked=$(wc -l <"$log")
click_part trigger
wait_until "the shot with the store locked" 30 \
  traced_since "$marked" "status mag=$((first - 2)) chamber=round"
echo "COMMIT;" >&4
exec 4>&-
wait "$locker" || fail "sqlite3 could not hold the lock"
# The next change writes what was kept.
marked=$(wc -l <"$log")
click_part trigger
wait_until "the shot after the lock" 30 \
  traced_since "$marked" "status mag=$((first - 3)) chamber=round"
quit_app
# Read once the app has gone: every status line it wrote is in.
last=$(grep '^status mag=' "$log" | tail -n 1)
last=${last#status mag=}
last=${last%% *}
stored_after=$(rounds_stored)
echo "store lock: $first rounds in the gun's magazine, $last after; stored $stored_before, then $stored_after"
((stored_after == stored_before - (first - last))) ||
  fail "the rounds taken while the store was locked were not saved ($stored_before -> $stored_after, magazine $first -> $last)"
# --- fourth run: a pistol fires on the press, a revolver's hammer is thumbed back ----------
start_app 4
expect_line "scene gun ak47"
expect_line "controls gun"
size_window
click back
expect_line "controls chooser"
choose_gun g17
drag_part cocker 180 0
wait_until "a chambered round" 30 next_line "status mag="
while [[ "$line" != *" chamber=round "* ]]; do expect_line "status mag="; done
rounds=${line#status mag=}
rounds=${rounds%% *}
# Pressed on its face and held: the shot breaks before the button comes up.
read -r x0 y0 x1 y1 <<<"$(part_box trigger)"
read -r px py <<<"$(to_window $(((x0 + x1) / 2)) $(((y0 + y1) / 2)))"
xdotool mousemove --window "$wid" "$px" "$py" mousedown 1
expect_line "status mag=$((rounds - 1)) chamber=round"
xdotool mouseup 1
echo "g17: fired on the press ($rounds -> $((rounds - 1)) in the magazine)"

# The pouch: an empty magazine added, opened in the loading view, and a round dragged from the
# box of rounds onto the lips goes into it.
# The controls named $1* of the scene the app reported last, in the order it reported them.
controls_named() {
  awk -v p="control $1" 'index($0, p) == 1 { block = block $2 "\n"; next }
    /^controls /{ last = block; block = "" } END { printf "%s", last }' "$log"
}
click pouch
expect_line "controls pouch"
click "$(controls_named add. | head -n 1)"
expect_line "controls pouch"
drawn_shot 11-pouch
mag=$(controls_named load. | sed 's/^load\.//' | sort -n | tail -n 1)
click "load.$mag"
expect_line "loading $mag 0 "
box_before=${line##* box }
expect_line "loading lips"
read -r _ _ lips_x lips_y <<<"$line"
expect_line "controls loading"
read -r _ _ bx by _ <<<"$(latest "control box")"
drag_from "$bx" "$by" $((lips_x - bx)) $((lips_y - by))
expect_line "loading $mag 1 "
[[ "${line##* box }" == "$((box_before + 1))" ]] || fail "the round loaded was not taken from the box: $line"
settled_shot 12-round-loaded
echo "pouch: dragged a round into magazine $mag ($line)"
click back
expect_line "controls pouch"
click back
expect_line "controls gun"

click back
expect_line "controls chooser"
choose_gun 2006m
drawn_shot 07-revolver
line=$(grep '^status mag=' "$log" | tail -n 1)
[[ "$line" == *" hammer=down"* ]] || fail "2006m opened with its hammer not down: $line"
# The thumb draws the spur back: the status line says the hammer is cocked.
drag_part hammer 60 0
until [[ "$line" == *" hammer=cocked"* ]]; do expect_line "status mag="; done
settled_shot 08-revolver-cocked
echo "2006m: $line"
# bm4's safety knob stands beside its trigger: a click on the knob puts the gun on safe, and the
# trigger then refuses.
click back
expect_line "controls chooser"
choose_gun bm4
line=$(grep '^status mag=' "$log" | tail -n 1)
[[ "$line" == *" mode=1 "* ]] || fail "bm4 opened on safe: $line"
click_part safety
until [[ "$line" == *" mode=0 "* ]]; do expect_line "status mag="; done
click_part trigger
expect_line "notice safe"
echo "bm4: made safe by its knob, the trigger refused"
quit_app
[[ ! -s "$out/run4.err" ]] || fail "the app said something on stderr"

# --- fifth run: type in the chooser's filter and open the gun it shows; Escape asks --------
# The app opens on the gun last shown.
start_app 5
expect_line "scene gun bm4"
expect_line "controls gun"
size_window
xdotool windowfocus --sync "$wid" key Escape
expect_line "controls chooser"
# The filter takes keys from the end of the frame that showed the chooser: once it is drawn.
expect_line "drawn"
# A key at a time, each seen in the filter before the next is pressed: a key lost says which.
filter_reads() {
  [[ "$(grep '^chooser page=' "$log" | tail -n 1)" == *" filter=$1" ]]
}
typed_text=ballista typed=""
for ((k = 0; k < ${#typed_text}; ++k)); do
  typed+=${typed_text:k:1}
  xdotool windowfocus --sync "$wid" type "${typed_text:k:1}"
  wait_until "the chooser's filter to read '$typed'" 30 filter_reads "$typed"
done
expect_line "chooser page=1/1 guns=1 highlight=fnballista filter=ballista"
expect_line "controls chooser"
drawn_shot 09-chooser-filtered
xdotool windowfocus --sync "$wid" key Return
expect_line "scene gun fnballista"
expect_line "controls gun"
# Escape goes back from the gun (whatever it shows over it) to the chooser.
xdotool windowfocus --sync "$wid" key Escape
expect_line "controls chooser"
# Escape asks before the app quits; Enter, the default, stays.
xdotool windowfocus --sync "$wid" key Escape
expect_line "dialog quit"
expect_line "controls confirm quit"
drawn_shot 10-quit-asked
xdotool windowfocus --sync "$wid" key Return
expect_line "controls chooser"
# Asked again, a letter typed leaves the question and goes on to the filter.
xdotool windowfocus --sync "$wid" key Escape
expect_line "dialog quit"
expect_line "controls confirm quit"
xdotool windowfocus --sync "$wid" type "g"
wait_until "the chooser's filter to read 'g'" 30 filter_reads "g"
# Escape empties the filter, asks again, and the Quit button quits.
xdotool windowfocus --sync "$wid" key Escape
wait_until "the chooser's filter to be empty" 30 filter_reads ""
xdotool windowfocus --sync "$wid" key Escape
expect_line "dialog quit"
expect_line "controls confirm quit"
click confirm.ok
wait_until "the app to quit" 20 app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || fail "the app exited with status $status after Quit"
[[ ! -s "$out/run5.err" ]] || fail "the app said something on stderr"
echo "chooser: typed 'ballista', opened fnballista; Enter stayed, typing filtered, Quit quit"

# --- sixth run: parts worked where How to shows them, with the mouse alone -----------------
# The box How to outlined last for a part and its arrow: gx0 gy0 gx1 gy1 gdx gdy.
guide_of() {
  local g
  g=$(latest "guide $1")
  [[ -n "$g" ]] || return 1
  read -r _ _ gx0 gy0 gx1 gy1 gdx gdy <<<"$g"
}
click_at() {
  read -r px py <<<"$(to_window "$1" "$2")"
  xdotool mousemove --window "$wid" "$px" "$py" click 1
}
show_howto() {
  click howto
  expect_line "howto shown"
  expect_line "controls gun"
  click_at 640 40
  expect_line "howto closed"
  expect_line "controls gun"
}
start_app 6
expect_line "scene gun fnballista"
expect_line "controls gun"
size_window
click back
expect_line "controls chooser"
# auga1's crossbolt safety, clicked where How to outlines it, puts the gun on safe.
choose_gun auga1
guide_of safety || fail "How to showed no guide for auga1's safety"
click_at $(((gx0 + gx1) / 2)) $(((gy0 + gy1) / 2))
until [[ "$line" == *" mode=0 "* ]]; do expect_line "status mag="; done
echo "auga1: made safe by a click on its safety ($line)"
# ax50elr's butt: a click on its release lever, then a drag of the butt along How to's arrow.
click back
expect_line "controls chooser"
choose_gun ax50elr
guide_of stock_lever || fail "How to showed no guide for ax50elr's stock lever"
click_at $(((gx0 + gx1) / 2)) $(((gy0 + gy1) / 2))
guide_of stock_butt || guide_of stock_butt_touch || fail "How to showed no guide for the butt"
butt_end=$gx1
drag_from $(((gx0 + gx1) / 2)) $(((gy0 + gy1) / 2)) $((gdx + gdx / 4)) $((gdy + gdy / 4))
show_howto
guide_of stock_butt || guide_of stock_butt_touch
((gx1 > butt_end)) || fail "ax50elr's butt did not slide out with the mouse ($butt_end -> $gx1)"
echo "ax50elr: the butt slid out with the mouse alone ($butt_end -> $gx1)"
quit_app
[[ ! -s "$out/run6.err" ]] || fail "the app said something on stderr"

echo "window test passed; screenshots in $out"
