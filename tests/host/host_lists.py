"""host_lists.py: the host's side of the list protocol, written from its wire format, for the list
controls' end-to-end tests. A board is given as JSON:

  {"board": 1, "level": 2, "mailing": false, "numbers": [12, 30],
   "widths": [5, 30, 8], "titles": ["번호", "제목", "등록자"],
   "items": [{"key": 30, "cells": ["first title", "lumo01"],
              "header": ["title line"], "body": ["line one", "line two"], "file": "/path/a.zip",
              "pictures": [{"path": "/path/p1.jpg", "size": "100 80"}, ...],
              "media": "/path/clip.viv"}],
   "count": 45, "pieces": [40, 200], "page": 30, "fail_text": "nothing found"}

Items are numbered newest first (the highest key first); "count" makes items count..1 with
generated cells and texts where "items" is not given. Requests are answered by their record:

  H|board|mode|                  the header: "H" with seven fields, a number record, the widths,
                                 the titles (letter 'L')
  L|board|mode word|start|size|  a page: the page record "L|...", up to size rows whose key is below
                                 or at start (0: the newest), then the end byte 4 (letter 'L');
                                 a search that finds nothing "SEARCH|FAIL|text|", a search paged
                                 past its last row "SEARCH|END|"
  RET|IMG|mode|key|              the item's text: header lines, the marker "&#/~$};&", the body,
                                 lines ending in CR LF (letter 'O'); for an item with pictures first
                                 its information "Y|n|sizes|" (letter 'P'), the text following the
                                 client's confirmation
  RET|OK|1|key|                  the confirmed item's text ('O')
                                 (an item's "media" clip is streamed under 'o' before its text)
  RET|NEXT|key|n|                picture n of the item (numbered from 1) as a stream file under 'N'
                                 ("???" names it temporary), its blocks "pause" seconds apart
  RET|board|keys|                the texts of a key list ("15-13,10"), one after the other ('O')
  D|board|keys|                  the items are deleted: "D|1|" (letter 'K')
  DOWN|board|keys| / DTOBAG|...  the first item's file, sent as a download under 'M'

Each answer goes out in pieces of the sizes "pieces" names in turn (the whole answer when none),
every piece but the last with sub-code 'E'. The session side (frames, acknowledgements, files) is
test_host.py's; this module only decides what to answer. Python 3 standard library only.

With "with_menu": true the session's menu stays served as well: every move command also gets the
service's start ('7', session control 'D' "IA**") after its hint, as the navigator waits for it,
and Go names ('G'), menu pages ('C') and component requests ('q') are answered as the menu of an
earlier "serve_menu" step does (host_menu.py), so that the member can Go elsewhere from the board."""

MARKER = b"&#/~$};&"
END_BYTE = b"\x04\0"


def cp949(text):
    return text.encode("cp949")


def record(fields):
    """Fields each followed by "|", then the zero."""
    return b"".join((f if isinstance(f, bytes) else cp949(str(f))) + b"|" for f in fields) + b"\0"


def parse_keys(text):
    """The keys a key list names: "15-13,10" -> [15, 14, 13, 10]."""
    keys = []
    for part in text.split(","):
        if "-" in part:
            first, last = (int(x) for x in part.split("-", 1))
            step = -1 if last < first else 1
            keys.extend(range(first, last + step, step))
        elif part:
            keys.append(int(part))
    return keys


