#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tallow need.
# Only missing packages are installed; needs root (or sudo) when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libglib2.0-dev libwxgtk3.2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick x11-utils xdotool openbox
  vsftpd python3-pyftpdlib lftp curl iproute2 passwd
  # libraries of proftpd and pure-ftpd, which unpack-ftp-servers.sh unpacks
  libsodium23 libsasl2-2 libssl3 libacl1 libpcre2-8-0 libidn2-0 libncursesw6 libcap2 zlib1g
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# proftpd and pure-ftpd conflict with vsftpd as packages: unpacked, not installed.
$sudo "$(dirname "$0")/unpack-ftp-servers.sh"
