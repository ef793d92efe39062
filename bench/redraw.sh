#!/usr/bin/env bash
# The instructions of a gesture's redraw of five precise curves against the evaluations it
# needs (see bench/drawing.sh).
#
#   bench/redraw.sh [BUILD_DIR]
exec "$(dirname "$0")/drawing.sh" redraw "$@"