class Board:
    def __init__(self, spec):
        self.number = spec.get("board", 1)
        self.level = spec.get("level", 2)
        self.mailing = spec.get("mailing", False)
        self.numbers = spec.get("numbers", [12, 30])
        self.widths = spec.get("widths", [5, 30, 8])
        self.titles = spec.get("titles", ["번호", "제목", "등록자"])
        self.page = spec.get("page", 30)
        self.pieces = list(spec.get("pieces", []))
        self.fail_text = spec.get("fail_text")
        self.pause = spec.get("pause", 0)
        if "items" in spec:
            self.items = [dict(item) for item in spec["items"]]
        else:
            self.items = [{"key": key, "cells": ["Title %d" % key, "lumo%02d" % (key % 7)],
                           "header": ["Title %d" % key], "body": ["Body of %d" % key]}
                          for key in range(spec.get("count", 0), 0, -1)]
        self.items.sort(key=lambda item: -item["key"])
        self.requests = []  # every request record, as text

    def item(self, key):
        for item in self.items:
            if item["key"] == key:
                return item
        return None

    def header(self):
        return (record(["H", -1 if self.mailing else 1, 0, 0, 0, self.level, 0]) + record(self.numbers)
                + record(self.widths) + record(self.titles))

    def row(self, item):
        return record([item["key"]] + item["cells"])

    def matches(self, item, mode, word):
        if mode == 1:
            return True
        cells = [cp949(cell) for cell in item["cells"]]
        if mode == 2:
            return cp949(word) in cells[0]
        return any(cp949(word.upper()) in cell.upper() for cell in cells)

    def rows(self, fields):
        mode_word = fields[2].decode("cp949")
        mode_text, _, word = mode_word.partition(" ")
        mode = int(mode_text)
        start = int(fields[3])
        size = min(int(fields[4]), self.page)
        found = [item for item in self.items if self.matches(item, mode, word)]
        if mode != 1 and not found:
            return record(["SEARCH", "FAIL"] + ([self.fail_text] if self.fail_text else []))
        shown = [item for item in found if start == 0 or item["key"] <= start][:size]
        if mode != 1 and start != 0 and not shown:
            return record(["SEARCH", "END"])
        page = record([b"L", fields[1], fields[2], fields[3], fields[4]])
        return page + b"".join(self.row(item) for item in shown) + END_BYTE

    def text(self, item):
        lines = [cp949(line) for line in item.get("header", [])] + [MARKER]
        lines += [cp949(line) for line in item.get("body", [])]
        return b"".join(line + b"\r\n" for line in lines)

    def media(self, item):
        """An item's video clip goes before its text, streamed under 'o'."""
        return [("stream", "o", item["media"], 0)] if item and item.get("media") else []

    def answer(self, letter, data):
        """What the host sends for the request record `data` under `letter`: a list of
        ("data", letter, bytes) and ("file", path) answers; empty for requests it ignores."""
        text = data.rstrip(b"\0")
        self.requests.append((letter, text.decode("cp949", "replace")))
        fields = text.split(b"|")
        kind = fields[0]
        if kind == b"H" and len(fields) >= 3:
            return [("data", "L", self.header())]
        if kind == b"L" and len(fields) >= 5:
            return [("data", "L", self.rows(fields))]
        if kind == b"RET" and len(fields) >= 4 and fields[1] == b"IMG":
            item = self.item(int(fields[3]))
            if item and item.get("pictures"):
                sizes = [picture.get("size", "") for picture in item["pictures"]]
                return [("data", "P", record(["Y", len(sizes)] + sizes))]
            return self.media(item) + [("data", "O", self.text(item))] if item else []
        if kind == b"RET" and len(fields) >= 4 and fields[1] == b"OK":
            item = self.item(int(fields[3]))
            return self.media(item) + [("data", "O", self.text(item))] if item else []
        if kind == b"RET" and len(fields) >= 4 and fields[1] == b"NEXT":
            item = self.item(int(fields[2]))
            number = int(fields[3])
            pictures = item.get("pictures", []) if item else []
            if not 1 <= number <= len(pictures):
                return []
            return [("stream", "N", pictures[number - 1]["path"], self.pause)]
        if kind == b"RET" and len(fields) >= 3:
            items = [self.item(key) for key in parse_keys(fields[2].decode("latin-1"))]
            return [("data", "O", b"".join(self.text(item) for item in items if item))]
        if kind == b"D" and len(fields) >= 3:
            gone = set(parse_keys(fields[2].decode("latin-1")))
            self.items = [item for item in self.items if item["key"] not in gone]
            return [("data", "K", record(["D", 1]))]
        if kind in (b"DOWN", b"DTOBAG") and len(fields) >= 3:
            keys = parse_keys(fields[2].decode("latin-1"))
            item = self.item(keys[0]) if keys else None
            return [("file", item["file"])] if item and "file" in item else []
        return []

    def split(self, data):
        """The answer in pieces of the sizes the board names in turn; the rest in one last piece."""
        pieces = []
        at = 0
        for size in self.pieces:
            if at + size >= len(data):
                break
            pieces.append(data[at:at + size])
            at += size
        pieces.append(data[at:])
        return pieces


def send_pieces(session, host, letter, pieces):
    """Service data under letter: control 'E' naming it, then the pieces, all but the last with
    sub-code 'E' (more follows), the last with 'G'."""
    host.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    host.check(host.expect_ack(session), {"four": letter + "***"})
    for index, piece in enumerate(pieces):
        sub = "G" if index + 1 == len(pieces) else "E"
        session.send(host.hf.data_frame(session.conn_type, ord(letter), piece, ord(sub)))
    host.expect_ack(session)


def send_stream(session, host, letter, path, pause):
    """A file the driver announces while it grows (an item's picture), under letter with a "???"
    name, its blocks pause seconds apart."""
    name = path.replace("\\", "/").rsplit("/", 1)[-1]
    host.send_file(session, {"letter": letter, "name": "???" + name, "path": path, "pause": pause})


def serve_until(session, host, until, answer, opened=None, with_menu=False):
    """Answers the client's requests with answer(letter, data) until the client sends the move
    command `until`; any other move command opens its page with the hint ('6') and, `with_menu`, the
    start ('7'), then calls opened() when given; `with_menu`, Go names, menu pages and component
    requests are answered from the session's menu. Every request is printed as "LISTREQ <letter> <text>"."""
    until = cp949(until) + b"\0"
    while True:
        letter, data = host.take_any_request(session)
        print("LISTREQ %s %s" % (letter, data.rstrip(b"\0").decode("cp949", "replace")), flush=True)
        if letter == "N":
            if data == until:
                return
            # A move to a page: the page is open (the session's hint, letter '6').
            host.send_control(session, "D", b"H***", "A")
            host.check(host.expect_ack(session), {})
            if with_menu:
                host.send_control(session, "D", b"IA**", "A")
                host.check(host.expect_ack(session), {})
            if opened is not None:
                opened()
            continue
        if with_menu and letter in ("G", "C", "q") and hasattr(session, "menu"):
            import host_menu  # it imports this module through the preset lists

            host_menu.answer(host, session, session.menu, letter, data)
            continue
        answer(letter, data)


def serve_lists(session, spec, host):
    """The script step {"serve_lists": {board...}, "until": "LISTS_DONE"}: answers the client's list
    requests from the board until the client sends the move command named by "until" (serve_until).
    `host` is test_host.py, whose frame helpers this uses."""
    board = Board(spec)

    def reply(letter, data):
        for answer in board.answer(letter, data):
            if answer[0] == "stream":
                send_stream(session, host, *answer[1:])
            elif answer[0] == "file":
                name = answer[1].replace("\\", "/").rsplit("/", 1)[-1]
                host.send_file(session, {"letter": "M", "name": name, "path": answer[1]})
            else:
                send_pieces(session, host, answer[1], board.split(answer[2]))

    serve_until(session, host, spec.get("until", "LISTS_DONE"), reply,
                with_menu=spec.get("with_menu", False))
