#!/bin/sh
# The browser build's check: builds the page (tools/web.sh --build) and plays the phone road in
# headless Chromium on a phone-sized touch screen (tests/web/phone-road.kh). Screenshots go to
# build-web/browser-test/.
set -eu
cd "$(dirname "$0")/.."
sh tools/web.sh --build
exec /usr/bin/python3 tests/web/play_in_browser.py build-web/page tests/web/phone-road.kh \
  --out build-web/browser-test
