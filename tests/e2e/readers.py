"""A reader of a run's standard output for the process scripts (the e2e scripts
and batch/run_batch.py), through a pipe of one page, as a reader on a loaded
machine has it: busy for a while before it reads, and slow while it reads; and
the pipe of a reader that holds it and never reads, with as much room left as
a test asks for; and a reader that reads the first bytes and goes away."""
import fcntl
import os
import signal
import subprocess
import time

F_SETPIPE_SZ = getattr(fcntl, "F_SETPIPE_SZ", 1031)


def held_pipe(room=None, pipe_size=4096):
    """(read end, write end) of a pipe of pipe_size bytes with room bytes left
    free (None: all), filled with '#' that a test's reader skips. The room is
    what a writer finds at its first write: a write of more than that blocks
    until the pipe is read."""
    r, w = os.pipe()
    fcntl.fcntl(w, F_SETPIPE_SZ, pipe_size)
    if room is not None and room < pipe_size:
        flags = fcntl.fcntl(w, fcntl.F_GETFL)
        fcntl.fcntl(w, fcntl.F_SETFL, flags | os.O_NONBLOCK)
        os.write(w, b"#" * (pipe_size - room))
        # The writer gets the pipe as it is, blocking.
        fcntl.fcntl(w, fcntl.F_SETFL, flags)
    return r, w


def read_held(r):
    """What a held pipe holds now, without its filling; closes it."""
    flags = fcntl.fcntl(r, fcntl.F_GETFL)
    fcntl.fcntl(r, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    data = b""
    try:
        while True:
            chunk = os.read(r, 65536)
            if not chunk:
                break
            data += chunk
    except BlockingIOError:
        pass
    os.close(r)
    return data.lstrip(b"#")


def read_and_leave(r, count=100):
    """Reads count bytes of the pipe's read end r (fewer at its end) and
    closes it, as `head -c COUNT` does: what is written after finds no reader."""
    got = b""
    while len(got) < count:
        chunk = os.read(r, count - len(got))
        if not chunk:
            break
        got += chunk
    os.close(r)
    return got


def busy_read(cmd, busy_s, pipe_size=4096, chunk=65536, pause_s=0, **popen):
    """(exit value, standard output, standard error) of cmd, run in a process
    group of its own whose standard output nobody reads for busy_s seconds and
    then is read chunk bytes at a time, pause_s seconds after each; the group
    is killed when the run has ended or after 60 s more."""
    r, w = os.pipe()
    fcntl.fcntl(w, F_SETPIPE_SZ, pipe_size)
    proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=w, stderr=subprocess.PIPE,
                            start_new_session=True, **popen)
    os.close(w)
    try:
        time.sleep(busy_s)
        data = b""
        while True:
            got = os.read(r, chunk)
            if not got:
                break
            data += got
            time.sleep(pause_s)
        err = proc.stderr.read().decode("utf-8", "replace")
        try:
            rc = proc.wait(60)
        except subprocess.TimeoutExpired:
            rc = None
    finally:
        os.close(r)
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except OSError:
            pass
        proc.wait()
    return rc, data, err
