import subprocess

from receiver.mainloop import loop

DURATION = 500  # milliseconds that a background command seems to take


def run(command):
    """The output and the exit status of a shell command line. Its error stream goes into the same pipe, so the two
    are read as they were written, and an unfinished line of one is continued by the other."""
    result = subprocess.run(command, shell=True, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)
    return result.stdout, result.returncode


class Console:
    binary = False  # some images hand the callback bytes

    def ePopen(self, cmd, callback=None, extra_args=None):
        def finish():
            output, status = run(cmd)
            if callback:
                callback(output if self.binary else output.decode(errors="replace"), status, extra_args)

        loop.call_later(DURATION, finish)
