#!/usr/bin/env bash
# Renders pictures of the tab control for documentation: installs what is
# missing, builds the command-line renderer (in build/release, the plain
# build of scripts/test.sh, so the two commands share it) and renders a
# sample of configurations into out/samples/*.png.
#
#   bash scripts/render-samples.sh             all samples
#   bash scripts/render-samples.sh --readme    also refresh docs/images/
#
# ORV_BUILD_DIR names another build directory. ORV_TABRENDER names a
# renderer to run instead of building one (the web build's, run by node),
# ORV_SAMPLES_OUT another folder for the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ORV_BUILD_DIR:-build/release}
tool=${ORV_TABRENDER:-$build/tabrender}
if [ -z "${ORV_TABRENDER:-}" ]; then
  bash scripts/deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target tabrender -j "$(nproc)"
fi

out=${ORV_SAMPLES_OUT:-out/samples}
samples=tools/samples
mkdir -p "$out"
rm -f "$out"/*.png

three=(--page "&General:0" --page "&Layout:1" --page "&Colours:2" --images "$samples/icons.png" --image-width 16
       --tabs-width 120 --text-margins 30,8,15,5 --width 420 --height 220)
side=(--page "&General:0" --page "&Layout:1" --page "&Colours:2" --images "$samples/icons.png" --image-width 16
      --tabs-width 110 --tabs-height 34 --text-margins 28,6,10,4 --width 420 --height 240)
many=(--width 420 --height 200 --tabs-width 84 --text-margins 12,6,14,5)
for i in 1 2 3 4 5 6 7 8 9; do many+=(--page "Page $i"); done

render() {
  local name=$1; shift
  "$tool" "$@" -o "$out/$name.png"
  echo "  $out/$name.png"
}

echo "Rendering samples:"
# The strip on each side, three schemes, rotated side tabs.
render above         "${three[@]}"
render below         "${three[@]}" --side below --scheme blue
render left          "${side[@]}" --side left --scheme silver
render right         "${side[@]}" --side right --scheme olive
render left-rotated  "${side[@]}" --side left --rotate --height 320 --tabs-width 96 --text-margins 30,8,10,4 \
                     --scheme sky
render right-rotated "${side[@]}" --side right --rotate --height 320 --tabs-width 96 --text-margins 30,8,10,4 \
                     --scheme orange
# Mirrored strip with right-to-left captions.
render mirrored      --width 420 --height 220 --tabs-width 120 --text-margins 8,30,15,5 --bidi rtl --rtl-reading \
                     --page "ראשי:0" --page "חיפוש:1" --page "הגדרות:2" \
                     --images "$samples/icons.png" --image-width 16 --scheme green
# Hover and focus, reached with the pointer and the keyboard.
render hover-tab     "${three[@]}" --scheme sky --hover tab:1
render focus-control "${three[@]}" --close-button --focus control
render focus-close   "${three[@]}" --scheme purple --close-button --focus close
# The application's own arrows and close button, hovered.
render custom-close  "${three[@]}" --scheme red --close-button --custom-close --hover close
render custom-arrows "${many[@]}" --scheme sky --custom-arrows --offset 2 --active 3 --hover back
# Many tabs: the strip scrolls, with arrows at both ends.
render many-tabs     "${many[@]}" --scheme black --offset 2 --active 3 --hover forward
# Colours of one's own, a vertical gradient and another font.
render custom-colors "${three[@]}" --gradient vertical --font "DejaVu Sans:-12:bold" \
                     --colors "#DCE8F0,#9FB8C8,#FFFFFF,#E4EDF3,#1F3A4D,#C6DBEA,#1F3A4D,#2F6B95"
# From form descriptions: a control alone, and a form whose sheet holds a button.
render description   --form "$samples/pages.txt" --images "$samples/icons.png" --image-width 16
render form          --form "$samples/settings-form.txt"
# Each of the ten colour schemes (the guide shows them).
schemes=(windows blue olive silver sky black orange purple green red)
for scheme in "${schemes[@]}"; do
  render "scheme-$scheme" "${three[@]}" --height 150 --scheme "$scheme" --close-button
done

if [ "${1:-}" = "--readme" ]; then
  mkdir -p docs/images
  for name in above left-rotated many-tabs form; do cp "$out/$name.png" "docs/images/$name.png"; done
  mkdir -p docs/images/schemes
  for scheme in "${schemes[@]}"; do cp "$out/scheme-$scheme.png" "docs/images/schemes/$scheme.png"; done
  echo "README pictures refreshed in $(pwd)/docs/images"
fi

echo "Pictures written to $(pwd)/$out ($(ls "$out"/*.png | wc -l) files)."
