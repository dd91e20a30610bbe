#!/usr/bin/env python3
"""test_host_kwd.py: the host's side of the keyword services: the subject and delete-permission
answers, the subject's list header, a delete, the fax and order checks, the order page and its
pictures, the single text, the review's replay start and the song list's file and start."""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_boards as hb  # noqa: E402
import host_kwd as hk  # noqa: E402
from test_host_go import take_pieces  # noqa: E402
from test_host_go_room import read_until  # noqa: E402
from test_host_login import HostRun  # noqa: E402
from test_host_session import take_control  # noqa: E402


class KwdHostTest(unittest.TestCase):
    def answer(self, host, text, letter="U"):
        return host.board_answer(letter, text.encode("cp949") + b"\0")

    def test_subject_permission_and_delete(self):
        host = hk.KwdHost({"count": 5, "subject": ["Y", "Y", "5", "a word"], "candelete": ["N"],
                           "delete_text": "gone"})
        self.assertEqual(self.answer(host, "SUBJECT|"), [("data", "P", b"SUBJECT|Y|Y|5|a word|\0")])
        self.assertEqual(self.answer(host, "SUBJECT|Y|apple|"), [("data", "L", host.header())])
        self.assertEqual(self.answer(host, "CANDELETE|"), [("data", "P", b"CANDELETE|N|\0")])
        self.assertEqual(self.answer(host, "DELETE|1|1|5-4|"), [("data", "P", b"DELETE|1|gone|\0")])
        self.assertEqual([item["key"] for item in host.items], [3, 2, 1])
        self.assertEqual(self.answer(host, "TEXTCLOSE|"), [])
        self.assertEqual(self.answer(host, "RET|0|1|")[0][:2], ("data", "O"))

    def test_fax_and_order_are_checked(self):
        host = hk.KwdHost({"count": 2, "fax": "FAX|2|02]1234-5678|kim|t|", "order": "ORDER|1|1|2:3|"})
        self.assertEqual(self.answer(host, "FAX|2|02]1234-5678|kim|t|"), [("data", "K", b"D|0|\0")])
        self.assertEqual(self.answer(host, "ORDER|1|1|2:3|"), [("data", "K", b"D|0|\0")])
        with self.assertRaises(hb.Mismatch):
            self.answer(host, "FAX|2|02]1234-5679|kim|t|")
        with self.assertRaises(hb.Mismatch):
            self.answer(host, "ORDER|1|1|2:4|")

    def test_review_start_and_song_delivery(self):
        review = hk.KwdHost({"count": 2, "script": "BADUKREVIEW"})
        self.assertEqual(self.answer(review, "RET|1|2|"), [("data", "O", b"START|\0")])
        songs = hk.KwdHost({"count": 2, "song": "/tmp/SONG.SBX"})
        self.assertEqual(self.answer(songs, "RET|1|2|"),
                         [("file", "/tmp/SONG.SBX"), ("data", "i", b"PLAY|\0")])
        self.assertEqual(self.answer(songs, "BANG_RESULT|87|"), [])
        # An item's text is still the list model's.
        self.assertEqual(self.answer(songs, "RET|IMG|1|2|"), None)

    def test_order_page_and_its_pictures_go_to_the_picture_folder(self):
        host = hk.KwdHost({"count": 2, "order_page": "/tmp/o/order.htm",
                           "order_files": {"/img/apples.png": "/tmp/o/apples.png"}})
        self.assertEqual(self.answer(host, "ORDER|1|1|2:3|"), [("file", "/tmp/o/order.htm", "m", "!!!order.htm")])
        self.assertEqual(self.answer(host, "/img/apples.png", "m"),
                         [("file", "/tmp/o/apples.png", "m", "!!!apples.png")])
        self.assertEqual(self.answer(host, "/img/pears.png", "m"), [])


class ReviewReplay(unittest.TestCase):
    def test_each_start_owes_the_record_room_of_its_game(self):
        review = hk.KwdHost({"count": 2, "script": "BADUKREVIEW", "record": {"seed": 3, "moves": 12}})
        self.answer_start(review, "RET|1|2|")
        self.assertEqual(review.replay, {"seed": 5, "moves": 12, "mode": 3})
        self.answer_start(review, "RET|1|x|")
        self.assertEqual(review.replay["seed"], 3)
        self.assertIsNone(self.answer_start(hk.KwdHost({"count": 2, "script": "BADUKREVIEW"}), "RET|1|2|"))

    def answer_start(self, host, text):
        self.assertEqual(host.board_answer("U", text.encode() + b"\0"), [("data", "O", b"START|\0")])
        return host.replay

    def test_the_record_is_viewed_on_the_raw_line_then_the_list_goes_on(self):
        host = HostRun("--script", json.dumps([{"serve_kwd": {
            "board": 3, "count": 2, "script": "BADUKREVIEW", "record": {"seed": 2, "moves": 6}}}]))
        client = host.client
        client.request(b"N", b"TOP.REVIEW\0")
        take_control(client)
        self.assertEqual(take_pieces(client), ("A", [b"BADUKREVIEW\0"]))
        client.request(b"U", b"RET|3|2|\0")
        self.assertEqual(take_pieces(client), ("O", [b"START|\0"]))
        opening = read_until(client, b" > ")
        self.assertEqual(opening[:4], b"\x1b%82")
        self.assertIn("기보번호".encode("cp949"), opening)
        client.sock.sendall(b"\r")
        read_until(client, "현재 1 수".encode("cp949"))
        client.sock.sendall(b"q\r\r")
        client.request(b"N", b"KWD_DONE\0")
        self.assertEqual(host.verdict(), (0, "OK"))


if __name__ == "__main__":
    unittest.main()
