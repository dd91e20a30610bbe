#!/usr/bin/env python3
"""test_host_lists.py: the host's side of the list protocol answered from a board: header, pages
with the end byte, searches that fail or end, item texts with the marker, key lists, deletions,
downloads, and answers cut into pieces."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_lists as hli  # noqa: E402


def records(data):
    """The records of an answer, without their zeros."""
    return data.split(b"\0")[:-1]


class BoardTest(unittest.TestCase):
    def setUp(self):
        self.board = hli.Board({"board": 1, "count": 45, "level": 3, "mailing": True})

    def answer(self, text, letter="U"):
        return self.board.answer(letter, text.encode("cp949") + b"\0")

    def test_header_has_seven_fields_then_numbers_widths_titles(self):
        [(kind, letter, data)] = self.answer("H|1|1|", "L")
        self.assertEqual((kind, letter), ("data", "L"))
        got = records(data)
        self.assertEqual(got[0], b"H|-1|0|0|0|3|0|")
        self.assertEqual(got[1], b"12|30|")
        self.assertEqual(got[2], b"5|30|8|")
        self.assertEqual(got[3], "번호|제목|등록자|".encode("cp949"))

    def test_pages_go_downwards_and_end_with_byte_four(self):
        cases = [
            ("L|1|1 |0|30|", 45, 16),
            ("L|1|1 |15|30|", 15, 1),
            ("L|1|1 |40|5|", 40, 36),
        ]
        for request, first, last in cases:
            [(_, _, data)] = self.answer(request, "L")
            got = records(data)
            self.assertEqual(got[0], request.encode())
            self.assertEqual(got[-1], b"\x04")
            keys = [int(row.split(b"|")[0]) for row in got[1:-1]]
            self.assertEqual(keys, list(range(first, last - 1, -1)), request)

    def test_searches_find_fail_or_end(self):
        board = hli.Board({"count": 12, "fail_text": "없음"})
        [(_, _, found)] = board.answer("U", b"L|1|2 Title 1|0|30|\0")
        self.assertEqual([r.split(b"|")[0] for r in records(found)[1:-1]],
                         [b"12", b"11", b"10", b"1"])
        [(_, _, upper)] = board.answer("U", b"L|1|5 LUMO03|0|30|\0")
        self.assertEqual(len(records(upper)), 2 + 2)  # lumo03: keys 10 and 3
        [(_, _, fail)] = board.answer("U", b"L|1|2 none|0|30|\0")
        self.assertEqual(fail, hli.record(["SEARCH", "FAIL", "없음"]))
        [(_, _, end)] = board.answer("L", b"L|1|2 Title 12|11|30|\0")
        self.assertEqual(end, hli.record(["SEARCH", "END"]))

    def test_item_texts_carry_the_marker_and_key_lists_join_them(self):
        [(_, letter, text)] = self.answer("RET|IMG|1|30|")
        self.assertEqual(letter, "O")
        self.assertEqual(text, b"Title 30\r\n&#/~$};&\r\nBody of 30\r\n")
        [(_, _, joined)] = self.answer("RET|1|30-29,7|")
        self.assertEqual(joined.count(hli.MARKER), 3)
        self.assertEqual(hli.parse_keys("15-13,10,8-7"), [15, 14, 13, 10, 8, 7])
        self.assertEqual(hli.parse_keys("7-9"), [7, 8, 9])
        self.assertEqual(self.answer("RET|IMG|1|99|"), [])

    def test_deletion_and_downloads(self):
        self.assertEqual(self.answer("D|1|45-44|"), [("data", "K", b"D|1|\0")])
        [(_, _, page)] = self.answer("L|1|1 |0|30|", "L")
        self.assertEqual(records(page)[1].split(b"|")[0], b"43")
        board = hli.Board({"items": [{"key": 5, "cells": ["t", "w"], "file": "/tmp/x.zip"}]})
        self.assertEqual(board.answer("U", b"DOWN|1|5|\0"), [("file", "/tmp/x.zip")])
        self.assertEqual(board.answer("U", b"DTOBAG|1|5|\0"), [("file", "/tmp/x.zip")])
        self.assertEqual(board.answer("U", b"DOWN|1|6|\0"), [])
        self.assertEqual(board.requests[-1], ("U", "DOWN|1|6|"))

    def test_an_item_with_pictures_is_announced_confirmed_and_streamed_by_number(self):
        board = hli.Board({"pause": 0.1, "items": [
            {"key": 5, "cells": ["t", "w"], "body": ["b"],
             "pictures": [{"path": "/tmp/p1.jpg", "size": "10 20"}, {"path": "/tmp/p2.gif"}]}]})
        self.assertEqual(board.answer("U", b"RET|IMG|1|5|\0"), [("data", "P", b"Y|2|10 20||\0")])
        [(_, letter, text)] = board.answer("U", b"RET|OK|1|5|\0")
        self.assertEqual((letter, text), ("O", b"&#/~$};&\r\nb\r\n"))
        self.assertEqual(board.answer("U", b"RET|NEXT|5|2|\0"), [("stream", "N", "/tmp/p2.gif", 0.1)])
        self.assertEqual(board.answer("U", b"RET|NEXT|5|3|\0"), [])
        self.assertEqual(board.answer("U", b"RET|NEXT|6|1|\0"), [])

    def test_answers_are_cut_at_the_sizes_named(self):
        board = hli.Board({"pieces": [3, 4]})
        self.assertEqual(board.split(b"abcdefghij"), [b"abc", b"defg", b"hij"])
        self.assertEqual(board.split(b"abcde"), [b"abc", b"de"])
        self.assertEqual(board.split(b"ab"), [b"ab"])
        self.assertEqual(hli.Board({}).split(b"abc"), [b"abc"])


if __name__ == "__main__":
    unittest.main()
