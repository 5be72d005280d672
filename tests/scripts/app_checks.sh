#!/usr/bin/env bash
# Runs the game binary the way a person or a script would and checks the picture
# it writes. Usage: app_checks.sh MODE POPURINO PNGCHECK WORKDIR
#   headless    --headless --frames 60 --screenshot
#   automation  the same frames and screenshot through --automation
#   window      a real window under xvfb-run (exit 77, skipped, without xvfb-run)
set -u
mode="$1" popurino="$2" pngcheck="$3" work="$4"
mkdir -p "$work"
png="$work/$mode.png"
rm -f "$png"
case "$mode" in
  headless)
    "$popurino" --headless --frames 60 --data-dir "$work/data-$mode" --screenshot "$png" || { echo "popurino failed: $?"; exit 1; }
    "$pngcheck" "$png" 1080 1920
    ;;
  automation)
    # The game opens at the title: it waits for a tap on the title panel, then
    # goes on to the home scene after the loading indicator's second.
    answers=$(printf 'frames 60\nstate\nclick Canvas/PanelSafeArea/PanelTitleUI\nframes 40\nstate\nscreenshot %s\nquit\n' "$png" \
      | "$popurino" --automation --data-dir "$work/data-$mode" 2>"$work/automation.log")
    rc=$?
    echo "$answers"
    [ $rc -eq 0 ] || { echo "popurino --automation failed: $rc"; cat "$work/automation.log"; exit 1; }
    [ "$(printf '%s\n' "$answers" | wc -l)" -eq 7 ] || { echo "expected one answer per command"; exit 1; }
    printf '%s\n' "$answers" | sed -n 1p | grep -qx '{"ok":true,"frame":60}' || { echo "bad frames answer"; exit 1; }
    printf '%s\n' "$answers" | sed -n 2p | grep -q '"scene":"TitleScene"' || { echo "bad state answer at the title"; exit 1; }
    printf '%s\n' "$answers" | sed -n 2p | grep -q '"stateScene":100' || { echo "the title is not waiting for a tap"; exit 1; }
    printf '%s\n' "$answers" | sed -n 3p | grep -q '^{"ok":true,"frame":62,' || { echo "bad click answer"; exit 1; }
    printf '%s\n' "$answers" | sed -n 5p | grep -q '"scene":"HomeScene"' || { echo "the tap did not lead home"; exit 1; }
    printf '%s\n' "$answers" | sed -n 7p | grep -qx '{"ok":true}' || { echo "bad quit answer"; exit 1; }
    "$pngcheck" "$png" 1080 1920
    ;;
  window)
    command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed"; exit 77; }
    # A real X display: the dummy video driver of the other tests must not apply.
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
      xvfb-run -a -s "-screen 0 1280x1024x24" "$popurino" --frames 10 --data-dir "$work/data-$mode" --screenshot "$png" \
      || { echo "popurino in a window failed: $?"; exit 1; }
    "$pngcheck" "$png"
    ;;
  *)
    echo "unknown mode $mode"; exit 2 ;;
esac
