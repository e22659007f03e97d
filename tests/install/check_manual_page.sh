#!/bin/sh
# check_manual_page.sh PROGRAM PAGE VERSION
# The manual page PAGE of PROGRAM renders without a warning, its footer carries VERSION, and it
# names every option (--name) that PROGRAM --help prints.
set -u
program=$1
page=$2
version=$3

fail() {
  printf '%s: %s\n' "$page" "$1" >&2
  exit 1
}

[ -r "$page" ] || fail "no such page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man failed: $warnings"
[ -z "$warnings" ] || fail "warnings: $warnings"

# Plain text without hyphenation, so that every option stays whole.
text=$(LC_ALL=C MANWIDTH=80 MANROFFOPT=-rHY=0 man -l "$page" 2>/dev/null) || fail "man failed"
footer=$(printf '%s\n' "$text" | sed '/^[[:space:]]*$/d' | tail -n 1)
case "$footer" in
  *"Velarim $version "*) ;;
  *) fail "the footer does not carry Velarim $version: $footer" ;;
esac

help=$("$program" --help) || fail "$program --help failed"
options=$(printf '%s\n' "$help" | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
[ -n "$options" ] || fail "$program --help prints no option"
missing=
for option in $options; do
  printf '%s\n' "$text" | grep -qE -- "(^|[^a-z0-9-])$option([^a-z0-9-]|\$)" ||
    missing="$missing $option"
done
[ -z "$missing" ] || fail "options of --help missing from the page:$missing"
