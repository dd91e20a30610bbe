#!/usr/bin/env python3
"""test_host_mailread.py: the reading side of the mailbox model answered without a line: the
password answers with and without "YES", RET of kind 1, letters in several 'O' frames, the
attachment list with its hidden R0W4 names, DOWN and DTOBAG positions, inline pictures, and an
internet letter's MIMEINFO and whole message."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_mailread as hmr  # noqa: E402


class Mail:
    def __init__(self, letters):
        self.box = 1
        self.boxes = {1: letters}


class Helpers:
    def __init__(self):
        self.sent = []

    def send_file(self, session, step):
        self.sent.append(("file", step["name"], step["path"]))


class ReadingTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.pic = os.path.join(self.folder.name, "pic.gif")
        self.doc = os.path.join(self.folder.name, "doc.zip")
        self.eml = os.path.join(self.folder.name, "whole.eml")
        for path in (self.pic, self.doc, self.eml):
            with open(path, "wb") as f:
                f.write(b"x")
        self.mail = Mail([
            {"number": 9, "text": "a\nb\nc\nd\ne\n", "frames": 2, "password": "pw"},
            {"number": 8, "text": "secret\n", "ret": "N"},
            {"number": 7, "kind": "HTM", "inline": [self.pic], "attachments": [self.doc]},
            {"number": 6, "kind": "HTM", "mime": self.eml, "mime_attachments": ["data.bin(1KB)"]},
        ])
        self.helpers = Helpers()

    def tearDown(self):
        self.folder.cleanup()

    def serve(self, text):
        sent = []

        def frames(session, mail, letter, data, pieces, helpers):
            sent.append((letter, data, pieces))

        def record(session, mail, letter, data, helpers):
            sent.append((letter, data))

        handled = hmr.handle(None, self.mail, "U", text, self.helpers, frames, record)
        return handled, sent

    def test_password_answers(self):
        self.assertEqual(self.serve("PASSWORD|1|9|")[1], [("P", b"PASSWORD|1|9|YES|pw|\0")])
        self.assertEqual(self.serve("PASSWORD|1|8|")[1], [("P", b"PASSWORD|1|8|NO||\0")])

    def test_letters_and_ret_of_kind_1(self):
        self.assertEqual(self.serve("RET|1|9|")[1], [("O", b"a\nb\nc\nd\ne\n", 2)])
        self.assertEqual(self.serve("RET|1|8|")[1], [("K", b"RET|1|8|N|\0")])
        self.assertEqual(self.serve("RET|1|8:N|")[1], [("O", b"secret\n", 3)])
        self.assertEqual(self.serve("RET|1|99|"), (True, []))

    def test_attachment_list_and_downloads(self):
        self.assertEqual(self.serve("ATTLIST|1|7|")[1], [("P", b"ATTLIST|1|7|2|R0W4pic.gif|doc.zip|\0")])
        self.assertEqual(self.serve("ATTLIST|1|9|")[1], [("P", b"ATTLIST|1|9|0|no files|\0")])
        self.serve("DTOBAG|1|7|2|")
        self.assertEqual(self.helpers.sent, [("file", "doc.zip", self.doc)])
        self.helpers.sent.clear()
        self.serve("DOWN|1|7|2|")
        self.assertEqual(self.helpers.sent, [("file", "R0W4pic.gif", self.pic)], "inline pictures first")

    def test_internet_letter(self):
        [(letter, data)] = self.serve("MIMEINFO|1|6|")[1]
        self.assertEqual((letter, data), ("P", b"MIMEINFO|HTML|2|whole.eml(1KB)|data.bin(1KB)|\0"))
        self.serve("DOWN|1|6|")
        self.assertEqual(self.helpers.sent, [("file", "EMAIL6.MIM", self.eml)])

    def test_a_message_made_with_the_email_package(self):
        page = os.path.join(self.folder.name, "p.png")
        with open(page, "wb") as f:
            f.write(b"\x89PNG")
        self.mail.boxes[1].append({"number": 5, "kind": "HTM", "mime_parts": {
            "html": "<p>hi</p><img src='cid:pic1'>", "picture": page, "attachment": self.doc}})
        [(letter, data)] = self.serve("MIMEINFO|1|5|")[1]
        self.assertTrue(data.startswith(b"MIMEINFO|HTML|2|"))
        self.assertIn(b"|doc.zip(1KB)|", data)
        path = self.mail.boxes[1][-1]["mime"]
        with open(path, "rb") as f:
            text = f.read()
        os.unlink(path)
        self.assertIn(b"multipart/mixed", text)
        self.assertIn(b"Content-ID: <pic1>", text)
        self.assertIn(b'filename="doc.zip"', text)

    def test_other_requests_are_not_reading(self):
        self.assertEqual(self.serve("H|1|1|"), (False, []))


if __name__ == "__main__":
    unittest.main()
