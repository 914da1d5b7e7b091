#!/usr/bin/env bash
# Runs a command on a virtual X display with Mesa's software OpenGL, so the rendering tests need
# neither a screen nor a GPU. Without xvfb-run the command runs as it is (and the tests skip).
if command -v xvfb-run >/dev/null 2>&1; then
  exec env LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1280x24" "$@"
fi
exec "$@"
