#!/usr/bin/env python3
"""test_host_boards.py: the host's side of a board: grants, a write checked field by field for each
kind (a wrong field refused), the upload's files checked and the new item heading the list, the
mail reply's exchange, the tips, operator commands and votes."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_boards as hb  # noqa: E402


def fields(data):
    return data.split(b"\0")[0].split(b"|")


class BoardHostTest(unittest.TestCase):
    def board(self, kind, write, **extra):
        spec = {"board": 1, "count": 3, "kind": kind, "write": write, "perm": ["Y", "JPG"]}
        spec.update(extra)
        return hb.BoardHost(spec)

    def answer(self, board, text, letter="U"):
        return board.board_answer(letter, text.encode("cp949") + b"\0")

    def test_grants_and_tips(self):
        board = self.board(12, {}, tips={"5": "a tip"})
        self.assertEqual(self.answer(board, "PERM|"), [("data", "P", b"PERM|Y|JPG|\0")])
        self.assertEqual(fields(self.answer(board, "RPERM|")[0][2])[:2], [b"RPERM", b"Y"])
        self.assertEqual(self.answer(board, "NEXTTIP|5|"), [("data", "K", b"TIPDATA|Y|a tip|\0")])
        self.assertIsNone(self.answer(board, "H|1|1|"))

    def test_operator_commands_and_votes_with_an_agree_list(self):
        board = self.board(12, {}, sys={"SYSOP": ["FAIL", "not now"]},
                           agree={"names": ["good", "bad"], "values": ["10", "20"]})
        self.assertEqual(self.answer(board, "SYS|BBS|SEQ|1|"), [("data", "P", b"SYS|SEQ|SUCCESS|\0")])
        self.assertEqual(self.answer(board, "SYS|BBS|SYSOP|1|"), [("data", "P", b"SYS|SYSOP|FAIL|not now|\0")])
        self.assertEqual(self.answer(board, "NO|1|3|"), [("data", "P", b"NOAGREE|2|good|bad|10|20|\0")])
        self.assertEqual(self.answer(board, "OK|1|3|20|"), [("data", "P", b"SYS|VOTE|SUCCESS|\0")])
        plain = self.board(12, {})
        self.assertEqual(self.answer(plain, "OK|1|3|"), [("data", "P", b"SYS|VOTE|SUCCESS|\0")])

    def test_each_kind_checks_its_write(self):
        body = "/tmp/x/veskwrite.tmp"
        cases = [
            (12, {"title": "t", "body": "b\r\n"}, "W|1|2|0|t||0|veskwrite.tmp|N|", 1),
            (14, {"title": "t", "address": "Seoul", "name": "Kim", "telephone": "02"},
             "W|2|0|t|veskwrite.tmp|type|Seoul|Kim|02|", 1),
            (15, {"title": "t", "receiver": "lee"}, "W|2|0|t|%s|type|lee|" % body, 1),
            (16, {"title": "[질문] t"}, "W|2|0|[질문] t|%s|type|-1|" % body, 1),
        ]
        for kind, write, request, files in cases:
            board = self.board(kind, write)
            self.assertEqual(self.answer(board, request), [("data", "P", b"W|OK|\0")])
            self.assertEqual(len(board.pending[1]), files)
            wrong = request.replace("|t", "|u", 1)
            with self.assertRaises(hb.Mismatch):
                self.answer(self.board(kind, write), wrong)

    def test_an_attached_write_uploads_two_files_then_heads_the_list(self):
        picture = os.path.abspath(__file__)
        board = self.board(12, {"title": "new", "attached": True, "body": "b\r\n", "attachment": picture})
        name = os.path.basename(picture)
        self.answer(board, "W|1|2|0|new||0|veskwrite.tmp|Y|W|1|1|0|%s|1|%s|" % (name, picture))
        with open(picture, "rb") as f:
            content = f.read()
        with self.assertRaises(hb.Mismatch):
            board.uploaded([("veskwrite.tmp", b"other\r\n"), (name, content)])
        board.pending = ("write", [("veskwrite.tmp", b"b\r\n"), (name, content)], board.new_item())
        self.assertEqual(board.uploaded([("veskwrite.tmp", b"b\r\n"), (name, content)]),
                         [("data", "P", b"W|SUCCESS|written|\0")])
        self.assertEqual(board.items[0]["key"], 4)
        self.assertEqual(board.items[0]["cells"], ["new", "lumo01"])

    def test_mail_reply_continues_then_ends(self):
        board = self.board(12, {}, reply_body="thanks\r\n")
        self.assertEqual(self.answer(board, "REPLY|3|"), [("data", "K", b"REPLY|CONTINUE|\0")])
        self.assertEqual(board.uploaded([("veskwrite.tmp", b"thanks\r\n")]),
                         [("data", "P", b"REPLY|OK|written|\0")])


if __name__ == "__main__":
    unittest.main()
