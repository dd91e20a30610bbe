#!/usr/bin/env python3
"""How fast the client reaches its connect dialog, and what it has loaded by then.

Starts the staged VESK98 (plain build: scripts/bench builds it) on a virtual X server with a fresh
registry, waits for its first visible window, and reports the time from the start, the resident
memory, and which heavy libraries (web engine, MIDI synthesizer, speech engine) are mapped. Runs
--runs times and prints the median. Needs Xvfb and xdotool (scripts/install-deps).

    bench/start/start_bench.py [--root build-bench/root] [--runs 5]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HEAVY = {"web engine": "libQt6WebEngineCore", "MIDI synthesizer": "libfluidsynth",
         "speech engine": "libespeak-ng"}


def free_display():
    for n in range(90, 190):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    sys.exit("start_bench: no free X display")


def visible_window(pid, env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                         capture_output=True, text=True)
    return out.returncode == 0 and out.stdout.strip() != ""


def one_run(program, env):
    start = time.monotonic()
    client = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + 60
        while not visible_window(client.pid, env):
            if time.monotonic() > deadline or client.poll() is not None:
                sys.exit("start_bench: the client showed no window")
            time.sleep(0.002)
        shown = time.monotonic() - start
        with open(f"/proc/{client.pid}/status") as status:
            rss = next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))
        with open(f"/proc/{client.pid}/maps") as maps:
            mapped = maps.read()
        loaded = [name for name, lib in HEAVY.items() if lib in mapped]
        return shown, rss / 1024, loaded
    finally:
        client.kill()
        client.wait()


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.join(here, "..", "..", "build-bench", "root"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.root), "BIN", "VESK98")
    if not os.path.exists(program):
        sys.exit(f"start_bench: no client at {program} (run scripts/bench first)")
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    registry = tempfile.mkdtemp(prefix="start-bench-")
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LUMOWIN_REGISTRY_DIR=registry,
                   LUMOWIN_SOUND="silent", LUMOWIN_SERVICE_HOST="127.0.0.1", LUMOWIN_SERVICE_PORT="9")
        for _ in range(500):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, capture_output=True).returncode == 0:
                break
            time.sleep(0.01)
        subprocess.run([program, "/RegServer"], env=env, check=True, stdout=subprocess.DEVNULL)
        one_run(program, env)  # the first start fills the registry and the file caches
        runs = [one_run(program, env) for _ in range(args.runs)]
        shown = statistics.median(r[0] for r in runs) * 1000
        rss = statistics.median(r[1] for r in runs)
        loaded = sorted({name for r in runs for name in r[2]})
        print(f"start: connect dialog after {shown:.0f} ms (median of {args.runs}), {rss:.1f} MB resident")
        print("start: heavy libraries loaded: " + (", ".join(loaded) if loaded else "none"))
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(registry, ignore_errors=True)


if __name__ == "__main__":
    main()
