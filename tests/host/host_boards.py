"""host_boards.py: the host's side of a bulletin board, on the list model of host_lists.py, for the
board control's end-to-end tests. A board is given as JSON like a list (host_lists.py) with:

  {"kind": 12, "perm": ["Y", "JPG"], "rperm": ["Y"], "writer": "lumo01",
   "write": {"title": "...", "attached": true, "body": "text\\r\\n", "attachment": "/path/pic.jpg",
             "receiver": "ALL", "name": "...", "telephone": "...", "address": "...", "answer_key": "-1"},
   "reply_body": "text\\r\\n", "success_text": "...", "tips": {"1": "first tip"}, "until": "BOARDS_DONE"}

Besides the list requests it answers:

  PERM|                 'P' "PERM|" and the fields of "perm" (a grant with the attachment kinds, or
                        the categories of a question-and-answer board; "N" refuses)
  RPERM|                'P' "RPERM|" and the fields of "rperm"
  W|...|                checked field by field against "write" for the board's kind; 'P' "W|OK|",
                        then the upload the client starts under 'R' (the body file, and the attached
                        file when there is one, their bytes checked), then 'P' "W|SUCCESS|text|"
                        with the new item heading the list
  REPLY|key|            'K' "REPLY|CONTINUE|", the body's upload, then 'P' "REPLY|OK|text|"
  MAILLIST|JOIN| / DROP 'P' "SYS|OK|"
  NEXTTIP|n|            'K' "TIPDATA|Y|text|" with tip n
  SYS|area|cmd|board|.. an operator command: 'P' "SYS|cmd|" and the fields "sys" names for the
                        command (["SUCCESS"] when it names none)
  OK|board|key| / NO|.. a vote: with "agree" ({"names": [...], "values": [...]}) the agree list
                        'P' "OKAGREE|n|names...|values...|" (or "NOAGREE"); a vote that carries a
                        value, or any vote without "agree", 'P' "SYS|VOTE|SUCCESS|"

Every request is printed as "LISTREQ <letter> <text>", every checked upload as "UPLOADED <name>
<length>". A write or an upload that differs from the script fails the run. Python 3 standard
library only."""

import host_lists
from host_lists import Board, record, send_pieces


class Mismatch(Exception):
    pass


def file_name(path):
    return path.replace("\\", "/").rsplit("/", 1)[-1]


