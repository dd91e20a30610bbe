"""host_termxfer.py: the test host runs a program on the connection in terminal mode, as a host's
shell would: the program's output goes to the client raw, the client's bytes go to the program's
input, until the program ends. With Debian's sz and rz (lrzsz) this is the host's side of a ZMODEM
transfer. Python 3 standard library only."""

import os
import selectors
import subprocess
import time


class ProgramFailure(Exception):
    pass


def run_program(session, spec):
    """{"args": ["sz", "a.bin"], "cwd": folder, "exit": "ok" | "fail" | "any", "timeout": seconds,
    "settle": seconds}: runs the program with the connection as its standard input and output and
    checks how it ended; then, for "settle" seconds, what the client still sends is dropped (the
    ends of a transfer), so that later steps see only what the member typed."""
    proc = subprocess.Popen(spec["args"], cwd=spec.get("cwd"), stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + spec.get("timeout", 120)
    out = proc.stdout.fileno()
    os.set_blocking(out, False)
    selector = selectors.DefaultSelector()
    selector.register(out, selectors.EVENT_READ, "program")
    selector.register(session.sock, selectors.EVENT_READ, "client")
    pending = bytes(session.raw)
    session.raw.clear()
    to_client = 0
    try:
        while True:
            if pending:
                try:
                    proc.stdin.write(pending)
                    proc.stdin.flush()
                except (BrokenPipeError, ValueError):
                    pass
                pending = b""
            if time.monotonic() > deadline:
                proc.kill()
                raise ProgramFailure("%s did not end in time" % spec["args"][0])
            events = selector.select(0.2)
            program_done = False
            for key, _ in events:
                if key.data == "program":
                    data = os.read(out, 65536)
                    if not data:
                        program_done = True
                        continue
                    to_client += len(data)
                    session.send(data)
                else:
                    data = session.sock.recv(65536)
                    if not data:
                        session.closed = True
                        proc.kill()
                        raise ProgramFailure("the client left during %s" % spec["args"][0])
                    pending += data
            if program_done:
                break
        code = proc.wait(timeout=10)
    finally:
        selector.close()
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    print("PROGRAM %s exit %d, %d bytes to the client" % (spec["args"][0], code, to_client), flush=True)
    wanted = spec.get("exit", "ok")
    if (wanted == "ok" and code != 0) or (wanted == "fail" and code == 0):
        raise ProgramFailure("%s ended with %d, expected %s" % (spec["args"][0], code, wanted))
    settle_until = time.monotonic() + spec.get("settle", 1.0)
    while session.receive(settle_until):
        pass
    session.raw.clear()
