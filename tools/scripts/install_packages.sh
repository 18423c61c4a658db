#!/usr/bin/env bash
# Installs those Debian packages that are missing, of packages.txt or of the arguments.
set -euo pipefail
cd "$(dirname "$0")/../.."

installed() {
  # Node is often installed from elsewhere, and Debian's npm would clash with it.
  if [ "$1" = npm ]; then command -v npm >/dev/null; return; fi
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

missing=()
for package in ${*:-$(sed 's/#.*//' packages.txt)}; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
