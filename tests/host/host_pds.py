"""host_pds.py: the host's side of a file room and of the start page's board, on the board model of
host_boards.py, for their end-to-end tests. A file room is given as JSON like a board with:

  {"boards": [[3, "Games room"], [4, "Tools"]],
   "register": {"title": "...", "keyword": "...", "body": "text\\r\\n", "data": "/path/file.zip"},
   "listings": {"30": ["preamble line", "x x ---- x", "x x ---- x", "1 A.TXT 10 50% 5 98-01-02",
                       "- ---- ---", "1 files 10 50% 5"]},
   "sdown": "SDOWN|3|30|1,3|", "sdown_file": "/path/part.zip",
   "ftp": ["TOFTP|3|29|????????.EXE|1|"],     (shell patterns: the name a clock makes)
   "change": {"record": "SYS|PDS|CHG|3|30|title|keyword|file|Y|", "body": "text\\r\\n"},
   "until": "PDS_DONE"}

Besides the board's requests (host_boards.py: PERM, NEXTTIP, the list model) it answers:

  H|0|0| and L|0|...|        the board selector's header and its rows ("  3 Games room"), letter 'L'
  W|b|0|...|W|b|1|...|       the register pair, checked field by field against "register"; 'P'
                             "W|OK|", then the two-file upload under 'R' (the description and the
                             data file, their bytes checked), then 'P' "W|SUCCESS|text|"
  V|b|key|                   the archive listing of "listings" for the key, one line per record,
                             then the end byte (letter 'P')
  SDOWN|...|                 checked against "sdown"; "sdown_file" is sent under 'M'
  TOFTP|...|                 checked against the next of "ftp"; 'P' "SYS|TOFTP|SUCCESS|"
  SYS|PDS|CHG|...|           checked against "change"; with "Y" the description's upload under 'R'
                             (its bytes checked) comes first; then 'P' "SYS|CHG|SUCCESS|"

Requests print as host_boards.py prints them. Python 3 standard library only."""

import fnmatch

import host_boards
import host_session as hs
import host_lists
from host_boards import Mismatch, file_name
from host_lists import END_BYTE, record


class PdsHost(host_boards.BoardHost):
    def __init__(self, spec):
        super().__init__(spec)
        self.boards = spec.get("boards", [])
        self.register = spec.get("register")
        self.listings = spec.get("listings", {})
        self.sdown = spec.get("sdown")
        self.sdown_file = spec.get("sdown_file")
        self.ftp = list(spec.get("ftp", []))
        self.change = spec.get("change")

    def check_register(self, fields):
        spec = self.register or {}
        data = spec.get("data", "")
        name = file_name(data)
        binary = "0" if name.upper().endswith(".TXT") else "1"
        number = str(self.number)
        wanted = ["W", number, "0", spec.get("title", ""), spec.get("keyword", ""), "0", "veskwrite.tmp",
                  "W", number, "1", "0", name, binary, name]
        for index, value in enumerate(wanted):
            self.expect(fields, index, value, "register")
        with open(data, "rb") as f:
            return [("veskwrite.tmp", spec.get("body", "").encode("cp949")), (name, f.read())]

    def selector(self, fields):
        page = record([b"L", fields[1], fields[2], fields[3], fields[4]])
        rows = b"".join(host_lists.cp949("%4d  %s" % (number, title)) + b"\0" for number, title in self.boards)
        return page + rows + END_BYTE

    def board_answer(self, letter, data):
        text = data.rstrip(b"\0")
        fields = text.split(b"|")
        kind = fields[0]
        shown = text.decode("cp949", "replace")
        if kind == b"H" and fields[1:3] == [b"0", b"0"]:
            self.requests.append((letter, shown))
            return [("data", "L", record(["H", 1, 0, 0, 0, self.level, 0]) + record(self.numbers)
                     + record([0, 40]) + record(["번호", "자료실"]))]
        if kind == b"L" and len(fields) >= 5 and fields[1] == b"0":
            self.requests.append((letter, shown))
            return [("data", "L", self.selector(fields))]
        if kind == b"W" and self.register is not None:
            self.requests.append((letter, shown))
            files = self.check_register(fields)
            item = {"key": max([i["key"] for i in self.items] + [0]) + 1,
                    "cells": ["ZIP", self.register.get("title", "")], "header": [], "body": []}
            self.pending = ("write", files, item)
            return [("data", "P", record(["W", "OK"]))]
        if kind == b"V" and len(fields) >= 3:
            self.requests.append((letter, shown))
            lines = self.listings.get(fields[2].decode("latin-1"), [])
            return [("data", "P", b"".join(host_lists.cp949(line) + b"\0" for line in lines) + END_BYTE)]
        if kind == b"SDOWN":
            self.requests.append((letter, shown))
            if shown != self.sdown:
                raise Mismatch("partial download %r, expected %r" % (shown, self.sdown))
            return [("file", self.sdown_file)]
        if kind == b"TOFTP":
            self.requests.append((letter, shown))
            wanted = self.ftp.pop(0) if self.ftp else None
            if wanted is None or not fnmatch.fnmatchcase(shown, wanted):
                raise Mismatch("FTP copy %r, expected %r" % (shown, wanted))
            return [("data", "P", record(["SYS", "TOFTP", "SUCCESS"]))]
        if kind == b"SYS" and len(fields) > 2 and fields[2] == b"CHG":
            self.requests.append((letter, shown))
            spec = self.change or {}
            if shown != spec.get("record"):
                raise Mismatch("change %r, expected %r" % (shown, spec.get("record")))
            if fields[-2] == b"Y":
                self.pending = ("change", [("veskwrite.tmp", spec.get("body", "").encode("cp949"))], None)
                return []
            return [("data", "P", record(["SYS", "CHG", "SUCCESS"]))]
        return super().board_answer(letter, data)

    def uploaded(self, files):
        if self.pending is not None and self.pending[0] == "change":
            wanted = self.pending[1]
            self.pending = None
            if files != wanted:
                raise Mismatch("change upload %r, expected %r" % (files, wanted))
            return [("data", "P", record(["SYS", "CHG", "SUCCESS"]))]
        return super().uploaded(files)


def serve_pds(session, spec, host):
    """The script step {"serve_pds": {room...}}: answers the file room's (or the start page's) requests
    until the client sends the move command named by "until" (host_lists.serve_until). `host` is
    test_host.py."""
    room = PdsHost(spec)

    def answer(letter, data):
        if letter == "G":
            # A Go name from the page: this host has no page of that name.
            host.send_record(session, "K", hs.record(["GOLIST", "0"]))
            return
        host_boards.answer(session, host, room, letter, data)

    host_lists.serve_until(session, host, spec.get("until", "PDS_DONE"), answer,
                           with_menu=spec.get("with_menu", False))
