"""host_kwd.py: the host's side of the keyword-search and news services, the Go-record review and
the karaoke song list, on the board model of host_boards.py, for their end-to-end tests. A service
is given as JSON like a board with:

  {"subject": ["Y", "Y", "5", "explanation"],   the "SUBJECT" answer's fields after the keyword
   "candelete": ["Y", "5"],                     the "CANDELETE" answer's fields after the keyword
   "delete_text": "deleted",                    the text of the "DELETE" answer
   "fax": "FAX|30|02]1234-5678|kim|title|",     the fax request expected
   "order": "ORDER|1|1|30:3|",                  the order request expected
   "order_page": "/path/order.htm",             the page that answers an order, for the browser view
   "order_files": {"/img/a.png": "/path/a.png"}, the order page's pictures, by reference or name
   "script": "BADUKREVIEW",                     the review's menu script, sent under 'A' at the page's start
   "record": {"seed": 3, "moves": 12},          the review's replay after "START": GNU Go's self-played
                                                record of the game (seed plus the game's key) on the raw
                                                line, as the Go-record list's viewer (host_go_room.py)
   "song": "/path/SONG.SBX",                    the song file sent for any "RET|1|key|" of the song list
   "until": "KWD_DONE"}

Besides the board's requests (host_boards.py, the list model of host_lists.py, and the board selector
of host_pds.py with "boards") it answers:

  SUBJECT|               'P' "SUBJECT|" and the fields of "subject"
  SUBJECT|Y|word|        the list header (letter 'L'); the client then asks for the first page
  CANDELETE|             'P' "CANDELETE|" and the fields of "candelete"
  DELETE|b|mode|keys|    the items are deleted; 'P' "DELETE|1|" and "delete_text"
  FAX|...| / ORDER|...|  checked against "fax" / "order"; 'K' "D|0|" (taken, nothing to reload)
                         (an order with "order_page": the page as a download under 'm' into the
                         picture folder, "!!!" and its name)
  m <reference>          the order page's picture of "order_files" the same way (host_web.py)
  TEXTCLOSE|             nothing
  RET|0|1|               the first item's text (letter 'O')
  RET|b|key| (review)    'O' "START" when "script" is given, then the replay when "record" is
  RET|1|key| (songs)     the song file under the driver's letter 'M', then 'i' "PLAY|"
  BANG_ACK| / BANG_RESULT|n| / BANG_CANCEL|   nothing

Items with "pictures" (host_lists.py) are offered and sent as there: "RET|NEXT|key|n|" sends the
picture as a stream file under 'N'.

Requests print as host_boards.py prints them. Python 3 standard library only."""

import host_boards
import host_go_room
import host_pds
import host_web
from host_boards import Mismatch
from host_lists import record


class KwdHost(host_pds.PdsHost):
    def __init__(self, spec):
        super().__init__(spec)
        self.subject = spec.get("subject", ["N"])
        self.candelete = spec.get("candelete", ["Y", "5"])
        self.delete_text = spec.get("delete_text", "deleted")
        self.fax = spec.get("fax")
        self.order = spec.get("order")
        self.script = spec.get("script")
        self.song = spec.get("song")
        self.record = spec.get("record")
        self.replay = None  # the record room owed after "START"
        self.order_page = spec.get("order_page")
        self.order_files = spec.get("order_files", {})

    def checked(self, shown, wanted, what):
        if wanted is not None and shown != wanted:
            raise Mismatch("%s %r, expected %r" % (what, shown, wanted))

    def board_answer(self, letter, data):
        text = data.rstrip(b"\0")
        fields = text.split(b"|")
        kind = fields[0]
        shown = text.decode("cp949", "replace")
        if letter == "m" and self.order_page is not None:
            self.requests.append((letter, shown))
            path = host_web.file_for(self.order_files, shown)
            return [("file", path, "m", "!!!" + host_boards.file_name(shown))] if path else []
        if kind == b"SUBJECT" and len(fields) >= 3 and fields[1] == b"Y":
            self.requests.append((letter, shown))
            return [("data", "L", self.header())]
        if kind == b"SUBJECT":
            self.requests.append((letter, shown))
            return [("data", "P", record(["SUBJECT"] + self.subject))]
        if kind == b"CANDELETE":
            self.requests.append((letter, shown))
            return [("data", "P", record(["CANDELETE"] + self.candelete))]
        if kind == b"DELETE" and len(fields) >= 4:
            self.requests.append((letter, shown))
            gone = set(host_boards.host_lists.parse_keys(fields[3].decode("latin-1")))
            self.items = [item for item in self.items if item["key"] not in gone]
            return [("data", "P", record(["DELETE", 1, self.delete_text]))]
        if kind == b"FAX":
            self.requests.append((letter, shown))
            self.checked(shown, self.fax, "fax")
            return [("data", "K", record(["D", 0]))]
        if kind == b"ORDER":
            self.requests.append((letter, shown))
            self.checked(shown, self.order, "order")
            if self.order_page is not None:
                page = self.order_page
                return [("file", page, "m", "!!!" + host_boards.file_name(page))]
            return [("data", "K", record(["D", 0]))]
        if kind in (b"TEXTCLOSE", b"BANG_ACK", b"BANG_RESULT", b"BANG_CANCEL"):
            self.requests.append((letter, shown))
            return []
        if kind == b"RET" and fields[1:3] == [b"0", b"1"]:
            self.requests.append((letter, shown))
            return [("data", "O", self.text(self.items[0]))] if self.items else []
        if kind == b"RET" and len(fields) >= 3 and fields[1] != b"IMG" and self.script is not None:
            self.requests.append((letter, shown))
            self.replay = self.review_room(fields[2])
            return [("data", "O", record(["START"]))]
        if kind == b"RET" and len(fields) >= 3 and fields[1] != b"IMG" and self.song is not None:
            self.requests.append((letter, shown))
            return [("file", self.song), ("data", "i", record(["PLAY"]))]
        return super().board_answer(letter, data)

    def review_room(self, key):
        """The record room of the game key: the Go-record list's viewer (mode 3) over GNU Go's
        self-played record, one record per key; None without "record"."""
        if self.record is None:
            return None
        offset = int(key) if key.isdigit() else 0
        return dict(self.record, mode=3, seed=self.record.get("seed", 1) + offset)


def serve_kwd(session, spec, host):
    """The script step {"serve_kwd": {service...}}: answers the service's requests until the client
    sends the move command named by "until" (host_lists.serve_until); a page the client moves to is
    followed by the review's menu script under 'A' when "script" is given. `host` is test_host.py."""
    service = KwdHost(spec)

    def opened():
        if service.script is not None:
            host.send_record(session, "A", host_boards.host_lists.cp949(service.script) + b"\0")

    def answer(letter, data):
        host_boards.answer(session, host, service, letter, data)
        if service.replay is not None:
            # "START" is out: the viewer draws on the raw line until the member stops it.
            replay, service.replay = service.replay, None
            host_go_room.run_room(session, replay, host)

    host_boards.host_lists.serve_until(session, host, spec.get("until", "KWD_DONE"), answer, opened)
