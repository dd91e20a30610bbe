"""host_forum.py: the host's side of the forums (discussion rooms) and the multi-board, on the list
model of host_lists.py, for the forum controls' end-to-end tests. A forum is given as JSON:

  {"rooms": {board...}, "boards": {"8": {board...}, "1": {board...}},
   "images": {"8/40": ["a.jpg", "b.jpg"]}, "image_files": {"8/40": "/path/a.jpg"}, "purposes": {"8": "text"}, "supporters": {"5": "kim lee"},
   "write": {"title": "...", "body": "text\\r\\n"}, "refuse": {"DEL": "text"},
   "kinds": {"3": "WORD"}, "until": "FORUM_DONE"}

"rooms" is the room list (board 0) and each entry of "boards" a room's opinions (or a board of the
multi-board, or the waiting list as board 1), each a board of host_lists.py. Requests (letter 'U')
and their answers:

  H|0|0| / H|1|n|               the header of the room list / of room n (letter 'L')
  L|mode word|n|start|C|        a page of the room list (n 0) or of room n (letter 'L')
  RET|1|n|keys|C|               the opinions' texts (letter 'O')
  SEE|1|n|key|1|                'P' "IMG|Y|count|names|" from "images" ("IMG|N|" without), then
                                the picture file "image_files" names for the opinion ("8/40") under 'N'
  CHG|0|n|key|title|...         a room's change: its title in the room list becomes the new one
  PERM|m|n|keys|op|             'P' "PERM|op|OK|", or "PERM|op|NO|text|" for an operation in "refuse"
  WRITE|1|n|title|to|file|Y/N|f| checked against "write"; 'P' "WRITE|SUCCESS|", the upload (bytes
                                checked), then 'P' "WRITE|SUCCESS|text|" with the new opinion first
  S|0|title|file| / V|1|key|file| the same for an application / a supporting opinion
  V|1|key|                      'P' "V|OK|" (the host wants the opinion)
  VDIR|1|key|                   'P' "VDIR|1|names|" from "supporters"
  OBJ|...|                      the purpose from "purposes" by room or key (letter 'O')
  DEL|...                       the keys are deleted: 'P' "DEL|SUCCESS|"
  SYSOP|1| / USER|n|            'P' "SYSOP|SUCCESS|" / "USER|SUCCESS|"
  SEQ/BAT/MV/CHG/REG/SBBS       'P' "<word>|SUCCESS|done|"
  MULTIBBS|0|n|                 'P' "MULTIBBS|0|kind|" from "kinds"

Every request is printed as "LISTREQ <letter> <text>", every checked upload as "UPLOADED <name>
<length>". Python 3 standard library only."""

import host_boards
import host_lists
from host_lists import Board, record, send_pieces


