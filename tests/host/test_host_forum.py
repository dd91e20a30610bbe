#!/usr/bin/env python3
"""test_host_forum.py: the host's side of the forums: the room list and a room by their own page
requests, picture lists, permissions and refusals, a write checked by title and its upload
reloading the room, deletes of rooms and opinions, votes, supporters and the multi-board kinds."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_boards  # noqa: E402
import host_forum  # noqa: E402


def fields(data):
    return data.split(b"\0")[0].split(b"|")


class ForumHostTest(unittest.TestCase):
    def forum(self, **extra):
        spec = {"rooms": {"count": 3}, "boards": {"2": {"count": 4}}, "images": {"2/4": ["a.jpg", "b.gif"]},
                "supporters": {"3": "kim lee"}, "kinds": {"2": "WORD"}, "refuse": {"REPLY": "closed"},
                "write": {"title": "mine", "body": "b\r\n"}}
        spec.update(extra)
        return host_forum.Forum(spec)

    def answer(self, forum, text):
        return forum.answer("U", text.encode("cp949") + b"\0")

    def test_rooms_and_a_room_by_their_page_requests(self):
        forum = self.forum()
        self.assertEqual(fields(self.answer(forum, "H|0|0|")[0][1])[0], b"H")
        rooms = self.answer(forum, "L|0 |0|0|C|")[0][1].split(b"\0")
        self.assertEqual([r.split(b"|")[0] for r in rooms[1:4]], [b"3", b"2", b"1"])
        room = self.answer(forum, "L|1 |2|0|C|")[0][1].split(b"\0")
        self.assertEqual([r.split(b"|")[0] for r in room[1:5]], [b"4", b"3", b"2", b"1"])
        self.assertIn(b"Body of 4", self.answer(forum, "RET|1|2|4|C|")[0][1])

    def test_pictures_permissions_and_refusals(self):
        forum = self.forum()
        self.assertEqual(self.answer(forum, "SEE|1|2|4|1|"), [("P", b"IMG|Y|2|a.jpg|b.gif|\0")])
        self.assertEqual(self.answer(forum, "SEE|1|2|3|1|"), [("P", b"IMG|N|\0")])
        filed = self.forum(image_files={"2/4": "/p/a.jpg"})
        self.assertEqual(self.answer(filed, "SEE|1|2|4|1|")[1:], [("N", ("stream", "/p/a.jpg"))])
        self.assertEqual(self.answer(forum, "PERM|1|2|4|DEL|"), [("P", b"PERM|DEL|OK|\0")])
        self.assertEqual(self.answer(forum, "PERM|1|2|4|REPLY|"), [("P", b"PERM|REPLY|NO|closed|\0")])

    def test_a_write_is_checked_and_its_upload_heads_the_room(self):
        forum = self.forum()
        with self.assertRaises(host_boards.Mismatch):
            self.answer(forum, "WRITE|1|2|other|ALL|veskwrite.tmp|N||")
        self.assertEqual(self.answer(forum, "WRITE|1|2|mine|ALL|veskwrite.tmp|N||"), [("P", b"WRITE|SUCCESS|\0")])
        with self.assertRaises(host_boards.Mismatch):
            forum.uploaded([("veskwrite.tmp", b"other\r\n")])
        self.answer(forum, "WRITE|1|2|mine|ALL|veskwrite.tmp|N||")
        self.assertEqual(forum.uploaded([("veskwrite.tmp", b"b\r\n")]), [("P", b"WRITE|SUCCESS|ok|\0")])
        self.assertEqual(forum.board(2).items[0]["key"], 5)

    def test_a_rooms_change_retitles_it(self):
        forum = self.forum()
        self.assertEqual(self.answer(forum, "CHG|0|0|2|New title|kim|20270101||"),
                         [("P", b"CHG|SUCCESS|done|\0")])
        self.assertEqual(forum.rooms.item(2)["cells"][0], "New title")

    def test_deletes_votes_supporters_and_kinds(self):
        forum = self.forum()
        self.answer(forum, "DEL|1|2|4-3|C|")
        self.assertEqual([item["key"] for item in forum.board(2).items], [2, 1])
        self.answer(forum, "DEL|0|3|0|C|")
        self.assertEqual([item["key"] for item in forum.rooms.items], [2, 1])
        self.assertEqual(self.answer(forum, "V|1|3|"), [("P", b"V|OK|\0")])
        self.assertEqual(self.answer(forum, "V|1|3|veskwrite.tmp|"), [("P", b"V|SUCCESS|\0")])
        self.assertEqual(self.answer(forum, "VDIR|1|3|"), [("P", b"VDIR|1|kim lee|\0")])
        self.assertEqual(self.answer(forum, "MULTIBBS|0|2|"), [("P", b"MULTIBBS|0|WORD|\0")])
        self.assertEqual(self.answer(forum, "SBBS|0|t|WORD|"), [("P", b"SBBS|SUCCESS|done|\0")])


if __name__ == "__main__":
    unittest.main()
