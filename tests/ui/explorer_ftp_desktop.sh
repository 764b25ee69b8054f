#!/usr/bin/env bash
# End to end on a desktop (run it under tests/support/gui/with-desktop.sh, as
# root: vsftpd logs in a local user): a real vsftpd on 127.0.0.1, reached
# from the menus (Ftp > Log In > "Login Directly"), browsed in the list; two
# files and a folder ticked, copied (Ctrl+C), pasted (Ctrl+V) into a local
# folder, the Transfer window started, and the files found there byte for
# byte.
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

xdotool windowclose "$window" 2>/dev/null || true
sleep 1
if grep -E 'Gtk-(CRITICAL|WARNING)' "$work/stderr.txt"; then fail "GTK printed criticals or warnings"; else ok "GTK printed no critical and no warning"; fi
[ "$failures" -eq 0 ] || { echo "failed: $failures failure(s)"; exit 1; }
