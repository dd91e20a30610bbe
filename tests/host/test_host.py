#!/usr/bin/env python3
"""test_host.py: a scripted host for the driver's tests. It listens on 127.0.0.1 (port 0, the
chosen port printed as "PORT <n>" on stdout), takes one connection and plays a script of steps
given as JSON (argument --script, or --script-file): send control and data frames (with bad CRCs
when asked), expect frames and whole requests, and withhold acknowledgements simply by not sending
them. It prints "OK" and exits 0 when every step passed; else "FAIL <reason>" and exits 1.

Steps (objects of a JSON list):
  {"send": "control", "type": "D", "four": "G***", "sub": "A", "bad_crc": false}
  {"send": "data", "letter": "C", "payload_hex": "41420A", "sub": "G", "bad_crc": false}
  {"expect": "control", "type": "A", "four": "G***", "sub": "B"}   (four, sub optional)
  {"expect": "data", "letter": "X", "sub": "G", "length": 452, "crc_ok": false}
  {"expect": "request", "letter": "X", "length": 2500, "ack": true, "from": 1024}
        'H' announce (not when resuming "from" a position), then blocks of at most 1024 ('E')
        ending with 'G'; the record is checked against the pattern (1 + i % 255, the last byte 0) and
        acknowledged with its length when "ack" is true (the default).
  {"expect": "quiet", "seconds": 1.0}   nothing arrives meanwhile
  {"expect": "closed"}                  the driver drops the line
"""

import argparse
import json
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_frames as hf  # noqa: E402

WAIT_SECONDS = 20.0


class Failure(Exception):
    pass


def pattern(length):
    """The record of a request of that length: bytes 1 + i % 255 and the terminating zero."""
    return bytes(1 + i % 255 for i in range(length - 1)) + b"\0" if length else b""


class Session:
    def __init__(self, sock, conn_type):
        self.sock = sock
        self.conn_type = conn_type
        self.parser = hf.Parser()
        self.closed = False

    def send(self, data):
        self.sock.sendall(data)

    def next_frame(self, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        while not self.parser.frames:
            left = deadline - time.monotonic()
            if left <= 0 or self.closed:
                return None
            self.sock.settimeout(left)
            try:
                data = self.sock.recv(65536)
            except socket.timeout:
                return None
            if not data:
                self.closed = True
                return None
            self.parser.feed(data)
        frame = self.parser.frames.pop(0)
        print("RECV " + frame.describe(), flush=True)
        return frame

    def expect_frame(self, control):
        frame = self.next_frame()
        if frame is None:
            raise Failure("no frame arrived")
        if frame.control != control:
            raise Failure("expected a %s frame, got %s" % ("control" if control else "data", frame.describe()))
        return frame


def check(frame, step):
    letter = step.get("type") or step.get("letter")
    if letter is not None and frame.letter != ord(letter):
        raise Failure("expected letter %r, got %s" % (letter, frame.describe()))
    if "four" in step and frame.four != step["four"].encode("latin-1"):
        raise Failure("expected bytes %r, got %s" % (step["four"], frame.describe()))
    if "four_hex" in step and frame.four != bytes.fromhex(step["four_hex"]):
        raise Failure("expected bytes %s, got %s" % (step["four_hex"], frame.describe()))
    if "sub" in step and frame.sub != ord(step["sub"]):
        raise Failure("expected sub-code %r, got %s" % (step["sub"], frame.describe()))
    if "length" in step and len(frame.payload) != step["length"]:
        raise Failure("expected length %d, got %s" % (step["length"], frame.describe()))
    if frame.crc_ok != step.get("crc_ok", True):
        raise Failure("CRC state unexpected: %s" % frame.describe())


def expect_request(session, step):
    letter = ord(step["letter"])
    length = step["length"]
    start = step.get("from", 0)
    if "from" not in step:
        announce = session.expect_frame(True)
        check(announce, {"type": "H", "four": step["letter"] + "***", "sub": "D"})
    record = bytearray(pattern(length)[:start])
    while True:
        block = session.expect_frame(False)
        check(block, {"letter": step["letter"]})
        if len(block.payload) > 1024:
            raise Failure("block longer than 1024: %s" % block.describe())
        record += block.payload
        if block.sub == ord("G"):
            break
        if block.sub != ord("E") or len(block.payload) != 1024:
            raise Failure("unexpected block: %s" % block.describe())
    if bytes(record) != pattern(length):
        raise Failure("record of %r differs (%d bytes)" % (chr(letter), len(record)))
    if step.get("ack", True):
        session.send(hf.control_frame(session.conn_type, ord("A"), len(record).to_bytes(4, "big"), ord("B")))


def run_step(session, step):
    if "send" in step:
        bad = step.get("bad_crc", False)
        if step["send"] == "control":
            four = step["four"].encode("latin-1") if "four" in step else bytes.fromhex(step["four_hex"])
            session.send(hf.control_frame(session.conn_type, ord(step["type"]), four, ord(step["sub"]),
                                          bad_crc=bad))
        else:
            payload = bytes.fromhex(step.get("payload_hex", ""))
            session.send(hf.data_frame(session.conn_type, ord(step["letter"]), payload, ord(step["sub"]),
                                       bad_crc=bad))
        return
    kind = step["expect"]
    if kind in ("control", "data"):
        check(session.expect_frame(kind == "control"), step)
    elif kind == "request":
        expect_request(session, step)
    elif kind == "quiet":
        frame = session.next_frame(step.get("seconds", 1.0))
        if frame is not None:
            raise Failure("expected quiet, got %s" % frame.describe())
    elif kind == "closed":
        frame = session.next_frame()
        if frame is not None or not session.closed:
            raise Failure("expected the line to close")
    else:
        raise Failure("unknown step %r" % step)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script")
    parser.add_argument("--script-file")
    parser.add_argument("--conn-type", type=int, default=1)
    args = parser.parse_args()
    text = args.script if args.script is not None else open(args.script_file).read()
    steps = json.loads(text)

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(WAIT_SECONDS)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    try:
        conn, _ = listener.accept()
    except socket.timeout:
        print("FAIL no connection", flush=True)
        return 1
    listener.close()
    session = Session(conn, args.conn_type)
    try:
        for index, step in enumerate(steps):
            try:
                run_step(session, step)
            except Failure as failure:
                print("FAIL step %d: %s" % (index, failure), flush=True)
                return 1
        print("OK", flush=True)
        return 0
    finally:
        conn.close()


if __name__ == "__main__":
    sys.exit(main())
