#!/usr/bin/env python3
"""test_host_chat.py: the test host's chat stage, played against the small client of
test_host_login.py: the move command it waits for, the start letter, and the lobby's records byte for
byte."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_chat as hc  # noqa: E402
from test_host_login import HostRun  # noqa: E402
from test_host_session import take_control, take_record  # noqa: E402


class ChatStage(unittest.TestCase):
    def test_the_move_command_brings_the_start_letter_and_the_lobby(self):
        host = HostRun("--script", json.dumps([{"chat": {
            "page": "TOP.CHAT",
            "waiting": [["민수", "minsu"], ["hong", "hong"]],
            "rooms": [["1", "O", "2/10", "hong", "대화", [["hong", "hong"], ["민수", "minsu"]]]],
            "then": [{"expect": "cue", "text": "AFTER"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.CHAT\0")
        self.assertEqual(take_control(client), b"H***")
        self.assertEqual(take_record(client), ("L", b"WR|\xb9\xce\xbc\xf6 minsu,hong hong,|\0"))
        client.request(b"U", b"W|1-30|\0")  # the general chat's first page of rooms
        self.assertEqual(take_record(client),
                         ("L", b"CR|\0" b"1|O|2/10|hong|\xb4\xeb\xc8\xad|hong hong,\xb9\xce\xbc\xf6 minsu,|\0"))
        client.request(b"N", b"AFTER\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_another_page_fails_the_stage(self):
        host = HostRun("--script", json.dumps([{"chat": {"page": "TOP.CHAT"}}]))
        host.client.request(b"N", b"TOP.BBS\0")
        code, last = host.verdict()
        self.assertEqual(code, 1)
        self.assertIn("expected", last)

    def test_the_world_checks_each_request_and_answers_in_pieces(self):
        host = HostRun("--script", json.dumps([{"chat": {
            "page": "TOP.CHAT",
            "world": {"member": ["lumo", "lumo01", "A"], "waiting": [["hong", "hong"]],
                      "rooms": [["1", "O", "1/10", "minsu", "talk", [["mi", "minsu", "K"]]]],
                      "members": {"minsu": {"nickname": "mi", "answers": {"hello": "hi there"}}}},
            "steps": [{"start": "welcome"}, {"join": "1", "note": "in"}, {"say": "hello"},
                      {"whisper": ["minsu", "psst"]}, {"vote": "q\r\n1 a\r\n2 b", "answer": "2"},
                      {"leave": "out"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.CHAT\0")
        self.assertEqual(take_control(client), b"H***")
        self.assertEqual(take_record(client), ("A", b"S|welcome|\0"))
        client.request(b"U", b"ID|\0")
        self.assertEqual(take_record(client), ("K", b"ID|lumo01|0|\0"))
        client.request(b"U", b"W|0|\0")

        def take_pieces():
            start = client.frame()
            client.ack(start.four)
            data = b""
            while True:
                frame = client.frame()
                data += frame.payload
                if frame.sub == ord("G"):
                    client.ack(b"\0\0\0\0")
                    return chr(frame.letter), data

        self.assertEqual(take_pieces(), ("L", b"WR|hong hong,lumo lumo01,|\0"))
        client.request(b"U", b"W|1-30|\0")
        self.assertEqual(take_pieces(), ("L", b"CR|\0" b"1|O|1/10|minsu|talk|mi minsu K,|\0"))
        client.request(b"K", b"PP|A|\0")
        client.request(b"U", b"J|1|\0")
        self.assertEqual(take_record(client), ("A", b"C|in|\0"))
        client.request(b"U", b"W|MY|\0")
        self.assertEqual(take_pieces(), ("L", b"CR|\0" b"1|O|2/10|minsu|talk|mi minsu K,lumo lumo01 A,|\0"))
        client.request(b"V", b"hello\0")
        self.assertEqual(take_record(client), ("O", b"C|lumo>hello|\0"))
        self.assertEqual(take_record(client), ("O", b"C|mi>hi there|\0"))
        self.assertEqual(take_record(client), ("O", "C|mi(귓속말)>psst|".encode("cp949") + b"\0"))
        self.assertEqual(take_record(client), ("K", b"VOTE|q\r\n1 a\r\n2 b|\0"))
        client.request(b"U", b"VOTE|2|\0")
        client.request(b"V", b"/q\0")
        self.assertEqual(take_record(client), ("A", b"W|out|\0"))
        client.request(b"U", b"W|0|\0")
        self.assertEqual(take_pieces()[0], "L")
        client.request(b"U", b"W|1-30|\0")
        self.assertEqual(take_pieces()[0], "L")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_rename_is_refused_or_answered_and_the_room_told(self):
        host = HostRun("--script", json.dumps([{"chat": {
            "page": "TOP.CHAT", "world": {"member": ["lumo", "lumo01", "A"]},
            "steps": [{"rename": "kim", "refuse": " # taken !!"}, {"rename": "abc"}, {"say": "hi"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.CHAT\0")
        self.assertEqual(take_control(client), b"H***")
        client.request(b"U", b"N|kim|\0")
        self.assertEqual(take_record(client), ("Q", b"A||| # taken !!|\0"))
        client.request(b"U", b"N|abc|\0")
        change = "# lumo01님의 대화명이 lumo에서 \"abc\"(으)로 바뀌었습니다".encode("cp949")
        self.assertEqual(take_record(client), ("Q", b"A|||\n " + change + b"|\0"))
        self.assertEqual(take_record(client), ("O", b"C|" + change + b"|\0"))
        client.request(b"V", b"hi\0")
        self.assertEqual(take_record(client), ("O", b"C|abc>hi|\0"))
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_the_world_fails_on_a_request_it_did_not_expect(self):
        host = HostRun("--script", json.dumps([{"chat": {"page": "TOP.CHAT", "world": {},
                                                          "steps": [{"start": "hi"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.CHAT\0")
        take_control(client)
        take_record(client)
        client.request(b"U", b"W|0|\0")
        code, last = host.verdict()
        self.assertEqual(code, 1)
        self.assertIn("ID|", last)

    def test_user_items_are_refused_with_a_comma_or_a_blank_id(self):
        self.assertEqual(hc.users_text([["a b", "c"]]), "a b c,")
        for users in ([["a", "b c"]], [["a,", "b"]]):
            with self.assertRaises(ValueError):
                hc.users_text(users)


if __name__ == "__main__":
    unittest.main()
