#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the benchmarks need, when missing:
# those of packages.txt, or of the list named (a file beside this script, e.g.
# terminals-packages.txt for `make terminals`). Root uses apt-get directly; anyone else goes
# through sudo.
set -euo pipefail
cd "$(dirname "$0")"
list=${1:-packages.txt}
mapfile -t wanted < <(grep -v '^\s*#' "$list" | awk 'NF {print $1}')
missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#wanted[@]} packages of $list present"
  exit 0
fi
echo "deps: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