class BoardHost(Board):
    def __init__(self, spec):
        super().__init__(spec)
        self.kind = spec.get("kind", 12)
        self.perm = spec.get("perm", ["Y"])
        self.rperm = spec.get("rperm", ["Y"])
        self.writer = spec.get("writer", "lumo01")
        # Without "write" any write is taken (the preset session's board).
        self.write = spec.get("write")
        self.reply_body = spec.get("reply_body")
        self.success_text = spec.get("success_text", "written")
        self.tips = spec.get("tips", {})
        self.sys = spec.get("sys", {})
        self.agree = spec.get("agree")
        self.pending = None  # what the next upload under 'R' is for: (what, [expected files], item)

    def expect(self, fields, index, wanted, what):
        got = fields[index].decode("cp949") if index < len(fields) else None
        if got != wanted:
            raise Mismatch("write field %d (%s): expected %r, got %r" % (index, what, wanted, got))

    def check_write(self, fields):
        """The write record of the board's kind, field by field; the files its upload must carry
        (their contents None when the board takes any write)."""
        if self.write is None:
            attached = self.kind in (12, 13) and len(fields) > 8 and fields[8] == b"Y"
            self.written_title = fields[4 if self.kind in (12, 13) else 3].decode("cp949", "replace") \
                if len(fields) > 4 else ""
            names = ["veskwrite.tmp"] + ([file_name(fields[13].decode("cp949", "replace"))]
                                         if attached and len(fields) > 13 else [])
            return [(name, None) for name in names]
        spec = self.write
        title = spec.get("title", "")
        if self.kind in (12, 13):
            attached = spec.get("attached", False)
            for index, wanted, what in ((0, "W", "letter"), (1, "1", "kind"), (2, "2", "count"), (3, "0", "zero"),
                                        (4, title, "title"), (5, "", "empty"), (6, "0", "zero"),
                                        (7, "veskwrite.tmp", "body name"), (8, "Y" if attached else "N", "attached")):
                self.expect(fields, index, wanted, what)
            files = [("veskwrite.tmp", spec.get("body", "").encode("cp949"))]
            if attached:
                path = spec["attachment"]
                for index, wanted, what in ((9, "W", "letter"), (10, "1", "kind"), (11, "1", "count"),
                                            (12, "0", "zero"), (13, file_name(path), "attachment name"),
                                            (14, "1", "one"), (15, path, "attachment path")):
                    self.expect(fields, index, wanted, what)
                with open(path, "rb") as f:
                    files.append((file_name(path), f.read()))
            return files
        for index, wanted, what in ((0, "W", "letter"), (1, "2", "kind"), (2, "0", "zero"), (3, title, "title")):
            self.expect(fields, index, wanted, what)
        body = fields[4].decode("cp949") if len(fields) > 4 else ""
        if file_name(body) != "veskwrite.tmp":
            raise Mismatch("write body %r" % body)
        self.expect(fields, 5, "type", "type")
        if self.kind == 14:
            for index, key in ((6, "address"), (7, "name"), (8, "telephone")):
                self.expect(fields, index, spec.get(key, ""), key)
        elif self.kind == 15:
            self.expect(fields, 6, spec.get("receiver", "ALL"), "receiver")
        else:
            self.expect(fields, 6, spec.get("answer_key", "-1"), "answer key")
        return [("veskwrite.tmp", spec.get("body", "").encode("cp949"))]

    def new_item(self):
        key = max([item["key"] for item in self.items] + [0]) + 1
        title = (self.write or {}).get("title", getattr(self, "written_title", ""))
        return {"key": key, "cells": [title, self.writer], "header": [title], "body": [(self.write or {}).get("body", "")]}

    def board_answer(self, letter, data):
        """The answers to the board's own requests (a list of ("data", letter, bytes)), or None for
        a request of the list model."""
        text = data.rstrip(b"\0")
        fields = text.split(b"|")
        kind = fields[0]
        if kind == b"PERM":
            self.requests.append((letter, text.decode("cp949", "replace")))
            return [("data", "P", record(["PERM"] + self.perm))]
        if kind == b"RPERM":
            self.requests.append((letter, text.decode("cp949", "replace")))
            return [("data", "P", record(["RPERM"] + self.rperm))]
        if kind == b"W":
            self.requests.append((letter, text.decode("cp949", "replace")))
            files = self.check_write(fields)
            self.pending = ("write", files, self.new_item())
            return [("data", "P", record(["W", "OK"]))]
        if kind == b"REPLY" and len(fields) >= 2:
            self.requests.append((letter, text.decode("cp949", "replace")))
            expected = None if self.reply_body is None else self.reply_body.encode("cp949")
            self.pending = ("reply", [("veskwrite.tmp", expected)], None)
            return [("data", "K", record(["REPLY", "CONTINUE"]))]
        if kind == b"MAILLIST":
            self.requests.append((letter, text.decode("cp949", "replace")))
            return [("data", "P", record(["SYS", "OK"]))]
        if kind == b"SYS" and len(fields) >= 3:
            self.requests.append((letter, text.decode("cp949", "replace")))
            command = fields[2].decode("latin-1")
            return [("data", "P", record(["SYS", command] + self.sys.get(command, ["SUCCESS"])))]
        if kind in (b"OK", b"NO") and len(fields) >= 3:
            self.requests.append((letter, text.decode("cp949", "replace")))
            valued = len(fields) >= 4 and fields[3] != b""
            if self.agree is None or valued:
                return [("data", "P", record(["SYS", "VOTE", "SUCCESS"]))]
            names, values = self.agree["names"], self.agree["values"]
            word = "OKAGREE" if kind == b"OK" else "NOAGREE"
            return [("data", "P", record([word, len(names)] + names + values))]
        if kind == b"NEXTTIP" and len(fields) >= 2:
            self.requests.append((letter, text.decode("cp949", "replace")))
            tip = self.tips.get(fields[1].decode("latin-1"), "")
            return [("data", "K", record(["TIPDATA", "Y", tip]))]
        return None

    def uploaded(self, files):
        """After the upload: the answer that ends the write or the reply."""
        what, wanted, item = self.pending
        self.pending = None
        if [name for name, _ in files] != [name for name, _ in wanted]:
            raise Mismatch("uploaded %r, expected %r" % ([n for n, _ in files], [n for n, _ in wanted]))
        for (name, data), (_, expected) in zip(files, wanted):
            if expected is not None and data != expected:
                raise Mismatch("upload %s differs: %r, expected %r" % (name, data[:80], expected[:80]))
        if what == "write":
            self.items.insert(0, item)
            return [("data", "P", record(["W", "SUCCESS", self.success_text]))]
        return [("data", "P", record(["REPLY", "OK", self.success_text]))]


