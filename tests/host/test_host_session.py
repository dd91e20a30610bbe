#!/usr/bin/env python3
"""test_host_session.py: the test host's session events, played against the small client of
test_host_login.py: the frames each event sends, the client's answer and cue records it checks,
and the records byte for byte."""

import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_session as hs  # noqa: E402
from test_host_login import HostRun  # noqa: E402


def played(steps):
    return HostRun("--script", json.dumps(steps))


def take_record(client):
    """A record the host sends under a letter: control 'E', then the data frame; both acknowledged."""
    start = client.frame()
    assert (start.control, start.letter, start.four[1:]) == (True, ord("E"), b"***"), start.describe()
    client.ack(start.four)
    data = client.frame()
    assert (data.control, data.letter, data.sub) == (False, start.four[0], ord("G")), data.describe()
    client.ack(b"\0\0\0\0")
    return chr(data.letter), data.payload


def take_control(client):
    frame = client.frame()
    assert (frame.control, frame.letter, frame.sub) == (True, ord("D"), ord("A")), frame.describe()
    client.ack(frame.four)
    return frame.four


class SessionEvents(unittest.TestCase):
    def test_events_then_the_clients_answer_and_cue(self):
        host = played([{"event": "version", "version": "9830"}, {"event": "hint"}, {"event": "hint_end"},
                       {"event": "ppp", "answer": "B"},
                       {"event": "record", "letter": "Q", "fields": ["E", "", "암호", "a\nb"]},
                       {"expect": "reply", "fields": ["E", "PWD", ""]},
                       {"expect": "cue", "text": "NEXT"}])
        client = host.client
        self.assertEqual(take_record(client), ("4", b"9830|\0"))
        self.assertEqual(take_control(client), b"H***")
        self.assertEqual(take_control(client), b"IB**")
        self.assertEqual(take_control(client), b"LB**")
        self.assertEqual(take_record(client), ("Q", b"E||\xbe\xcf\xc8\xa3|a\nb|\0"))
        client.request(b"K", b"E|PWD||\0")
        client.request(b"N", b"NEXT\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_advertisement_text_and_a_requested_picture(self):
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "ad1.jpg")
            content = bytes(range(256)) * 9
            with open(picture, "wb") as f:
                f.write(content)
            host = played([{"event": "record", "ad_text": ["광고", "second"]},
                           {"expect": "picture", "name": "ad1.jpg", "path": picture, "date": "0612010000"}])
            client = host.client
            self.assertEqual(take_record(client), ("R", b"\xb1\xa4\xb0\xed\r\nsecond\0"))
            client.request(b"b", b"ad1.jpg\0")
            start = client.frame()
            self.assertEqual((start.letter, start.four), (ord("E"), b"b***"))
            client.ack(b"bMP*")
            header = client.frame()
            self.assertEqual(header.payload, b"!!!ad1.jpg 2304 20061201000000 1 2304 1 2304\0")
            self.assertEqual(client.frame().four, b"C***")
            client.ack(b"\0\0\0\0")
            received = b""
            while len(received) < len(content):
                received += client.frame().payload
            self.assertEqual(received, content)
            for command in (b"D***", b"E***"):
                self.assertEqual(client.frame().four, command)
                client.ack(b"****")
            self.assertEqual(host.verdict(), (0, "OK"))

    def test_host_ready_and_a_record_split_around_a_cue(self):
        host = played([{"event": "ready"},
                       {"event": "record", "letter": "L", "fields": ["LIST", "12"], "split": 3, "cue": "HALF"}])
        client = host.client
        ready = client.frame()
        self.assertEqual((ready.control, ready.letter, ready.four, ready.sub), (True, ord("E"), b";***", ord("C")))
        client.ack(ready.four)
        start = client.frame()
        self.assertEqual((start.letter, start.four), (ord("E"), b"L***"))
        client.ack(start.four)
        first = client.frame()
        self.assertEqual((first.control, first.sub, first.payload), (False, ord("E"), b"LIS"))
        client.request(b"N", b"HALF\0")
        rest = client.frame()
        self.assertEqual((rest.sub, rest.payload), (ord("G"), b"T|12|\0"))
        client.ack(b"\0\0\0\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_different_answer_fails_the_script(self):
        host = played([{"expect": "reply", "fields": ["E", "CAN", ""]}])
        host.client.request(b"K", b"E|PWD|x|\0")
        code, last = host.verdict()
        self.assertEqual(code, 1)
        self.assertIn("expected", last)


class Records(unittest.TestCase):
    def test_records(self):
        self.assertEqual(hs.record(["GOLIST", "0"]), b"GOLIST|0|\0")
        self.assertEqual(hs.record([]), b"\0")
        self.assertEqual(hs.event_record({"version": "9830"}), ("4", b"9830|\0"))
        self.assertEqual(hs.event_record({"letter": "h", "fields": ["a.wav", ""]}), ("h", b"a.wav||\0"))
        self.assertEqual(hs.session_control("ppp", "D"), b"LD**")
        self.assertEqual(hs.event_record({"ad_text": ["a", "b"]}), ("R", b"a\r\nb\0"))
        self.assertEqual(hs.file_time("9912312359"), "20991231235900")

    def test_refused(self):
        for call in (lambda: hs.record(["a|b"]), lambda: hs.event_record({"version": "98"}),
                     lambda: hs.event_record({"letter": "QQ", "fields": []}),
                     lambda: hs.session_control("ppp", "E"), lambda: hs.session_control("other"),
                     lambda: hs.ad_text(["a\nb"]), lambda: hs.file_time("061201")):
            with self.assertRaises(ValueError):
                call()


if __name__ == "__main__":
    unittest.main()
