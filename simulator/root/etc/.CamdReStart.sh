#!/bin/sh
pidof simcam >/dev/null || start-stop-daemon --start --background --exec /usr/bin/simcam
