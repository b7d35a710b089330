"""Files that are no regular files, and a way to read them that a freeze or a run on the memory cannot stop."""

import os
import pickle
import resource
import signal
import traceback
from pathlib import Path


def fifo(path):
    """A FIFO that no program writes to: opening it to read waits for a writer."""
    Path(path).unlink(missing_ok=True)
    os.mkfifo(path)


def zeros(path):
    """A link to a device that never ends."""
    Path(path).unlink(missing_ok=True)
    os.symlink("/dev/zero", path)


SPECIAL = [fifo, zeros]


def in_child(call, seconds=20, growth=64 << 20):
    """What `call` returns, run in a child process that may take `seconds` and grow by `growth` bytes.

    The child's memory is capped too, as a call that runs out of it may catch that and still answer."""
    reader, writer = os.pipe()
    if (child := os.fork()) == 0:
        os.close(reader)
        signal.signal(signal.SIGALRM, signal.SIG_DFL)
        signal.alarm(seconds)
        pages = [int(count) * os.sysconf("SC_PAGE_SIZE") for count in Path("/proc/self/statm").read_text().split()]
        resource.setrlimit(resource.RLIMIT_AS, (pages[0] + 4 * growth, resource.RLIM_INFINITY))
        try:
            result = call()
            grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 - pages[1]
            assert grown <= growth, f"the call took {grown >> 20} MiB"
            with os.fdopen(writer, "wb") as results:
                pickle.dump(result, results)
            os._exit(0)
        except BaseException:  # noqa: B036 the child must never return into the tests
            traceback.print_exc()
            os._exit(1)
    os.close(writer)
    with os.fdopen(reader, "rb") as results:
        result = results.read()
    _, status = os.waitpid(child, 0)
    assert os.waitstatus_to_exitcode(status) == 0, f"the call ended with {os.waitstatus_to_exitcode(status)}"
    return pickle.loads(result)
