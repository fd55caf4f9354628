#!/usr/bin/python3
"""Replays an asciicast recording of textshow-play in pyte's terminal and checks
that after every event the screen is the frame recorded, in characters and,
with --color, in the colours of the characters (a blank shows none).

Usage: replay_check.py [--color] RECORDING SCREENS
SCREENS holds the frames the recording was made from, as frame_screens
prints them. A frame that changes nothing needs no event, so each event after
the clearing one must show the next frame that differs from the one before.
Markers change nothing on the screen; they are listed at the end."""
import json
import sys

import pyte
from pyte.graphics import FG_ANSI, FG_BG_256

WIDTH, HEIGHT = 100, 50
BASIC_COLORS = 8


def color_name(number):
    """The name pyte gives the colour that textshow-play sets for `number`."""
    return FG_ANSI[30 + number] if number < BASIC_COLORS else FG_BG_256[number]


def read_screens(path, colored):
    """Each frame as a tuple of its rows and, with colour, of the colour of each
    cell of each row, None for a blank."""
    with open(path, encoding="ascii") as lines:
        lines = lines.read().split("\n")
    per_frame = 2 * HEIGHT if colored else HEIGHT
    screens = []
    for start in range(0, len(lines) - 1, per_frame):
        rows = tuple(lines[start:start + HEIGHT])
        colors = ()
        if colored:
            colors = tuple(
                tuple(None if ch == " " else color_name(int(n)) for ch, n in zip(row, line.split()))
                for row, line in zip(rows, lines[start + HEIGHT:start + per_frame]))
        screens.append((rows, colors))
    return screens


def shown(screen, colored):
    rows = tuple(screen.display)
    colors = ()
    if colored:
        colors = tuple(
            tuple(None if ch == " " else screen.buffer[r][c].fg for c, ch in enumerate(row))
            for r, row in enumerate(rows))
    return rows, colors


def first_difference(expected, actual):
    for part, name in ((0, "characters"), (1, "colours")):
        for r, (want, got) in enumerate(zip(expected[part], actual[part])):
            if want != got:
                return f"row {r + 1} {name}: expected {want}, shows {got}"
    return "none"


def main():
    args = sys.argv[1:]
    colored = args[0] == "--color"
    recording, screens_path = args[1:] if colored else args
    screens = read_screens(screens_path, colored)
    with open(recording, encoding="utf-8") as lines:
        header = json.loads(lines.readline())
        events = [json.loads(line) for line in lines]
    assert (header["width"], header["height"]) == (WIDTH, HEIGHT), header
    screen = pyte.Screen(WIDTH, HEIGHT)
    stream = pyte.Stream(screen)
    stream.feed(events[0][2])
    if any(row.strip() for row in screen.display):
        sys.exit("the first event leaves the screen not blank")
    frame = -1
    last_time = 0.0
    markers = []
    for number, (time, kind, data) in enumerate(events[1:], start=1):
        assert kind in ("o", "m") and time >= last_time, f"event {number + 1}: {kind} at {time}"
        last_time = time
        if kind == "m":
            markers.append(f"{data} at {time}")
            continue
        stream.feed(data)
        now = shown(screen, colored)
        if frame >= 0 and now == screens[frame]:
            continue
        frame += 1
        while frame < len(screens) and frame > 0 and screens[frame] == screens[frame - 1]:
            frame += 1
        if frame == len(screens):
            sys.exit(f"event {number + 1} at {time} changes the screen after the last frame")
        if now != screens[frame]:
            sys.exit(f"event {number + 1} at {time} shows no frame {frame + 1}: "
                     f"{first_difference(screens[frame], now)}")
    if frame < 0 or any(screens[f] != screens[frame] for f in range(frame, len(screens))):
        sys.exit(f"the recording ends on frame {frame + 1}, before frames that change the screen")
    print(f"{len(events)} events replay the {len(screens)} frames; markers: {', '.join(markers) or 'none'}")


main()
