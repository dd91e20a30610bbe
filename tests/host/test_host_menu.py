#!/usr/bin/env python3
"""test_host_menu.py: the test host's service menu: the menu text of a page against the navigator's
fixture, go paths and Go names, and the service played against the small client of
test_host_login.py (component requests, menu pages, Go, the session's first menu, a script's own
pages)."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_menu as hm  # noqa: E402
from test_host_login import HostRun  # noqa: E402

FIXTURE = os.path.join(HERE, "..", "..", "controls", "navigator", "tests", "data", "session_top.txt")


def take_record(client):
    """A record under a letter, spread over data frames: control 'E', then the frames up to 'G'."""
    start = client.frame()
    assert (start.control, start.letter, start.four[1:]) == (True, ord("E"), b"***"), start.describe()
    client.ack(start.four)
    payload = b""
    while True:
        data = client.frame()
        assert (data.control, data.letter) == (False, start.four[0]), data.describe()
        payload += data.payload
        if data.sub == ord("G"):
            client.ack(b"\0\0\0\0")
            return chr(data.letter), payload


def take_control(client):
    frame = client.frame()
    assert frame.control, frame.describe()
    client.ack(frame.four)
    return chr(frame.letter), frame.four


class MenuText(unittest.TestCase):
    def test_the_top_page_is_the_navigators_fixture(self):
        with open(FIXTURE, "rb") as f:
            self.assertEqual(hm.page_text(hm.PRESET_MENU, "TOP"), f.read())

    def test_pages_and_their_go_paths(self):
        self.assertEqual(hm.page_text(hm.PRESET_MENU, "TOP.NEWS.ECON"),
                         "<HD>TOP.NEWS.ECON|ECON|TOP.NEWS.ECON.|ECON.ZVS|\r\n<ML>2|0|1|\r\n"
                         "L|STOCK|증권 소식|STOCK.LST|0|0|||\r\n"
                         "A|STK21|현재가|###STOCK.EXE 21|0|0|||\r\n<END>\r\n".encode("cp949"))
        # A page the menu lacks is an empty page, so that asking for it ends.
        self.assertEqual(hm.page_text(hm.PRESET_MENU, "TOP.X"), b"<HD>TOP.X|X|TOP.X.|X.ZVS|\r\n<ML>0|0|1|\r\n<END>\r\n")
        self.assertEqual(hm.go_path(hm.PRESET_MENU, "TOP.NEWS.TODAY"),
                         "TOP|TOP.NEWS|뉴스|MENU|TOP.NEWS.TODAY|오늘의 뉴스|EXEC|\0".encode("cp949"))
        self.assertEqual(hm.go_path(hm.PRESET_MENU, "TOP.NEWS.ECON.STOCK"),
                         "TOP|TOP.NEWS|뉴스|MENU|TOP.NEWS.ECON|경제|MENU|TOP.NEWS.ECON.STOCK|증권 소식|EXEC|\0"
                         .encode("cp949"))
        self.assertIsNone(hm.go_path(hm.PRESET_MENU, "TOP.NOWHERE"))
        for name, page in [("today", "TOP.NEWS.TODAY"), ("KID", "TOP.GAME"), ("NEWS", "TOP.NEWS"), ("55", None),
                           ("NOWHERE", None)]:
            with self.subTest(name=name):
                self.assertEqual(hm.go_target(hm.PRESET_MENU, name), page)

    def test_a_scripts_pages_join_the_menu(self):
        menu = hm.merged_menu({"TOP.GAME": [["A", "BADUK", "바둑", "###BADUK.EXE"]], "TOP.NEW": [["L", "X", "x"]]})
        self.assertIn(b"A|BADUK|", hm.page_text(menu, "TOP.GAME"))
        self.assertNotIn(b"RANK", hm.page_text(menu, "TOP.GAME"))
        self.assertIn(b"L|X|x||0|0|||", hm.page_text(menu, "TOP.NEW"))
        self.assertNotIn("BADUK", json.dumps(hm.PRESET_MENU))


class Service(unittest.TestCase):
    def test_requests_are_answered_from_the_menu(self):
        host = HostRun("--script", json.dumps([
            {"serve_menu": {"menu": {"TOP.GAME": [["L", "RANK", "순위", "RANK.LST"]]},
                            "until": {"letter": "N", "text": "TOP.GAME"}}},
            {"event": "started"},
            {"event": "go_path", "page": "TOP.GAME.RANK"}]))
        client = host.client
        client.request(b"q", b"NAVI9830.CAB|\0")
        self.assertEqual(take_control(client), ("E", hm.SERVICE_READY))
        # The session's first menu follows the answer to the first request.
        with open(FIXTURE, "rb") as f:
            self.assertEqual(take_record(client), ("E", f.read()))
        client.request(b"C", b"TOP.GAME\0")
        self.assertEqual(take_record(client), ("E", hm.page_text(hm.merged_menu(
            {"TOP.GAME": [["L", "RANK", "순위", "RANK.LST"]]}), "TOP.GAME")))
        client.request(b"G", b"today\0")
        self.assertEqual(take_record(client), ("I", hm.go_path(hm.PRESET_MENU, "TOP.NEWS.TODAY")))
        client.request(b"G", b"NOWHERE\0")
        self.assertEqual(take_record(client), ("K", b"GOLIST|0|\0"))
        client.request(b"N", b"TOP.GAME\0")
        self.assertEqual(take_control(client), ("D", hm.SERVICE_STARTED))
        self.assertEqual(take_record(client)[0], "I")
        self.assertEqual(host.verdict(), (0, "OK"))


if __name__ == "__main__":
    unittest.main()
