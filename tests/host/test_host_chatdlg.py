#!/usr/bin/env python3
"""test_host_chatdlg.py: the chat world's answers to look-ups, played against the small client of
test_host_login.py: each request checked, then the list records (a user page with its header, a
roster in reverse ID order, an audience roster) or the member record, byte for byte."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_chatdlg as hcd  # noqa: E402
from test_host_login import HostRun  # noqa: E402
from test_host_session import take_control, take_record  # noqa: E402


def take_pieces(client):
    start = client.frame()
    client.ack(start.four)
    data = b""
    while True:
        frame = client.frame()
        data += frame.payload
        if frame.sub == ord("G"):
            client.ack(b"\0\0\0\0")
            return chr(frame.letter), data


class LookUps(unittest.TestCase):
    def test_requests_are_answered_with_lists_and_the_member_record(self):
        host = HostRun("--script", json.dumps([{"chat": {
            "page": "TOP.CHAT", "world": {},
            "steps": [{"answer": "A|", "records": [{"page": [0, 2], "state": "F"}]},
                      {"answer": "W|0|", "records": [{"roster": 3}], "pieces": 2},
                      {"answer": "W|GR|", "records": [{"audience": 12, "roster": 2}]},
                      {"member": "KIM", "record": "KIM,김,서울,바둑,학생,안녕,LOGOUT 21:00"},
                      {"answer": "USE|", "text": "2 hours"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.CHAT\0")
        self.assertEqual(take_control(client), b"H***")
        client.request(b"U", b"A|\0")
        self.assertEqual(take_pieces(client),
                         ("L", b"A|F|\0user0 name0 menu0\nuser1 name1 menu1\n|\0"))
        client.request(b"U", b"W|0|\0")
        self.assertEqual(take_pieces(client), ("L", b"WR|nick0002 id0002,nick0001 id0001,nick0000 id0000,|\0"))
        client.request(b"U", b"W|GR|\0")
        self.assertEqual(take_pieces(client), ("L", b"GR|12|2|nick0001 id0001,nick0000 id0000,|\0"))
        client.request(b"U", b"PF|KIM|\0")
        letter, record = take_record(client)
        self.assertEqual(letter, "Q")
        self.assertTrue(record.endswith("\nKIM,김,서울,바둑,학생,안녕,LOGOUT 21:00|".encode("cp949") + b"\0"))
        self.assertGreater(len(record.split(b"|")[3]), 74, "long enough to be read as a member record")
        client.request(b"U", b"USE|\0")
        self.assertEqual(take_record(client), ("Q", b"A|||2 hours|\0"))
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_wrong_request_fails_the_world(self):
        host = HostRun("--script", json.dumps([{"chat": {
            "page": "TOP.CHAT", "world": {}, "steps": [{"answer": "A|N|", "records": []}]}}]))
        client = host.client
        client.request(b"N", b"TOP.CHAT\0")
        take_control(client)
        client.request(b"U", b"A|S|\0")
        code, last = host.verdict()
        self.assertEqual(code, 1)
        self.assertIn("A|N|", last)

    def test_records_of_no_known_form_are_refused(self):
        with self.assertRaises(ValueError):
            hcd.records({"rows": 3})


if __name__ == "__main__":
    unittest.main()
