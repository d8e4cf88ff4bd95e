#!/usr/bin/env bash
# Installs the Debian packages Kestrin ZIZO needs to build, test and run.
# Only packages that are missing are installed; apt-get runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config git clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  fonts-liberation
  # the PDF reports are read back as text in their test
  poppler-utils
  xvfb xauth
  python3-dev pybind11-dev python3-numpy python3-pytest python3-matplotlib
  # data frames and the cluster example of the Python module
  python3-pandas python3-dask python3-distributed
  # the reference the transport properties are tested against
  python3-iapws
  locales
  # the Debian package and its test: manual pages, dependencies, validators
  help2man dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The tests check that a German desktop locale changes nothing.
need_locale=0
if ! locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  need_locale=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ $need_locale -eq 1 ]; then
  echo "install-deps: generating the de_DE.UTF-8 locale"
  "${as_root[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi
