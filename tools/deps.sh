#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Sonvera need, when missing.
set -euo pipefail

packages=(
  cmake g++ make
  qtbase5-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
  python3 python3-pil python3-numpy python3-fonttools
  fonts-dejavu-core fonts-wqy-microhei
)
# Only fuzzing needs clang with libFuzzer: tools/fuzz.sh and CI ask with "deps.sh fuzz".
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