class Forum:
    def __init__(self, spec):
        self.rooms = Board(dict(spec.get("rooms", {}), board=0))
        self.boards = {int(n): Board(dict(b, board=int(n))) for n, b in spec.get("boards", {}).items()}
        self.images = spec.get("images", {})
        self.image_files = spec.get("image_files", {})
        self.purposes = spec.get("purposes", {})
        self.supporters = spec.get("supporters", {})
        self.write = spec.get("write")
        self.refuse = spec.get("refuse", {})
        self.kinds = spec.get("kinds", {})
        self.success_text = spec.get("success_text", "ok")
        self.pending = None  # (keyword, [(name, expected bytes)], board, item)

    def board(self, number):
        return self.rooms if number == 0 else self.boards.setdefault(number, Board({"board": number, "count": 0}))

    def list_page(self, fields):
        """The forum's page request in the list model's field order."""
        board = self.board(int(fields[2]))
        return board.rows([b"L", fields[2], fields[1], fields[3], str(board.page).encode()])

    def texts(self, number, keys):
        board = self.board(number)
        items = [board.item(key) for key in host_lists.parse_keys(keys)]
        return b"".join(board.text(item) for item in items if item)

    def expect_write(self, title):
        """The files a write's upload must carry; a title other than the script's (None: not
        checked) fails the run."""
        wanted = self.write or {}
        if title is not None and "title" in wanted and title != wanted["title"]:
            raise host_boards.Mismatch("write title: expected %r, got %r" % (wanted["title"], title))
        body = wanted.get("body")
        return [("veskwrite.tmp", None if body is None else body.encode("cp949"))]

    def answer(self, letter, data):
        text = data.rstrip(b"\0")
        fields = text.split(b"|")
        word = fields[0].upper()
        number = lambda i: int(fields[i]) if len(fields) > i and fields[i].isdigit() else 0  # noqa: E731
        if word == b"H" and len(fields) >= 3:
            return [("L", self.board(0 if fields[1] == b"0" else number(2)).header())]
        if word == b"L" and len(fields) >= 5:
            return [("L", self.list_page(fields))]
        if word == b"RET" and len(fields) >= 4:
            return [("O", self.texts(number(2), fields[3].decode("latin-1")))]
        if word == b"SEE" and len(fields) >= 4:
            opinion = "%d/%s" % (number(2), fields[3].decode("latin-1"))
            names = self.images.get(opinion)
            if not names:
                return [("P", record(["IMG", "N"]))]
            picture = [("N", ("stream", self.image_files[opinion]))] if opinion in self.image_files else []
            return [("P", record(["IMG", "Y", len(names)] + names))] + picture
        if word == b"PERM" and len(fields) >= 5:
            operation = fields[4].decode("latin-1")
            if operation in self.refuse:
                return [("P", record(["PERM", operation, "NO", self.refuse[operation]]))]
            return [("P", record(["PERM", operation, "OK"]))]
        if word == b"WRITE" and len(fields) >= 8:
            title = fields[3].decode("cp949")
            files = self.expect_write(title)
            if fields[6] == b"Y":
                files.append((host_boards.file_name(fields[7].decode("cp949")), None))
            self.pending = ("WRITE", files, number(2), title)
            return [("P", record(["WRITE", "SUCCESS"]))]
        if word in (b"S", b"V") and len(fields) >= 5:
            title = fields[2].decode("cp949") if word == b"S" else None
            self.pending = (word.decode(), self.expect_write(title), None, None)
            return [("P", record([word.decode(), "SUCCESS"]))]
        if word == b"V" and len(fields) >= 3:
            return [("P", record(["V", "OK"]))]
        if word == b"VDIR" and len(fields) >= 3:
            return [("P", record(["VDIR", 1, self.supporters.get(fields[2].decode("latin-1"), "")]))]
        if word == b"OBJ":
            room = next((f.decode("latin-1") for f in fields[2:4] if f not in (b"0", b"")), "")
            return [("O", host_lists.cp949(self.purposes.get(room, "")) + b"\r\n\0")]
        if word == b"DEL" and len(fields) >= 4:
            board, keys = (self.rooms, fields[2]) if fields[1] == b"0" else (self.board(number(2)), fields[3])
            gone = set(host_lists.parse_keys(keys.decode("latin-1")))
            board.items = [item for item in board.items if item["key"] not in gone]
            return [("P", record(["DEL", "SUCCESS"]))]
        if word in (b"SYSOP", b"USER"):
            return [("P", record([word.decode(), "SUCCESS"]))]
        if word == b"CHG" and fields[1:2] == [b"0"] and len(fields) >= 5:
            # A room's new title shows in the room list.
            room = self.rooms.item(int(fields[3])) if fields[3].isdigit() else None
            if room:
                room["cells"][0] = fields[4].decode("cp949")
        if word in (b"SEQ", b"BAT", b"MV", b"CHG", b"REG", b"SBBS"):
            return [("P", record([word.decode(), "SUCCESS", "done"]))]
        if word == b"MULTIBBS" and len(fields) >= 3:
            return [("P", record(["MULTIBBS", 0, self.kinds.get(fields[2].decode("latin-1"), "OPEN")]))]
        return []

    def uploaded(self, files):
        word, wanted, number, title = self.pending
        self.pending = None
        if [name for name, _ in files] != [name for name, _ in wanted]:
            raise host_boards.Mismatch("uploaded %r, expected %r" % ([n for n, _ in files], [n for n, _ in wanted]))
        for (name, data), (_, expected) in zip(files, wanted):
            if expected is not None and data != expected:
                raise host_boards.Mismatch("upload %s differs: %r, expected %r" % (name, data[:80], expected[:80]))
        if word == "WRITE":
            board = self.board(number)
            key = max([item["key"] for item in board.items] + [0]) + 1
            board.items.insert(0, {"key": key, "cells": [title, "lumo01"], "header": [title], "body": []})
        return [("P", record([word, "SUCCESS", self.success_text]))]


def send_answers(session, host, answers):
    """The answers of Forum.answer: records, and picture files streamed under their letter."""
    for letter, payload in answers:
        if isinstance(payload, tuple):
            host_lists.send_stream(session, host, letter, payload[1], 0)
        else:
            send_pieces(session, host, letter, [payload])


def serve_forum(session, spec, host):
    """The script step {"serve_forum": {forum...}}: answers the forum's requests until the client
    sends the move command named by "until"; any other move command opens its page ('6')."""
    forum = Forum(spec)
    until = host_lists.cp949(spec.get("until", "FORUM_DONE")) + b"\0"
    while True:
        letter, data = host.take_any_request(session)
        print("LISTREQ %s %s" % (letter, data.rstrip(b"\0").decode("cp949", "replace")), flush=True)
        if letter == "N":
            if data == until:
                return
            host.send_control(session, "D", b"H***", "A")
            host.check(host.expect_ack(session), {})
            continue
        try:
            if letter == "R":
                if forum.pending is None:
                    raise host.Failure("an upload nobody asked for")
                answers = forum.uploaded(host_boards.receive_uploads(session, host, len(forum.pending[1])))
            else:
                answers = forum.answer(letter, data)
        except host_boards.Mismatch as wrong:
            raise host.Failure(str(wrong))
        send_answers(session, host, answers)
