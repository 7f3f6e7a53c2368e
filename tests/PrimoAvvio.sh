#!/usr/bin/env bash
# tests/PrimoAvvio.sh PROGRAM MODEL WORK_FOLDER (on an X server: the question is looked for on it)
# A first install made by scripts/stage opens the main window with no structure update question,
# at its first start and at the next, whatever the sub-second part of the model's file time and
# in UTC as in Italy's time zone, summer and winter. A model one second newer than the one
# recorded is still offered.
set -euo pipefail
programma="$1"
modello="$2"
lavoro="$3"
radice="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$lavoro"
mkdir -p "$lavoro"
trap 'rm -rf "$lavoro"' EXIT
esito=0

# An install as the program's build stages it: bin/ and the model with the file time given.
installa() {
  local base="$1" ora="$2"
  rm -rf "$base"
  mkdir -p "$base/bin" "$base/Dati0" "$base/run"
  # A runtime folder of its own: no other running copy of the program is this one's concern.
  chmod 700 "$base/run"
  cp "$modello" "$base/Dati0/FexBase0.mdb"
  touch -d "@$ora" "$base/Dati0/FexBase0.mdb"
  "$radice/scripts/stage" "$base"
}

# The start until the main window has shown, without a screen: 0 when it did. A question
# would wait for an answer, so the start is given a minute at most.
avvia() {
  local base="$1"
  XDG_RUNTIME_DIR="$base/run" QT_QPA_PLATFORM=offscreen timeout 60 \
    "$programma" --cartella-programma "$base/bin" --esci-dopo-avvio >>"$base/registro" 2>&1
}

# The structure update question shows on the X server: its window is there.
offerto() {
  local base="$1" pid trovato=1
  XDG_RUNTIME_DIR="$base/run" QT_QPA_PLATFORM=xcb "$programma" --cartella-programma "$base/bin" \
    >>"$base/registro" 2>&1 &
  pid=$!
  for _ in $(seq 120); do
    if xdotool search --name '^AGGIORNAMENTO DATABASE$' >/dev/null 2>&1; then
      trovato=0
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  return $trovato
}

# 09/06/2026 and 15/12/2026, 10:13:20 UTC: summer and winter time in Italy.
for giorno in 1781000000 1797329600; do
  for tz in UTC Europe/Rome; do
    for frazione in 000 499 501 999; do
      base="$lavoro/${tz//\//-}-$giorno-$frazione"
      TZ="$tz" installa "$base" "$giorno.$frazione"
      for volta in first second; do
        if ! TZ="$tz" avvia "$base"; then
          echo "FAILED: $tz, model at $giorno.$frazione s: the $volta start did not open the main window"
          cat "$base/registro"
          esito=1
        fi
      done
    done
  done
done

# A later build's model, one second newer than the model recorded: the update is offered.
for tz in UTC Europe/Rome; do
  base="$lavoro/nuovo-${tz//\//-}"
  TZ="$tz" installa "$base" 1781000000.999
  touch -d @1781000001.999 "$base/Dati0/FexBase0.mdb"
  if ! TZ="$tz" offerto "$base"; then
    echo "FAILED: $tz: a model one second newer than the one recorded is not offered"
    cat "$base/registro"
    esito=1
  fi
done
[ $esito -ne 0 ] || echo "PrimoAvvio: every start opened the main window; the newer model was offered"
exit $esito
