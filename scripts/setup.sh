#!/usr/bin/env bash
# Installs the Debian packages that building and testing need. Safe to run again:
# it asks apt only for what is missing and updates the package lists only then.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libpng-dev zlib1g-dev libjpeg62-turbo-dev libstb-dev libdeflate-dev libspng-dev libwebp-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-wqy-microhei
  libmstch-dev                                  # descriptor templates
  nlohmann-json3-dev libpugixml-dev  # the tests read the JSON and XML descriptors back
  qt6-base-dev fonts-dejavu-core
  help2man                                      # the manual pages are made from --help at build time
  desktop-file-utils shared-mime-info libxml2-utils lintian xdg-utils  # install test and package check
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
