#!/usr/bin/env python3
"""test_host_memo.py: the test host's memo service, played against the small client of
test_host_login.py: memos in pieces, kept blocks, undelivered memos answered with their reasons,
refusal, talk requests both ways, talk lines of a member who replies, and the end of a talk, byte for
byte."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_memo as hmemo  # noqa: E402
from test_host_login import HostRun, login_packet  # noqa: E402
from test_host_session import take_record  # noqa: E402

MEMBERS = {"kim": {"state": "online", "replies": True}, "lee": {"state": "offline"},
           "park": {"state": "refusing"}, "choi": {"state": "suspended"}}


def take_pieces(client):
    """A memo-channel delivery: control 'E' naming 'l', then data frames 'E'... ending with 'H'."""
    start = client.frame()
    assert (start.control, start.four) == (True, b"l***"), start.describe()
    client.ack(start.four)
    subs, data = [], b""
    while True:
        frame = client.frame()
        subs.append(chr(frame.sub))
        data += frame.payload
        if frame.sub == ord("H"):
            return "".join(subs), data


class MemoStage(unittest.TestCase):
    def test_memos_go_out_in_pieces_and_sent_ones_are_answered(self):
        host = HostRun("--script", json.dumps([{"memo": {"members": MEMBERS, "steps": [
            {"from": "kim", "memo": "안녕", "pieces": 3},
            {"block": [["lee", "first"], ["park", "second"]]},
            {"expect": "l", "text": "S|4|kim|lee|park|choi|1|hi|"},
            {"expect": "l", "text": "MES|X|"},
            {"expect": "l", "text": "S|1|kim|1|again|"},
            {"serve": True}]}}]))
        client = host.client
        self.assertEqual(take_pieces(client), ("EEH", "[메모:kim] 안녕".encode("cp949") + b"\0"))
        self.assertEqual(take_pieces(client), ("H", b"lee first\r\npark second\r\n\0"))
        client.request(b"l", b"S|4|kim|lee|park|choi|1|hi|\0")
        self.assertEqual(take_pieces(client), ("H", b"PUT|3|X/lee|N/park|U/choi|\0"))
        self.assertEqual(take_pieces(client)[1], "[메모:kim] 잘 받았어요: hi".encode("cp949") + b"\0")
        client.request(b"l", b"MES|X|\0")
        client.request(b"l", b"S|1|kim|1|again|\0")  # refused: no reply comes
        client.request(b"U", b"TALK|kim|\0")
        self.assertEqual(take_record(client), ("?", b"TALK|OK!|\0"))
        client.request(b"U", b"yo\0")
        self.assertEqual(take_record(client), ("?", b"[kim] yo\0"))
        client.request(b"U", b"TALK|QUIT!|\0")
        self.assertEqual(take_record(client), ("?", b"TALK|QUIT!|\0"))
        client.request(b"U", b"TALK|lee|\0")
        self.assertEqual(take_record(client), ("?", b"TALK|NOK!|\0"))
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_member_asks_for_a_talk_and_the_client_accepts(self):
        host = HostRun("--script", json.dumps([{"memo": {"members": {"lee": {"state": "offline"}}, "steps": [
            {"talk": "TALK|lee|"}, {"expect": "U", "text": "TALK|lee|"}, {"talk": hmemo.PARTNER_LEFT},
            {"buddy": "E|/lee/X|"}, {"memo_record": "ERR|없음|"}]}}]))
        client = host.client
        self.assertEqual(take_record(client), ("?", b"TALK|lee|\0"))
        client.request(b"U", b"TALK|lee|\0")
        self.assertEqual(take_record(client), ("?", b"TALK|OK!|\0"))
        self.assertEqual(take_record(client), ("?", hmemo.PARTNER_LEFT.encode("cp949") + b"\0"))
        self.assertEqual(take_record(client), ("_", b"E|/lee/X|\0"))
        self.assertEqual(take_pieces(client), ("H", "ERR|없음|".encode("cp949") + b"\0"))
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_another_request_fails_the_stage_and_states_are_checked(self):
        host = HostRun("--script", json.dumps([{"memo": {"steps": [{"expect": "l", "text": "S|1|kim|1|hi|"}]}}]))
        host.client.request(b"l", b"S|1|kim|1|ho|\0")
        code, last = host.verdict()
        self.assertEqual(code, 1)
        self.assertIn("expected", last)
        with self.assertRaises(ValueError):
            hmemo.MemoService({"kim": {"state": "asleep"}})
        self.assertEqual(hmemo.pieces(b"abcdefg", 3), [b"abc", b"def", b"g"])


class Preset(unittest.TestCase):
    def test_the_login_preset_greets_with_a_memo_and_kim_answers(self):
        host = HostRun("--login-preset")
        client = host.client
        while b"\x1b[" not in client.raw:
            client.raw += client.sock.recv(4096)
        client.raw = client.raw[client.raw.index(b"\x1b["):]
        client.read_raw(5)
        client.sock.sendall(b"\x1b&32\r\x1b&32\r")
        client.prompt()
        client.request(b"B", login_packet(b"member", b"test", system_info=True))
        self.assertEqual(client.answer(), b"A|\0")
        client.request(b"X", b"GO_FAVO|\0")
        start = client.frame()  # the session's first menu, in two frames
        self.assertEqual(start.four, b"E***")
        client.ack(start.four)
        client.frame()
        client.frame()
        client.ack(b"\0\0\0\0")
        client.request(b"l", b"S|2|kim|lee|1|hi|\0")
        greeting = hmemo.memo_text(*hmemo.PRESET_GREETING)
        self.assertEqual(take_pieces(client), ("EH", greeting))
        self.assertEqual([take_record(client) for _ in range(3)],
                         [("_", b"P|X|\0"), ("_", b"A|O|\0"), ("_", b"L|2|kim/O|lee/X|\0")])
        self.assertEqual(take_pieces(client), ("H", b"PUT|1|X/lee|\0"))
        self.assertEqual(take_pieces(client)[1], "[메모:kim] 잘 받았어요: hi".encode("cp949") + b"\0")
        self.assertEqual(host.session_verdict(), "OK")


if __name__ == "__main__":
    unittest.main()
