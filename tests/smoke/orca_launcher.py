"""Runs Debian's orca with its --debug-file line-buffered, so a test reads each utterance as
Orca logs it; and blind to other users' Orcas, since this one has a bus of its own.
Usage: orca_launcher.py ORCA [ORCA'S OPTIONS...]"""

import builtins
import runpy
import sys

orca, sys.argv = sys.argv[1], [sys.argv[1], *sys.argv[2:]]
debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
script = runpy.run_path(orca, run_name="orca_under_test")
script["main"].__globals__["otherOrcas"] = lambda: []
sys.exit(script["main"]())
