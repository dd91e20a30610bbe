"""host_mail.py: the test host's mailbox model, behind the mail pages' move command. Step
{"mail": {...}} of test_host.py serves the mail control until the client's move command "END...":

  the page's move command ('N', a page of "pages") answered by the Go hint ('6', the open letter);
  the page chooses the mailbox of the requests that follow (the control always names box 1);
  "ADIMGINFO|" ('U') answered by the AD record ('P' "AD|target|picture|stamp|");
  "ADIMG|<name>" ('b') answered by the picture's download under 'b' into the picture folder;
  "L|A|1|0|30|" ('L') answered by the notice rows;
  "H|<box>|<mode>|" answered by the mailbox header (the 7-field 'H' record, two numbers, the
  column widths and titles);
  "L|<box>|<mode> <word>|<position>|<count>|" answered by the page of rows that match the search
  (mode 1 all, 2 title, 5 sender ID, 6 date), spread over several data frames that may cut a
  record; every other row carries its last cells packed in its last field;
  "D|<box>|<numbers>|" ('U') deletes those letters (numbers and ranges "10-8") and answers 'K'
  "D|<box>|OK||"; "QUIT|" ends the mailbox; a request whose first field the model lists under
  "unanswered" is printed as "UNANSWERED <text>" and left without an answer.
Every request is printed as test_host.py prints it; deletions also as "DELETED <box> <numbers>".

The model, as JSON: {"pages": {"MAIL.1": 1, "EMAIL": 2}, "ad": ["MAIL.EVENT", "ad.gif",
"0612010000"], "picture": "/path/ad.gif", "notices": ["text", ...], "boxes": {"1": [letter, ...]}}
("ads" and "pictures" by box number in place of "ad" and "picture" give each mailbox its own)
with letters {"number": 12, "status": "*", "sender": "kim", "subject": "hi", "date": "980705",
"kind": "TEXT"}. Python 3 standard library only."""

import copy
import os
import struct
import tempfile

import host_frames as hf
import host_mailread
import host_mailsend
import host_session as hs

TITLES = ["S", "번호", "등록자", "날짜", "종류", "제목"]
WIDTHS = [1, 5, 8, 6, 4, 30]
ROWS_PER_FRAME = 3


def row_cells(letter):
    return [letter.get("status", ""), str(letter["number"]), letter["sender"], letter.get("date", "980101"),
            letter.get("kind", "TEXT"), letter["subject"]]


def row_record(letter, packed):
    """A letter's row; packed, its cells from the sender on are packed in one last field, each as
    many bytes as its width plus one."""
    cells = row_cells(letter)
    if not packed:
        return hs.record(cells)
    head = [hs.cp949(cell) for cell in cells[:2]]
    tail = b"".join(hs.cp949(cell)[:width + 1].ljust(width + 1) for cell, width in zip(cells[2:], WIDTHS[2:]))
    return b"".join(field + b"|" for field in head + [tail]) + b"\0"


def matches(letter, mode, word):
    if mode == 2:
        return word in letter["subject"]
    if mode == 5:
        return letter["sender"].upper() == word
    if mode == 6:
        return letter.get("date", "") == word
    return True


def numbers_of(text):
    """The letter numbers of "10-8,5-4"."""
    numbers = []
    for part in text.split(","):
        if "-" in part:
            first, last = (int(value) for value in part.split("-", 1))
            step = 1 if last >= first else -1
            numbers.extend(range(first, last + step, step))
        elif part:
            numbers.append(int(part))
    return numbers


def header_records(box, mode, count):
    fields = ["H", str(box), str(mode), "0", "0", "0", "0"]
    return [hs.record(fields), hs.record([str(count), "0"]), hs.record([str(w) for w in WIDTHS]),
            hs.record(TITLES)]


class Mailbox:
    def __init__(self, model):
        self.model = model
        self.pages = model.get("pages", {})
        self.boxes = {int(box): list(letters) for box, letters in model.get("boxes", {}).items()}
        self.box = 1
        self.pending = []  # requests the client sent while the host waited for an acknowledgement

    def ad(self):
        """The AD record's fields of the mailbox open now: per box in "ads", else "ad"."""
        return self.model.get("ads", {}).get(str(self.box), self.model.get("ad", ["", "", "0001010000"]))

    def picture(self):
        return self.model.get("pictures", {}).get(str(self.box), self.model.get("picture"))

    def rows_reply(self, box, mode, word, position, count):
        letters = [letter for letter in self.boxes.get(box, []) if matches(letter, mode, word)]
        page = letters[position:position + count]
        records = [hs.record(["L", str(box), str(len(page)), str(position), str(count)])]
        records += [row_record(letter, packed=index % 2 == 1) for index, letter in enumerate(page)]
        return records + [b"\x04\0"]

    def notices_reply(self):
        notices = self.model.get("notices", [])
        return [hs.record(["L", "A", str(len(notices)), "0", "30"])] + \
            [hs.record(["", notice]) for notice in notices] + [b"\x04\0"]

    def delete(self, box, numbers):
        self.boxes[box] = [letter for letter in self.boxes.get(box, []) if letter["number"] not in numbers]


