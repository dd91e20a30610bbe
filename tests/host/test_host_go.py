#!/usr/bin/env python3
"""test_host_go.py: the test host's Go lobby stage, played against the small client of
test_host_login.py: the move command it waits for, the start letter, records whole and in pieces,
and the requests it checks byte for byte."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_go  # noqa: E402
from test_host_login import HostRun  # noqa: E402
from test_host_session import take_control  # noqa: E402


def take_pieces(client):
    """The pieces of one delivery: control 'E' naming the letter, data frames up to the one with 'G'."""
    start = client.frame()
    assert (start.control, start.letter, start.four[1:]) == (True, ord("E"), b"***"), start.describe()
    client.ack(start.four)
    parts = []
    while True:
        data = client.frame()
        assert (data.control, data.letter) == (False, start.four[0]), data.describe()
        parts.append(data.payload)
        if data.sub == ord("G"):
            client.ack(b"\0\0\0\0")
            return chr(data.letter), parts
        assert data.sub == ord("E"), data.describe()


class GoStage(unittest.TestCase):
    def test_records_in_pieces_and_requests_byte_for_byte(self):
        host = HostRun("--script", json.dumps([{"go": {"page": "TOP.RERIV", "steps": [
            {"send": "A", "fields": ["S"]},
            {"expect": "U", "text": "BID|"},
            {"send": "L", "members": [["민수", "minsu"]], "pieces": 2},
            {"send": "L", "rooms": [["1", "O", "1", "18K", "휴식", [["민수", "minsu"]]]], "pieces": 3},
            {"send": "g", "photo": "kim.JPG", "size": 10},
            {"expect": "K", "text": "PP|A|"},
            {"send": "5"},
            {"cue": "END"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.RERIV\0")
        self.assertEqual(take_control(client), b"H***")
        self.assertEqual(take_pieces(client), ("A", [b"S|\0"]))
        client.request(b"U", b"BID|\0")
        letter, parts = take_pieces(client)
        self.assertEqual((letter, len(parts)), ("L", 2))
        self.assertEqual(b"".join(parts), b"WR|\xb9\xce\xbc\xf6 minsu,|\0")
        letter, parts = take_pieces(client)
        self.assertEqual(len(parts), 3)
        self.assertEqual(b"".join(parts), b"W|\0CR|\0" b"1|O|1|18K|\xc8\xde\xbd\xc4|\xb9\xce\xbc\xf6 minsu,|\0")
        self.assertEqual(take_pieces(client), ("g", [b"JPGkim.JPG\0"]))
        letter, parts = take_pieces(client)
        self.assertEqual(b"".join(parts), host_go.photo_bytes(10))
        client.request(b"K", b"PP|A|\0")
        self.assertEqual(take_control(client), b"E***")
        client.request(b"N", b"END\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_wrong_request_fails_the_stage(self):
        host = HostRun("--script", json.dumps([{"go": {"steps": [{"expect": "U", "text": "BID|"}]}}]))
        host.client.request(b"N", b"TOP.RERIV\0")
        take_control(host.client)
        host.client.request(b"U", b"W|0|\0")
        code, last = host.verdict()
        self.assertEqual(code, 1)
        self.assertIn("BID", last)

    def test_conversations_are_their_plain_steps(self):
        host = HostRun("--script", json.dumps([{"go": {"steps": [
            {"waiting": [["민수", "minsu"]]},
            {"range": "101-200", "none": "끝"},
            {"join": {"room": "7", "notice": "입실", "row": ["7", "공개", "1", "5K", "휴식", [["민수", "minsu"]]]}},
            {"say": ["민수", "hi"]},
            {"system": "x"},
            {"quit": "bye"},
            {"cue": "END"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.RERIV\0")
        take_control(client)
        client.request(b"U", b"W|0|\0")
        self.assertEqual(take_pieces(client), ("L", [b"WR|\xb9\xce\xbc\xf6 minsu,|\0"]))
        client.request(b"U", b"W|101-200|\0")
        self.assertEqual(take_pieces(client), ("Q", [b"Q|0|0|\xb3\xa1|\0"]))
        client.request(b"U", b"J|7|\0")
        self.assertEqual(take_pieces(client), ("A", [b"C|\xc0\xd4\xbd\xc7|\0"]))
        client.request(b"U", b"W|MY|\0")
        self.assertEqual(take_pieces(client),
                         ("L", [b"W|\0CR|\0" b"7|\xb0\xf8\xb0\xb3|1|5K|\xc8\xde\xbd\xc4|\xb9\xce\xbc\xf6 minsu,|\0"]))
        self.assertEqual(take_pieces(client), ("O", [b"C|\xb9\xce\xbc\xf6>hi\n|\0"]))
        self.assertEqual(take_pieces(client), ("O", [b"C|# x\n|\0"]))
        client.request(b"V", b"/q\0")
        self.assertEqual(take_pieces(client), ("A", [b"W|bye|\0"]))
        client.request(b"N", b"END\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_pieces_never_come_empty(self):
        self.assertEqual(host_go.pieces(b"abcde", 2), [b"abc", b"de"])
        self.assertEqual(host_go.pieces(b"ab", 5), [b"a", b"b"])
        with self.assertRaises(ValueError):
            host_go.members_text([["a", "b c"]])

class GoLookups(unittest.TestCase):
    def test_lookups_pages_and_profiles_expand_to_their_requests_and_answers(self):
        self.assertEqual(host_go.conversation({"lookup": "W|O|", "rooms": []}),
                         [{"expect": "U", "text": "W|O|"}, {"send": "L", "rooms": []}])
        steps = host_go.conversation({"pages": "V", "lines": [["a", "b"], ["c"]]})
        self.assertEqual([s.get("text") for s in steps if "expect" in s], ["V|", "V|N|"])
        sent = [host_go.step_data(s) for s in steps if "send" in s]
        self.assertEqual(sent, [b"V|N|\0a\nb\n|\0", b"V|F|\0c\n|\0"])
        asked, answer = host_go.conversation({"profile": "HONG", "fields": ["HONG", "n"]})
        self.assertEqual(asked["text"], "PF|HONG|")
        self.assertTrue(answer["fields"][3].endswith("\n\nHONG,n"))
        self.assertGreater(len(answer["fields"][3]), 75)


if __name__ == "__main__":
    unittest.main()
