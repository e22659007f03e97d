#!/usr/bin/env bash
# Stores a verse in the verse holder and a new song, each in one start of the whole program
# under Xvfb, and finds them again in a fresh start on the same home:
#   tools/roteiros/reiniciar_sob_xvfb.sh build/<dir>
# The home is new (prepared with the KJV as velarim-importar --preparar does) and removed after.
set -euo pipefail
bin="$(cd "${1:?usage: reiniciar_sob_xvfb.sh BUILD_DIR}" && pwd)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
"$bin/velarim-importar" --home "$home" --preparar >/dev/null
run() { SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$bin/tools/roteiros/roteiro_xvfb" "$@" "$home"; }
run guardar-versiculo
run conferir-porta
run novo-hino
run conferir-hino
echo "all steps passed"
