#!/usr/bin/env bash
# Runs a command on a virtual X display with Mesa's software OpenGL, so the rendering tests need
# neither a screen nor a GPU. Without xvfb-run the command runs as it is (and the tests skip).
# Opening and closing an OpenGL window leaves a few allocations behind in the system's libraries
# (D-Bus, and a driver SDL has already unloaded, so no suppression can name it); under the
# sanitizers the leak check is left to the test programs that open no window.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi
# The screen is large enough for a phone's full resolution (--device 1080x2400), so such a window
# is not scaled down to fit.
if command -v xvfb-run >/dev/null 2>&1; then
  exec env LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 2560x2560x24" "$@"
fi
exec "$@"
