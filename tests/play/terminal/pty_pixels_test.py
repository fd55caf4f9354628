"""Plays the tunnel and the marquee with --cells sixel and --cells kitty on a
pseudo-terminal of 80 x 24 cells of 7 x 15 pixels, which the system tells
(TIOCSWINSZ), and reads back what textshow-play wrote: the picture of the
first frame decodes to the GIF's, scaled (ink IoU at least 0.8), each stage
costs few bytes a frame, --color never sends a grey picture, and the picture
goes after the status line's text, between the marks that keep the cursor
where ncurses left it. The terminal answers the question at the start at
once, without pictures: what --cells asks for is drawn all the same.
Skips (77) where sixel2png or PIL is missing.

Usage: pty_pixels_test.py TEXTSHOW_PLAY
"""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

try:
    from PIL import Image
except ImportError:
    print("SKIP: python3-pil is not installed")
    sys.exit(77)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from terminal_pictures import (CELL_HEIGHT, CELL_WIDTH, COLUMNS, CURSOR_MOVE, LEAST_IOU, LINES,  # noqa: E402
                               MOST_BYTES, picture_size, ink, iou, replay, require_sixel2png)

# The stages faster than their pace, which changes no frame: the tunnel 4
# times, the marquee, whose frames cost little, 10 times.
FPS = "100"
STAGE_FPS = {"tunnel": FPS, "marquee": "250"}
SAVE_CURSOR, RESTORE_CURSOR = b"\x1b7", b"\x1b8"
QUESTION_END = b"\x1b[c"
# A terminal that shows no pictures and knows no synchronized update.
ANSWER = b"\x1b[?62;22c"
# The start of a sixel picture, and of a kitty picture sent whole.
SIXEL_START = b"\x1bP0;1;0q"
KITTY_WHOLE = b"\x1b_Ga=T"
# Where the test resized the terminal, in what it read.
RESIZED = b"<resized>"
# The longest a stage may take, at this pace, on a loaded machine.
DEADLINE_S = 60


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def set_size(fd, lines, columns, pixels):
    """The terminal's size, in pixels too where `pixels`; the program is told
    (SIGWINCH)."""
    width, height = (columns * CELL_WIDTH, lines * CELL_HEIGHT) if pixels else (0, 0)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, width, height))


def play_on_pty(command, pixels=True, answer=ANSWER, stop=None, resize=None, status=0, term="xterm-256color"):
    """Everything the command writes to a pseudo-terminal of 80 x 24 cells of
    7 x 15 pixels (unknown unless `pixels`), named `term`, which answers
    `answer` to the question at the start. Once the command has drawn a
    picture, it is sent the signal `stop`, which it must end by (but Ctrl-Z),
    or the terminal is resized to `resize` (lines, columns). It must end with
    `status`."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = term
        os.execv(command[0], command)
    set_size(fd, LINES, COLUMNS, pixels)
    written = bytearray()
    answered = False
    signal_sent = stop
    deadline = time.monotonic() + DEADLINE_S
    while time.monotonic() < deadline:
        if not answered and QUESTION_END in written:
            os.write(fd, answer)
            answered = True
        if RESTORE_CURSOR in written and stop:
            os.kill(pid, stop)
            stop = None
        if RESTORE_CURSOR in written and resize:
            set_size(fd, *resize, pixels)
            written += RESIZED
            resize = None
        ready, _, _ = select.select([fd], [], [], 1)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 1 << 16)
        except OSError:  # the program has ended
            break
        if not chunk:
            break
        written += chunk
    else:
        os.kill(pid, 9)
    _, ended = os.waitpid(pid, 0)
    ended_by = os.WTERMSIG(ended) if os.WIFSIGNALED(ended) else None
    code = os.WEXITSTATUS(ended) if os.WIFEXITED(ended) else None
    # Ctrl-Z does not end the program, whose group no shell stops.
    ends_it = signal_sent not in (None, signal.SIGTSTP)
    if (ends_it and ended_by != signal_sent) or (not ends_it and code != status):
        fail("%s ended with %d: %r" % (" ".join(command), ended, bytes(written[-300:])))
    return bytes(written)


def pictures(written):
    """The painter's bytes of each frame: what comes between the marks that
    keep the cursor where ncurses left it."""
    found = []
    at = written.find(SAVE_CURSOR)
    while at >= 0:
        end = written.find(RESTORE_CURSOR, at)
        if end < 0:
            fail("a picture is never followed by the cursor's return")
        found.append(written[at + len(SAVE_CURSOR):end])
        at = written.find(SAVE_CURSOR, end)
    return found


def check_taken_off(written, protocol, what):
    """After the last picture: kitty's image deleted, the cursor shown, the
    terminal's own screen back."""
    after = written[written.rindex(RESTORE_CURSOR):]
    if protocol == "kitty" and b"\x1b_Ga=d" not in after:
        fail("%s: kitty's image is not deleted at the end" % what)
    for mark, meaning in ((b"\x1b[?25h", "the cursor shown"), (b"\x1b[?1049l", "the screen given back")):
        if mark not in after:
            fail("%s: %s missing at the end" % (what, meaning))