def receive_uploads(session, host, count):
    """The files of an upload the client started under 'R', each step acknowledged as the driver
    expects (resume position 0): (name, bytes) of each."""
    files = []
    for _ in range(count):
        host.check(session.expect_frame(True), {"type": "E", "sub": "C"})
        host.ack(session)
        header = session.expect_frame(False)
        host.check(header, {"letter": "M", "sub": "G"})
        fields = header.payload.rstrip(b"\0").decode("latin-1").split(" ")
        if len(fields) != 7:
            raise host.Failure("unexpected upload header %r" % header.payload)
        host.ack(session)
        host.check(session.expect_frame(True), {"type": "I", "four": "C***", "sub": "A"})
        host.ack(session, (0).to_bytes(4, "big"))
        host.check(session.expect_frame(True), {"type": "F", "four_hex": "00000000", "sub": "C"})
        host.ack(session)
        data = bytearray()
        while True:
            block = session.expect_frame(False)
            host.check(block, {"letter": "M"})
            data += block.payload
            if block.sub == ord("G"):
                host.ack(session)
                break
        host.check(session.expect_frame(True), {"type": "I", "four": "D***", "sub": "A"})
        host.ack(session)
        if len(data) != int(fields[1]):
            raise host.Failure("upload %s: %d bytes of %s" % (fields[0], len(data), fields[1]))
        print("UPLOADED %s %d" % (fields[0], len(data)), flush=True)
        files.append((fields[0], bytes(data)))
    host.check(session.expect_frame(True), {"type": "I", "four": "E***", "sub": "A"})
    host.ack(session)
    return files


def answer(session, host, board, letter, data):
    """Sends the board's answer to one request; False when the request was not the board's."""
    try:
        if letter == "R":
            if board.pending is None:
                raise host.Failure("an upload nobody asked for")
            files = receive_uploads(session, host, len(board.pending[1]))
            answers = board.uploaded(files)
        else:
            answers = board.board_answer(letter, data)
            if answers is None:
                answers = board.answer(letter, data)
    except Mismatch as wrong:
        raise host.Failure(str(wrong))
    for kind, *rest in answers:
        if kind == "file":
            # ("file", path) goes under 'M' by its name; ("file", path, letter, name) as given.
            path = rest[0]
            letter, name = rest[1:3] if len(rest) >= 3 else ("M", file_name(path))
            host.send_file(session, {"letter": letter, "name": name, "path": path})
        elif kind == "stream":
            host_lists.send_stream(session, host, *rest)
        else:
            send_pieces(session, host, rest[0], board.split(rest[1]))
    return True


def serve_boards(session, spec, host):
    """The script step {"serve_boards": {board...}}: answers the client's list and board requests
    until the client sends the move command named by "until" (host_lists.serve_until). `host` is
    test_host.py."""
    board = BoardHost(spec)
    host_lists.serve_until(session, host, spec.get("until", "BOARDS_DONE"),
                           lambda letter, data: answer(session, host, board, letter, data))


# The board behind the preset session's "BBS.LST" item: a general board of 45 items that takes any
# write with a picture, video or sound file, and any mail reply.
PRESET_BOARD = {"board": 1, "count": 45, "kind": 12, "perm": ["Y", "JPG", "VIV", "RA"], "rperm": ["Y"],
                "success_text": "글이 등록되었습니다.", "tips": {"1": "오늘의 팁"}}
