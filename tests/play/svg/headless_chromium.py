"""Runs headless Chromium for the SVG tests, to its end.

Now and then headless Chromium never finishes a page (here about one
screenshot of the browser test in seventeen hung until its timeout, with
nothing on standard error but its complaints about D-Bus). A run that hangs
is killed with every process it started and tried again: a later run that
finishes is as good a witness. Chromium keeps its temporary files under WORK,
so a killed run leaves nothing behind elsewhere.
"""
import os
import signal
import subprocess
import sys

ATTEMPTS = 3
SECONDS_AN_ATTEMPT = 60


def run_headless(chromium, arguments, work):
    """Chromium's standard output for ARGUMENTS; raises if it fails or every attempt hangs."""
    command = [chromium, "--headless", "--no-sandbox", "--disable-gpu"] + arguments
    environment = dict(os.environ, TMPDIR=work)
    for _ in range(ATTEMPTS):
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment,
                              start_new_session=True) as process:
            try:
                out, err = process.communicate(timeout=SECONDS_AN_ATTEMPT)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                print(f"headless Chromium hung for {SECONDS_AN_ATTEMPT} s; trying again", file=sys.stderr)
                continue
        if process.returncode != 0:
            raise subprocess.CalledProcessError(process.returncode, command, out, err)
        return out.decode(errors="replace")
    raise TimeoutError(f"headless Chromium hung {ATTEMPTS} times in {SECONDS_AN_ATTEMPT} s: {' '.join(command)}")