def check(play, stage, protocol, color, work):
    """In kitty, as kitty itself, which edits its pictures in place."""
    term = "xterm-kitty" if protocol == "kitty" else "xterm-256color"
    written = play_on_pty([play, "--cells", protocol, "--color", color, "--from", stage, "--to", stage,
                           "--fps", STAGE_FPS[stage]], term=term)
    frames = pictures(written)
    if not frames:
        fail("%s, %s: no picture" % (stage, protocol))
    per_frame = len(written) / len(frames)
    print("%s, %s, %s: %d pictures, %.0f bytes a frame" % (stage, protocol, color, len(frames), per_frame))
    if per_frame > MOST_BYTES[stage]:
        fail("%s in %s costs %.0f bytes a frame, more than %d" % (stage, protocol, per_frame, MOST_BYTES[stage]))
    first = frames[0]
    move = CURSOR_MOVE.search(first)
    if move is None:
        fail("%s, %s: the first picture is not placed at a cell: %r" % (stage, protocol, first[:20]))
    top, left = int(move.group(1)) - 1, int(move.group(2)) - 1
    shot = replay(first, protocol, [len(first)], work)[0]

    gif_path = os.path.join(work, "stage.gif")
    subprocess.run([play, "--gif", gif_path, "--from", stage, "--to", stage, "--color", color],
                   capture_output=True, check=True)
    gif = Image.open(gif_path)
    size = picture_size(*gif.size)
    box = (left * CELL_WIDTH, top * CELL_HEIGHT, left * CELL_WIDTH + size[0], top * CELL_HEIGHT + size[1])
    picture = shot.crop(box)
    expected = gif.convert("RGB").resize(size, Image.Resampling.BOX)
    score = iou(ink(picture), ink(expected))
    print("  the first frame: ink IoU %.3f with the GIF's" % score)
    if score < LEAST_IOU:
        picture.save(os.path.join(work, "picture.png"))
        fail("%s in %s, %s: ink IoU %.3f with the GIF's first frame" % (stage, protocol, color, score))
    if color == "never" and any(r != g or g != b for r, g, b in picture.getdata()):
        fail("%s in %s with --color never: a pixel in colour" % (stage, protocol))
    if b"\x1b[?2026h" in written:
        fail("synchronized output for a terminal that does not know it")
    check_taken_off(written, protocol, "%s in %s" % (stage, protocol))


