"""scripts/with-xvfb, the one way the tests start an X server: whatever its command started
ends with it, whether the command ends first or the script is stopped."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                         "with-xvfb")


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A child reparented to init and not yet reaped counts as gone.
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] != "Z"


def wait_until(seconds, what, predicate):
    deadline = time.monotonic() + seconds
    while not predicate():
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {seconds} s waiting for {what}")
        time.sleep(0.05)


class WithXvfb(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.pidfile = os.path.join(self.tmp.name, "child")
        self.children = []

    def tearDown(self):
        for pid in self.children:
            if alive(pid):
                os.kill(pid, signal.SIGKILL)
        self.tmp.cleanup()

    def start(self, script):
        """with-xvfb running `sh -c SCRIPT`, once SCRIPT has written its child's PID."""
        proc = subprocess.Popen([WITH_XVFB, "sh", "-c", script], stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(60, "the command to start its child",
                   lambda: os.path.exists(self.pidfile) and open(self.pidfile).read().strip())
        child = int(open(self.pidfile).read())
        self.children.append(child)
        return proc, child

    def test_cases(self):
        # Each: how the run ends, and what the script's command does meanwhile.
        cases = [
            ("stopped by TERM", "sleep 300 & echo $! > {f}; wait", True),
            ("command ends first", "sleep 300 >/dev/null 2>&1 & echo $! > {f}", False),
        ]
        for name, script, stop in cases:
            with self.subTest(name):
                if os.path.exists(self.pidfile):
                    os.remove(self.pidfile)
                proc, child = self.start(script.format(f=self.pidfile))
                if stop:
                    proc.send_signal(signal.SIGTERM)
                rc = proc.wait(timeout=60)
                self.assertEqual(rc, 143 if stop else 0)
                wait_until(20, f"the command's child {child} to end", lambda: not alive(child))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:])
