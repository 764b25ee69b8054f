#!/usr/bin/env bash
# End to end on a desktop (run it under tests/support/gui/with-desktop.sh, as
# root: vsftpd logs in a local user): a real vsftpd on 127.0.0.1, reached
# from the menus (Ftp > Log In > "Login Directly"), browsed in the list; two
# files and a folder ticked, copied (Ctrl+C), pasted (Ctrl+V) into a local
# folder, the Transfer window started, and the files found there byte for
# byte, the server folder shown in each list style on the way. Then the edit
# commands on both sides: a rename (Edit > Rename, the new name typed in
# place), a ticked file deleted from the tool bar with its confirmation
# answered, and a New Folder on the server named in the "Enter
# folder name" dialog (an empty name refused first); each checked on disk and
# by the rows the list shows.
# Usage: explorer_ftp_desktop.sh TALLOW SHOTS
set -euo pipefail
. "$(dirname "$0")/../support/gui/windows.sh"
tallow=$1
shots=$2
mkdir -p "$shots"
[ "$(id -u)" = 0 ] && [ -x /usr/sbin/vsftpd ] || { echo "SKIP: needs root and vsftpd"; exit 0; }

work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/root/pub/docs" "$work/dev/Downloads" "$work/cfg/tallow"
printf 'first file\n' >"$work/root/pub/one.txt"
head -c 300000 /dev/urandom >"$work/root/pub/two.bin"
printf 'inside\n' >"$work/root/pub/docs/inner.txt"
printf 'not ticked\n' >"$work/root/pub/zz-left.txt"
user=tallowftp
password=tallow-ftp-1
id "$user" >/dev/null 2>&1 || useradd -M -d /tmp -s /bin/bash "$user"
echo "$user:$password" | chpasswd
chown -R "$user" "$work/root"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat >"$work/vsftpd.conf" <<CONF
listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=NO
local_enable=YES
local_root=$work/root
write_enable=YES
local_umask=022
pam_service_name=vsftpd
secure_chroot_dir=/var/run/vsftpd/empty
port_enable=YES
connect_from_port_20=NO
seccomp_sandbox=NO
chroot_local_user=YES
allow_writeable_chroot=YES
CONF
/usr/sbin/vsftpd "$work/vsftpd.conf" &
pids+=($!)
# The log-in below must find the server listening.
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done

export TALLOW_DEVICE_ROOT=$work/dev XDG_CONFIG_HOME=$work/cfg XDG_DATA_HOME=$work/data NO_AT_BRIDGE=1
printf '[View]\nType=59411\nSplitterHeightH=150\nSplitterHeightL=300\nSplitterSplit=1\nSplitterSplPhase=0\n' \
  >"$work/cfg/tallow/settings.ini"
"$tallow" 2>"$work/stderr.txt" &
pids+=($!)

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
shot() { import -window root "$shots/$1.png"; echo "screenshot $shots/$1.png"; }
window=$(wait_window 10 --name '^Tallow' | head -1) || { echo "FAIL no window titled Tallow"; exit 1; }
sleep 1.5
xdotool windowmove --sync "$window" 0 0 2>/dev/null || true
sleep 0.3
# Client co-ordinates of a window (its inside, without the decorations).
abs() { xwininfo -id "$1" | awk -v k="$2" '$0 ~ "Absolute upper-left " k {print $4}'; }
click() { xdotool mousemove $(($(abs "$window" X) + $1)) $(($(abs "$window" Y) + $2)) click "${3:-1}"; }
double() { xdotool mousemove $(($(abs "$window" X) + $1)) $(($(abs "$window" Y) + $2)) click --repeat 2 --delay 80 1; }
row() { echo $((255 + 23 * $1)); }  # list rows below a 150-pixel tree row

# Ftp > Log In; "Login Directly"; server, user, password; OK.
click 197 12
sleep 0.6
click 215 62
sleep 1
dialog=$(wait_window 5 --name '^Select Account$' | head -1) ||
  { fail "Ftp > Log In shows Select Account"; exit 1; }
xdotool mousemove $(($(abs "$dialog" X) + 79)) $(($(abs "$dialog" Y) + 242)) click 1
sleep 1
xdotool type --delay 20 "127.0.0.1:$port"
xdotool key Tab
xdotool type --delay 20 "$user"
xdotool key Tab
xdotool type --delay 20 "$password"
shot ftp-01-login
xdotool key Return
sleep 2
shot ftp-02-logged-in
title=$(xdotool getwindowname "$window")