def check_detection(play):
    """Where the system leaves the pixels out, the terminal is asked for them:
    told, pictures are drawn where it answers it shows them; not told, blocks,
    and a picture asked for is refused."""
    tunnel = ["--from", "tunnel", "--to", "tunnel", "--fps", "1000"]
    told = play_on_pty([play] + tunnel, pixels=False, answer=b"\x1b[6;15;7t\x1b[?62;4c")
    if b"\x1b[14t\x1b[16t" not in told:
        fail("the terminal is not asked its size in pixels where the system leaves it out")
    if not pictures(told) or SIXEL_START not in told:
        fail("no sixel picture where the terminal told its cells and sixel graphics")
    both = play_on_pty([play] + tunnel, answer=b"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c")
    if SIXEL_START not in both or KITTY_WHOLE in both:
        fail("no sixel picture where the terminal answered it shows both")
    kitty = play_on_pty([play] + tunnel, answer=b"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c")
    if KITTY_WHOLE not in kitty:
        fail("no kitty picture where the terminal answered it shows kitty's only")
    untold = play_on_pty([play] + tunnel, pixels=False, answer=b"\x1b[?62;4c")
    if pictures(untold):
        fail("a picture without the terminal's size in pixels")
    refused = play_on_pty([play, "--cells", "sixel"] + tunnel, pixels=False, answer=b"\x1b[?62;4c", status=1)
    if b"--cells sixel needs the terminal's size in pixels" not in refused:
        fail("--cells sixel without the size in pixels is not refused with its reason: %r" % refused[-200:])


def check_sent_whole(play):
    """A terminal that shows kitty's pictures but is not kitty is sent each
    picture whole, never an edit, which it might not make."""
    written = play_on_pty([play, "--cells", "kitty", "--from", "marquee", "--to", "marquee", "--fps", "250"])
    frames = [frame for frame in pictures(written) if frame]
    if len(frames) < 2:
        fail("kitty, sent whole: %d pictures" % len(frames))
    print("marquee, kitty sent whole: %d pictures, %.0f bytes a frame" % (len(frames), len(written) / len(frames)))
    if any(b"a=f" in frame for frame in frames) or not all(KITTY_WHOLE in frame for frame in frames):
        fail("kitty, sent whole: a picture that is not whole, or an edit, for a terminal other than kitty")


def check_resize(play):
    """A resized terminal gets the picture whole, at its new size."""
    for protocol in ("sixel", "kitty"):
        written = play_on_pty([play, "--cells", protocol, "--from", "tunnel", "--to", "tunnel", "--fps", FPS],
                              resize=(30, 100))
        before, after = written.split(RESIZED, 1)
        whole = {"sixel": rb'"1;1;(\d+);\d+', "kitty": rb"a=T,[^;]*s=(\d+),v=\d+"}[protocol]
        widest = [max((int(width) for width in re.findall(whole, part)), default=0) for part in (before, after)]
        if widest[1] <= widest[0]:
            fail("%s: no picture sent whole and wider after the terminal grew: %d pixels, before %d" %
                 (protocol, widest[1], widest[0]))


def check_suspend(play):
    """Ctrl-Z takes the picture off and gives the screen back; the return
    sends it whole again. The test's process group has no shell to stop it,
    so the program goes on at once, as if continued."""
    written = play_on_pty([play, "--cells", "kitty", "--from", "tunnel", "--to", "tunnel", "--fps", FPS],
                          stop=signal.SIGTSTP)
    after = written[written.index(RESTORE_CURSOR):]
    steps = [b"\x1b_Ga=d", b"\x1b[?25h", b"\x1b[?1049l", b"\x1b[?1049h", KITTY_WHOLE]
    at = 0
    for step in steps:
        at = after.find(step, at)
        if at < 0:
            fail("Ctrl-Z: %r missing, in order, from %r" % (step, [s for s in steps]))


def main():
    play = sys.argv[1]
    require_sixel2png()
    with tempfile.TemporaryDirectory() as work:
        for stage in ("tunnel", "marquee"):
            for protocol in ("sixel", "kitty"):
                check(play, stage, protocol, "always", work)
        check(play, "tunnel", "kitty", "never", work)
    check_detection(play)
    check_sent_whole(play)
    check_resize(play)
    check_suspend(play)
    for protocol in ("sixel", "kitty"):
        for stop in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            written = play_on_pty([play, "--cells", protocol, "--from", "tunnel", "--to", "tunnel"], stop=stop)
            check_taken_off(written, protocol, "%s stopped by %s" % (protocol, signal.Signals(stop).name))
    print("PASS: pty_pixels")


main()
