#!/bin/sh
# Runs a program that opens GL windows: through SDL's offscreen driver (EGL, no X server) when
# that works here, else under a virtual X server. An explicit SDL_VIDEODRIVER is left alone.
# With neither, the program runs as it is and its display tests fail, unless
# BRUSHTRAIL_NO_DISPLAY_TESTS=1 asks them to skip.
if [ -n "$SDL_VIDEODRIVER" ] || [ "$BRUSHTRAIL_NO_DISPLAY_TESTS" = 1 ]; then
  exec "$@"
fi
if SDL_VIDEODRIVER=offscreen "$1" --gtest_filter='Display.OpensAWindowWithStencil' >/dev/null 2>&1; then
  SDL_VIDEODRIVER=offscreen exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "with-display.sh: neither SDL's offscreen driver nor xvfb-run works here" >&2
exec "$@"