# Browse: the FTP root, then "pub".
double 60 "$(row 0)"
sleep 1.5
double 60 "$(row 0)"
sleep 1.5
shot ftp-03-pub
case "$(xdotool getwindowname "$window")" in
  *"/pub"*) ok "browsing reached /pub ($(xdotool getwindowname "$window"))" ;;
  *) fail "browsing reached /pub ($(xdotool getwindowname "$window"), logged in as: $title)" ;;
esac

# The server folder in each list style (View menu, by keyboard: the style
# items follow "Toolbar"), then back to Details for the rows below.
view_style() {  # view_style N: the Nth style item (1 Large Icons .. 4 Details)
  click 104 12
  sleep 0.6
  for _ in $(seq 0 "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 1
}
previous=$shots/ftp-03-pub.png
for style in 1:large-icons 2:small-icons 3:list 4:details; do
  view_style "${style%%:*}"
  shot "ftp-03-pub-${style#*:}"
  if [ "$(compare -metric AE "$previous" "$shots/ftp-03-pub-${style#*:}.png" null: 2>&1 || true)" != 0 ]; then
    ok "the server folder shows in ${style#*:}"
  else
    fail "the server folder shows in ${style#*:} (the window did not change)"
  fi
  previous=$shots/ftp-03-pub-${style#*:}.png
done

# Tick "docs", "one.txt" and "two.bin" (rows 0 to 2) by their check boxes; Copy.
for r in 0 1 2; do click 11 "$(row $r)"; sleep 0.3; done
shot ftp-04-ticked
xdotool key ctrl+c
sleep 0.5

# Back to the top, "My Computer", "Downloads"; Paste.
xdotool key BackSpace; sleep 0.8
xdotool key BackSpace; sleep 0.8
double 60 "$(row 1)"
sleep 1
double 60 "$(row 0)"
sleep 1
xdotool key ctrl+v
sleep 1.5
# The Transfer window opens with the focus on "Start".
shot ftp-05-transfer-window
xdotool key Return
sleep 3
shot ftp-06-pasted
cmp -s "$work/root/pub/one.txt" "$work/dev/Downloads/one.txt" && ok "one.txt came down byte for byte" || fail "one.txt came down byte for byte"
cmp -s "$work/root/pub/two.bin" "$work/dev/Downloads/two.bin" && ok "two.bin came down byte for byte" || fail "two.bin came down byte for byte"
cmp -s "$work/root/pub/docs/inner.txt" "$work/dev/Downloads/docs/inner.txt" && ok "the folder came down with its file" || fail "the folder came down with its file"
[ ! -e "$work/dev/Downloads/zz-left.txt" ] && ok "the unticked file stayed" || fail "the unticked file stayed"

# Rows the list shows: a row is there when its check box is drawn.
list_rows() {
  local file=$1 count=0 r x y
  x=$(($(abs "$window" X) + 4))
  for r in $(seq 0 14); do
    y=$(($(abs "$window" Y) + $(row "$r") - 7))
    [ "$(convert "$file" -crop "14x14+$x+$y" -format '%[fx:minima.intensity<0.8]' info:)" = 1 ] || break
    count=$((count + 1))
  done
  echo "$count"
}
shows_rows() {  # shows_rows SHOT COUNT WHAT
  local n
  n=$(list_rows "$shots/$1.png")
  [ "$n" = "$2" ] && ok "$3: the list shows $2 rows" || fail "$3: the list shows $2 rows (it shows $n)"
}
# An Edit menu item, by its place in the open menu.
edit_menu() { click 60 12; sleep 0.6; click 90 "$1"; sleep 0.8; }
menu_rename=189
# The confirmation of Delete: a "Tallow" box; Return answers Yes.
confirm_delete() {
  local box
  box=$(wait_window 5 --name '^Tallow$' | head -1) || { fail "$1: Delete asks first"; return; }
  shoot_window "$box" "$shots/$2.png" >/dev/null
  ok "$1: Delete asks first"
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  sleep 1.5
}
toolbar() { click "$1" 45; sleep 1; }  # a tool bar button by its x
tool_new_folder=162
tool_delete=324

# Device side, in Downloads (docs, one.txt, two.bin): rename one.txt from
# Edit > Rename, then tick two.bin and delete it.
click 60 "$(row 1)"
sleep 0.5
edit_menu "$menu_rename"
xdotool key ctrl+a
xdotool type --delay 20 "renamed.txt"
shot ftp-07-local-renaming
xdotool key Return
sleep 1.5
shot ftp-08-local-renamed
[ -f "$work/dev/Downloads/renamed.txt" ] && [ ! -e "$work/dev/Downloads/one.txt" ] &&
  ok "local rename: one.txt is renamed.txt on disk" || fail "local rename: one.txt is renamed.txt on disk"
shows_rows ftp-08-local-renamed 3 "local rename"
click 11 "$(row 2)"
sleep 0.3
toolbar "$tool_delete"
confirm_delete "local delete" ftp-09-local-delete-question
shot ftp-10-local-deleted
[ ! -e "$work/dev/Downloads/two.bin" ] && ok "local delete: two.bin is gone from disk" ||
  fail "local delete: two.bin is gone from disk"
[ -f "$work/dev/Downloads/renamed.txt" ] && ok "local delete: the unticked file stayed" ||
  fail "local delete: the unticked file stayed"
shows_rows ftp-10-local-deleted 2 "local delete"

# Server side, in /pub (docs, one.txt, two.bin, zz-left.txt): rename one.txt
# from Edit > Rename, delete zz-left.txt, make a folder.
xdotool key BackSpace; sleep 0.8
xdotool key BackSpace; sleep 0.8
double 60 "$(row 0)"
sleep 1.5
double 60 "$(row 0)"
sleep 1.5
click 60 "$(row 1)"
sleep 0.5
edit_menu "$menu_rename"
xdotool key ctrl+a
xdotool type --delay 20 "server-renamed.txt"
shot ftp-11-server-renaming
xdotool key Return
sleep 2
shot ftp-12-server-renamed
[ -f "$work/root/pub/server-renamed.txt" ] && [ ! -e "$work/root/pub/one.txt" ] &&
  ok "server rename: one.txt is server-renamed.txt on the server" ||
  fail "server rename: one.txt is server-renamed.txt on the server"
shows_rows ftp-12-server-renamed 4 "server rename"
click 11 "$(row 3)"
sleep 0.3
toolbar "$tool_delete"
confirm_delete "server delete" ftp-13-server-delete-question
shot ftp-14-server-deleted
[ ! -e "$work/root/pub/zz-left.txt" ] && ok "server delete: zz-left.txt is gone from the server" ||
  fail "server delete: zz-left.txt is gone from the server"
[ -f "$work/root/pub/two.bin" ] && ok "server delete: the unticked file stayed" ||
  fail "server delete: the unticked file stayed"
shows_rows ftp-14-server-deleted 3 "server delete"

toolbar "$tool_new_folder"
if ask=$(wait_window 5 --name '^Enter folder name$' | head -1); then
  ok "New Folder on the server asks in \"Enter folder name\""
  shoot_window "$ask" "$shots/ftp-15-enter-folder-name.png" >/dev/null
  # An empty name is refused in a box of its own; the dialog stays.
  xdotool key ctrl+a BackSpace Return
  if refusal=$(wait_window 5 --name '^Tallow$' | head -1); then
    shoot_window "$refusal" "$shots/ftp-16-empty-name-refused.png" >/dev/null
    ok "an empty folder name is refused"
    xdotool windowactivate --sync "$refusal" 2>/dev/null || true
    xdotool key Return
    sleep 0.8
  else
    fail "an empty folder name is refused"
  fi
  wait_window 3 --name '^Enter folder name$' >/dev/null && ok "the dialog stays open after the refusal" ||
    fail "the dialog stays open after the refusal"
  xdotool windowactivate --sync "$ask" 2>/dev/null || true
  xdotool type --delay 20 "Made On Server"
  shoot_window "$ask" "$shots/ftp-17-folder-name-typed.png" >/dev/null
  xdotool key Return
  sleep 2
else
  fail "New Folder on the server asks in \"Enter folder name\""
fi
shot ftp-18-server-new-folder
[ -d "$work/root/pub/Made On Server" ] && ok "server new folder: it exists on the server" ||
  fail "server new folder: it exists on the server"
shows_rows ftp-18-server-new-folder 4 "server new folder"

xdotool windowclose "$window" 2>/dev/null || true
sleep 1
if grep -E 'Gtk-(CRITICAL|WARNING)' "$work/stderr.txt"; then fail "GTK printed criticals or warnings"; else ok "GTK printed no critical and no warning"; fi
[ "$failures" -eq 0 ] || { echo "failed: $failures failure(s)"; exit 1; }
