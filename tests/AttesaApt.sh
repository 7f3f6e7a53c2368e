#!/usr/bin/env bash
# tests/AttesaApt.sh WORK_FOLDER
# scripts/deps while another package manager holds its locks: it says once that it waits, and
# installs once they are let go; held past its wait, it fails with the package manager's own
# message. The package installed is a small one made here, purged at the end. Needs root
# (skipped otherwise: 77).
set -euo pipefail
lavoro="$1"
radice="$(cd "$(dirname "$0")/.." && pwd)"
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null || ! command -v dpkg-deb >/dev/null ||
   ! command -v python3 >/dev/null; then
  echo "AttesaApt: needs root, apt-get, dpkg-deb and python3"
  exit 77
fi
pacchetto=brelta-prova-attesa
rm -rf "$lavoro"
mkdir -p "$lavoro/deb/DEBIAN"
titolare=""
fine() {
  [ -z "$titolare" ] || kill "$titolare" 2>/dev/null || true
  dpkg -P "$pacchetto" >/dev/null 2>&1 || true
  rm -rf "$lavoro"
}
trap fine EXIT
cat >"$lavoro/deb/DEBIAN/control" <<EOF
Package: $pacchetto
Version: 1.0
Architecture: all
Maintainer: Brelta <brelta@localhost>
Description: package of the package-lock wait test
EOF
dpkg-deb --build "$lavoro/deb" "$lavoro/$pacchetto.deb" >/dev/null
dpkg -P "$pacchetto" >/dev/null 2>&1 || true

# Holds the locks that apt-get update and install take, as another apt-get would, for the
# seconds given; returns once they are held.
tieni() {
  python3 - "$1" >"$lavoro/titolare" <<'EOF' &
import fcntl, sys, time
serrature = []
for percorso in ("/var/lib/dpkg/lock-frontend", "/var/lib/apt/lists/lock"):
    f = open(percorso, "a")
    fcntl.lockf(f, fcntl.LOCK_EX)
    serrature.append(f)
print("held", flush=True)
time.sleep(float(sys.argv[1]))
EOF
  titolare=$!
  for _ in $(seq 100); do
    grep -q held "$lavoro/titolare" && return 0
    sleep 0.1
  done
  echo "AttesaApt: the locks could not be taken"
  exit 1
}

esito=0
# Let go after 8 seconds: scripts/deps waits, then installs.
tieni 8
if ! BRELTA_ATTESA_APT=120 "$radice/scripts/deps" "$lavoro/$pacchetto.deb" >"$lavoro/uscita" 2>&1; then
  echo "FAILED: scripts/deps did not install after the locks were let go"
  esito=1
fi
wait "$titolare" || true
titolare=""
if [ "$(grep -c 'Waiting for another package manager' "$lavoro/uscita")" -ne 1 ]; then
  echo "FAILED: scripts/deps did not say once that it was waiting"
  esito=1
fi
if ! dpkg-query -W -f='${Status}' "$pacchetto" 2>/dev/null | grep -q "install ok installed"; then
  echo "FAILED: the package is not installed"
  esito=1
fi
[ $esito -eq 0 ] || cat "$lavoro/uscita"
dpkg -P "$pacchetto" >/dev/null

# Held past the wait: the package manager's own message, and a failure.
tieni 60
if BRELTA_ATTESA_APT=4 "$radice/scripts/deps" "$lavoro/$pacchetto.deb" >"$lavoro/uscita" 2>&1; then
  echo "FAILED: scripts/deps succeeded while the locks were held"
  esito=1
elif ! grep -q 'Could not get lock' "$lavoro/uscita"; then
  echo "FAILED: scripts/deps did not end with the package manager's message"
  esito=1
fi
[ $esito -eq 0 ] || cat "$lavoro/uscita"
[ $esito -ne 0 ] || echo "AttesaApt: waited for the locks, then installed; past the wait, apt-get's message"
exit $esito
