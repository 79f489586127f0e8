#!/usr/bin/env bash
# Screenshots of the main window with its toolbar in each toolbar size (64, 48, 32, 24) and of the
# About box, under Xvfb, to compare two builds pixel for pixel.
#
#   scripts/screenshots.sh capture OUTDIR [KELDOR] [SCREEN]   writes main-64.png ... about.png
#   scripts/screenshots.sh compare DIR_A DIR_B                 counts differing pixels per image
#
# KELDOR defaults to build/release/keldor, SCREEN to 1920x1080. Needs xvfb, xauth, xdotool and
# imagemagick. compare exits 1 when any image differs.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"

capture() {
    local out keldor screen drive data
    out="$(realpath -m "$1")"
    keldor="$(realpath "${2:-$src/build/release/keldor}")"
    screen="${3:-1920x1080}"
    mkdir -p "$out"
    drive="$(mktemp -d)"
    data="$drive/ZEPO"
    mkdir -p "$data"
    cp -r "$src/data/." "$data/"
    cp -r "$src/resources/help" "$data/help"
    # A units file, so that no warning covers the main window; a display configuration written
    # by a first start, whose icon size each shot then sets (offset 666, 32-bit little-endian).
    head -c 100 /dev/zero >"$data/UNIT.CNF"
    xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
        set -euo pipefail
        keldor="$1"; data="$2"; out="$3"
        export KELDOR_DRIVE="$(dirname "$data")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$(dirname "$data")"
        cd "$data"
        start() {
            "$keldor" >/dev/null 2>&1 &
            pid=$!
            xdotool search --sync --name "^Keldor\$" >/dev/null
            sleep 1.5
        }
        stop() { kill "$pid"; wait "$pid" || true; }
        start; stop
        for size in 64 48 32 24; do
            printf "$(printf "\\\\x%02x" "$size")\\x00\\x00\\x00" |
                dd of=ZEPO.CNF bs=1 seek=666 conv=notrunc status=none
            start
            import -window root "$out/main-$size.png"
            if [ "$size" = 64 ]; then
                xdotool key alt+h
                sleep 0.5
                xdotool key k
                sleep 1.5
                import -window root "$out/about.png"
            fi
            stop
        done
    ' _ "$keldor" "$data" "$out"
    rm -rf "$drive"
    ls "$out"
}

compare_dirs() {
    local status=0 name diff
    for a in "$1"/*.png; do
        name="$(basename "$a")"
        if [ ! -f "$2/$name" ]; then
            echo "$name: missing in $2"
            status=1
            continue
        fi
        diff="$(compare -metric AE "$a" "$2/$name" null: 2>&1 || true)"
        echo "$name: $diff pixels differ"
        [ "$diff" = 0 ] || status=1
    done
    return $status
}

case "${1:-}" in
capture) shift && capture "$@" ;;
compare) shift && compare_dirs "$@" ;;
*)
    sed -n '2,10p' "$0"
    exit 2
    ;;
esac
