#!/usr/bin/env bash
# Unpacks proftpd and pure-ftpd from Debian's packages into a folder of their
# own, where the listing tests find and start them. As installed packages they
# conflict with vsftpd (all three provide ftp-server), and a package's service
# start may fail in a container: so they are downloaded and unpacked, never
# installed. The libraries they need that Debian installs without conflict
# come from scripts/deps.sh.
#
#   scripts/unpack-ftp-servers.sh [FOLDER]
#
# FOLDER defaults to $TALLOW_FTP_SERVERS, else /opt/tallow-ftp-servers (the
# tests look in the same places).
set -euo pipefail

dest="${1:-${TALLOW_FTP_SERVERS:-/opt/tallow-ftp-servers}}"
packages=(
  proftpd-core pure-ftpd
  # proftpd's libraries that no other package of ours brings
  libhiredis0.14 libmemcached11 libmemcachedutil2 libhashkit2 libpcre2-posix3
)

if [ -x "$dest/usr/sbin/proftpd" ] && [ -x "$dest/usr/sbin/pure-ftpd" ] &&
   [ -x "$dest/usr/bin/pure-pw" ]; then
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# apt fetches as its own user when it can write the folder.
chmod 0755 "$work"
if id _apt >/dev/null 2>&1; then chown _apt "$work"; fi

cd "$work"
if ! apt-get download -qq "${packages[@]}" 2>/dev/null; then
  apt-get update -qq
  apt-get download -qq "${packages[@]}"
fi
mkdir -p "$dest"
for deb in ./*.deb; do
  dpkg-deb -x "$deb" "$dest"
done
echo "proftpd and pure-ftpd unpacked into $dest"
