"""Process state as /proc/N/stat gives it, for the scripts that check which
processes of a run are left: the state of one process, whether it is alive,
and the live processes of a process group. A zombie counts as ended."""
import os
import time


def stat(pid):
    """(state, parent, process group) of the process, or None when it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            text = f.read()
    except OSError:
        return None
    # The command name in parentheses may hold blanks and parentheses itself.
    fields = text[text.rindex(")") + 2:].split()
    return fields[0], int(fields[1]), int(fields[2])


def state(pid):
    """The state letter of the process (R, S, T, Z, ...), or None when it is gone."""
    s = stat(pid)
    return s[0] if s else None


def alive(pid):
    """The process exists and is no zombie."""
    return state(pid) not in (None, "Z")


def wait_stopped(pid, seconds=1.0):
    """Waits until the process is stopped or gone, SECONDS at most; True when
    it is stopped (one that was ending already ends all the same)."""
    end = time.time() + seconds
    while True:
        s = state(pid)
        if s in ("T", "Z", None):
            return s == "T"
        if time.time() >= end:
            return False
        time.sleep(0.001)


def group(pgid):
    """The live processes of the process group: pid -> (state, parent)."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        s = stat(int(entry))
        if s and s[2] == pgid and s[0] != "Z":
            found[int(entry)] = (s[0], s[1])
    return found
