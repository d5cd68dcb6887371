#!/usr/bin/env bash
# Installs the Debian packages that building and testing the suite need, when run as root and
# one of them is missing. As another user it only says what is missing.
set -eu
# nlohmann-json3-dev is the real JSON parser that checks the JSON output in the tests.
# groff-base and man-db render and check the manual pages; dpkg-dev (dpkg-shlibdeps) and file let
# CPack build the Debian package, which lintian and devscripts' hardening-check then judge;
# bash-completion runs the programs' completions in their test; chromium renders dumptriage's
# HTML report in the browser test, fonts-ipafont-gothic the report's Japanese texts.
packages=(g++ cmake ninja-build libgtest-dev nlohmann-json3-dev lhasa xxd bc groff-base man-db dpkg-dev file lintian devscripts
  bash-completion chromium fonts-ipafont-gothic)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing Debian packages (install them as root): ${missing[*]}" >&2
  exit 1
fi