def take_request(session, frame, helpers):
    """The request that the announce frame starts: (letter, text up to its zero), acknowledged."""
    letter = chr(frame.four[0])
    record = helpers.read_blocks(session, letter)
    helpers.ack(session, len(record).to_bytes(4, "big"))
    print(hs.describe_request(ord(letter), record), flush=True)
    return letter, record.split(b"\0", 1)[0].decode("cp949", "replace")


def await_ack(session, mail, helpers):
    """The client's acknowledgement; a request it sends before that waits in the mailbox's queue."""
    while True:
        frame = session.expect_frame(True)
        if frame.letter == ord("H"):
            mail.pending.append(take_request(session, frame, helpers))
            continue
        helpers.check(frame, {"type": "A", "sub": "B"})
        return frame


def send_frames(session, mail, letter, data, pieces, helpers):
    """Service data in several frames: the bytes cut into `pieces` frames (sub-code 'E'), the last 'G'."""
    helpers.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    helpers.check(await_ack(session, mail, helpers), {"four": letter + "***"})
    size = max(1, -(-len(data) // pieces))
    chunks = [data[at:at + size] for at in range(0, len(data), size)] or [b""]
    for index, chunk in enumerate(chunks):
        sub = "G" if index == len(chunks) - 1 else "E"
        session.send(hf.data_frame(session.conn_type, ord(letter), chunk, ord(sub)))
    await_ack(session, mail, helpers)


def send_record(session, mail, letter, record, helpers):
    send_frames(session, mail, letter, record, 1, helpers)


def next_request(session, mail, helpers):
    """The client's next whole request: (letter, text up to its zero); None when the line closed."""
    if mail.pending:
        return mail.pending.pop(0)
    while True:
        frame = session.next_frame()
        if frame is None:
            if session.closed:
                return None
            continue
        if frame.control and frame.letter == ord("H"):
            return take_request(session, frame, helpers)


def serve(session, step, helpers):
    """Serves the mailbox model of the step until the client's move command "END..."."""
    mail = Mailbox(step["mail"])
    while True:
        request = next_request(session, mail, helpers)
        if request is None:
            raise helpers.Failure("the client left while the mailbox was served")
        if answer(session, mail, *request, helpers) == "end":
            return


def answer(session, mail, letter, text, helpers):
    """Serves one request: "end" when the mailbox ends, else whether it was the mailbox's."""
    fields = text.split("|")
    if letter == "N":
        if text.startswith("END"):
            return "end"
        if text not in mail.pages:
            return False
        mail.box = mail.pages[text]
        helpers.send_control(session, "D", hs.HINT, "A")
        await_ack(session, mail, helpers)
        return True
    if fields[0] in mail.model.get("unanswered", ()):
        print("UNANSWERED %s" % text, flush=True)
        return True
    if letter == "U" and text == "ADIMGINFO|":
        send_record(session, mail, "P", hs.record(["AD"] + list(mail.ad())), helpers)
    elif letter == "b" and text.startswith("ADIMG|"):
        # "ADIMG|" alone asks for the banner the AD record named.
        name = text[len("ADIMG|"):] or mail.ad()[1]
        if not name or mail.picture() is None:
            print("NO BANNER %r" % name, flush=True)
            return True
        helpers.send_file(session, {"letter": "b", "name": "!!!" + name, "path": mail.picture(),
                                    "time": hs.file_time(mail.ad()[2])})
    elif text == "L|A|1|0|30|":
        send_frames(session, mail, "L", b"".join(mail.notices_reply()), 1, helpers)
    elif fields[0] == "H" and len(fields) >= 3:
        box = mail.box
        # The header comes whole: the control reads it at the first piece.
        send_frames(session, mail, "L", b"".join(header_records(box, int(fields[2]), len(mail.boxes.get(box, [])))),
                    1, helpers)
    elif fields[0] == "L" and len(fields) >= 5:
        mode, _, word = fields[2].partition(" ")
        rows = mail.rows_reply(mail.box, int(mode), word, int(fields[3]), int(fields[4]))
        data = b"".join(rows)
        send_frames(session, mail, "L", data, max(1, (len(rows) + ROWS_PER_FRAME - 1) // ROWS_PER_FRAME), helpers)
    elif letter == "U" and fields[0] == "D" and len(fields) >= 3:
        mail.delete(mail.box, numbers_of(fields[2]))
        print("DELETED %d %s" % (mail.box, fields[2]), flush=True)
        send_record(session, mail, "K", hs.record(["D", fields[1], "OK", ""]), helpers)
    elif letter == "U" and text == "QUIT|":
        return "end"
    else:
        return host_mailread.handle(session, mail, letter, text, helpers, send_frames, send_record) or \
            host_mailsend.handle(session, mail, letter, text, helpers, send_frames, send_record)
    return True


# The preset session's mailboxes: a menu "편지" under the top page with both mailboxes and both
# composers (their scripts choose the mail control's modes), each letter readable.
PRESET_LETTERS = [
    {"number": 3, "status": "", "sender": "kim", "subject": "안녕하세요", "date": "981201", "kind": "TEXT",
     "text": "보낸이 kim\n받는이 you\n제목 안녕하세요\n날짜 981201\n테스트 호스트의 편지입니다.\n"},
    {"number": 2, "status": "*", "sender": "lee", "subject": "읽은 편지", "date": "981130", "kind": "TEXT",
     "text": "보낸이 lee\n받는이 you\n제목 읽은 편지\n날짜 981130\n이미 읽은 편지입니다.\n"},
]
PRESET_MAIL = {"pages": {"TOP.MAIL.RMAIL": 1, "TOP.MAIL.IRMAIL": 2, "TOP.MAIL.WMAIL": 3, "TOP.MAIL.IWMAIL": 4},
               "ad": ["", "mailbanner.bmp", "9812010000"],
               "notices": ["편지함 공지"], "boxes": {"1": PRESET_LETTERS, "2": PRESET_LETTERS}}
BANNER_SIZE = (320, 64)
_banner = {}


def banner_bmp(width, height):
    """The preset mailbox's banner: a blue band with a white envelope at its left, as a 24-bit BMP."""
    def pixel(x, y):
        left, top, w, h = 16, 12, 56, 40
        if left <= x < left + w and top <= y < top + h:
            inner_x, inner_y = x - left, y - top
            edge = inner_x in (0, w - 1) or inner_y in (0, h - 1)
            flap = abs(inner_y - inner_x * h // w) <= 1 or abs(inner_y - (w - 1 - inner_x) * h // w) <= 1
            return (90, 60, 20) if edge or (flap and inner_y <= h // 2) else (255, 255, 255)
        shade = 120 + 100 * y // height
        return (shade, 90 + x * 60 // width, 30)  # blue, green, red

    row_size = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom row first
        row = b"".join(bytes(pixel(x, y)) for x in range(width))
        rows.append(row + b"\0" * (row_size - len(row)))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def preset_banner():
    """The path of the preset banner's file, written once per host run."""
    if "path" not in _banner:
        _banner["dir"] = tempfile.TemporaryDirectory()
        _banner["path"] = os.path.join(_banner["dir"].name, PRESET_MAIL["ad"][1])
        with open(_banner["path"], "wb") as f:
            f.write(banner_bmp(*BANNER_SIZE))
    return _banner["path"]


def preset_pages(menu):
    """The pages the preset session adds to host_menu.py's menu: "MAIL" on the top page and its page."""
    top = copy.deepcopy(menu["TOP"])
    top["items"].append(["M", "MAIL", "편지"])
    return {"TOP": top, "TOP.MAIL": {"items": [
        ["A", "RMAIL", "편지함", "TAG_RMAIL"], ["A", "WMAIL", "편지쓰기", "TAG_WMAIL"],
        ["A", "IRMAIL", "인터넷 편지함", "IRMAIL"], ["A", "IWMAIL", "인터넷 편지쓰기", "IWMAIL"]]}}


def preset_request(host, session, letter, data):
    """A request of the preset session that belongs to a mailbox: the move to a mail page opens it,
    the mail requests after it are answered. False for others (a move elsewhere ends the mailbox)."""
    text = data.split(b"\0", 1)[0].decode("cp949", "replace")
    if letter == "N":
        if text not in PRESET_MAIL["pages"]:
            session.mail = None
            return False
        session.mail = Mailbox(dict(copy.deepcopy(PRESET_MAIL), picture=preset_banner()))
        session.board = None  # the boards' preset leaves the requests to the mailbox
    mail = getattr(session, "mail", None)
    if mail is None:
        return False
    served = answer(session, mail, letter, text, host)
    while mail.pending:
        early_letter, early_text = mail.pending.pop(0)
        if not answer(session, mail, early_letter, early_text, host):
            # Not the mailbox's (a Go typed while it opened): the session's other services take it.
            session.deferred.append((early_letter, early_text.encode("cp949") + b"\0"))
    return bool(served)
