"""host_stock.py: the test host's stock service, written from the stock record format. Step
{"stock": {...}} of test_host.py serves the stock control until the client's move command named by
"until" (default "STOCK_DONE"):

  a move command ('N', any other page) starts the service: the session command '6' (control 'D'
  "H***"), then, unless "confirm" is null, the record 'A' "STOCK" (or the "confirm" text);
  "S-RCD" ('U') is answered by one last 'L' block of the S-SCD record with the model's "dates";
  a file request ('Q', a bare code-file name) by the download of that code file into the program
  folder ("$$$" name, letter 'M'), after which the driver tells the control 'M' "T|path|";
  "S-RST" ('U') by 'L' blocks of the screen's records cut at the model's "cuts" (the last block 'G'),
  then the screen's notices under 'Q', each a record of its own.

Every request is printed as "STOCKREQ <letter> <hex>"; a request that differs from the next of the
model's "expect" texts (CP949 hex of the whole frame) ends the host with a failure.

The model, as JSON: {"dates": {"JONGCODE.DAT": "19990101000000", ...}, "code_dir": folder of the
UTF-8 code files (<stem>.utf8), "screens": {"21": [record indexes or names of screens.json], or a list
of such lists, one per request of the screen (pages; the last repeats)}, "notices":
{"21": ["text", ...]}, "cuts": [sizes], "expect": [hex...]}. Code files are made CP949 with iconv.
Python 3 standard library only."""

import json
import os
import subprocess
import tempfile

VT = b"\x0b"
CODE_FILES = ["JONGCODE.DAT", "UPJONGCODE.DAT", "GROUPCODE.DAT", "PRICECODE.DAT", "KOSDAQCODE.DAT"]
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "stock", "screens.json")


def stock_record(code, body):
    """A stock record: the five-character code, the ten-digit body length, the body and a CR."""
    if len(code) != 5:
        raise ValueError("a record code has five characters: %r" % code)
    return code.encode("latin-1") + b"%010d" % len(body) + body + b"\r"


def fields_body(fields, unclosed=False):
    """A body of fields, each CP949 and followed by VT (the last without one when unclosed)."""
    body = b"".join(field.encode("cp949") + VT for field in fields)
    return body[:-1] if unclosed else body


def fixture_records(path=FIXTURE):
    """The records of the screens fixture, in order."""
    return [record for _, record in named_fixture_records(path)]


def named_fixture_records(path=FIXTURE):
    """(name or None, record) of the screens fixture, in order."""
    with open(path, encoding="utf-8") as f:
        model = json.load(f)
    return [(entry.get("name"), stock_record(entry["code"], fields_body(entry["fields"], entry.get("unclosed", False))))
            for entry in model["records"]]


def date_body(dates):
    """The S-SCD body: "5", then entry i "i|date|" for the files in the date record's order."""
    body = b"5" + VT
    for index, name in enumerate(CODE_FILES, start=1):
        body += ("%d|%s|" % (index, dates.get(name, ""))).encode("latin-1") + VT
    return body


def notice(text, kind="A"):
    """A notice record: kind, two unread fields, the text, each followed by a bar, and the zero."""
    return ("%s|||%s|" % (kind, text)).encode("cp949") + b"\0"


def parse_request(data):
    """(code, body) of a request frame with its terminating zero; ValueError when it is malformed."""
    frame = data[:-1] if data.endswith(b"\0") else data
    if len(frame) < 16 or not frame.endswith(b"\r") or not frame[5:15].isdigit():
        raise ValueError("not a stock request: %r" % data[:40])
    body = frame[15:-1]
    if int(frame[5:15]) != len(body):
        raise ValueError("length %d for a body of %d bytes" % (int(frame[5:15]), len(body)))
    return frame[:5].decode("latin-1"), body


def cut(data, sizes):
    """data in pieces of the sizes in turn (then the rest), never an empty last piece."""
    pieces = []
    at = 0
    for size in sizes:
        if size <= 0 or at + size >= len(data):
            break
        pieces.append(data[at:at + size])
        at += size
    pieces.append(data[at:])
    return pieces


def make_code_file(source, target):
    """The UTF-8 code file source as CP949 at target, converted by iconv."""
    with open(source, "rb") as src, open(target, "wb") as out:
        subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP949"], stdin=src, stdout=out, check=True)


class Stock:
    """The stock host's answers to the control's requests."""

    def __init__(self, model, workdir):
        self.model = model
        named = named_fixture_records(model.get("fixture", FIXTURE))
        self.records = [record for _, record in named]
        self.names = {name: index for index, (name, _) in enumerate(named) if name}
        self.workdir = workdir
        self.expect = [bytes.fromhex(text) for text in model.get("expect", [])]
        self.pages = {}

    def code_file(self, name):
        stem = name.rsplit(".", 1)[0]
        source = os.path.join(self.model["code_dir"], stem + ".utf8")
        target = os.path.join(self.workdir, name)
        make_code_file(source, target)
        return target

    def answer(self, letter, data):
        """What the host sends for the request `data` under `letter`: a list of ("data", letter,
        [pieces]) and ("file", path) answers."""
        if self.expect:
            wanted = self.expect.pop(0)
            if data.rstrip(b"\0") != wanted:
                raise ValueError("expected %s, got %s" % (wanted.hex(), data.hex()))
        if letter == "Q":
            name = data.rstrip(b"\0").decode("latin-1")
            if name not in CODE_FILES:
                return []
            return [("file", self.code_file(name))]
        code, body = parse_request(data)
        if code == "S-RCD":
            return [("data", "L", [stock_record("S-SCD", date_body(self.model.get("dates", {})))])]
        if code == "S-RST":
            screen = body.split(VT)[0].decode("latin-1")
            # The host answers an alias with the screen's own code (S-T23 for 80).
            entries = self.model.get("screens", {}).get(screen, [])
            if entries and isinstance(entries[0], list):
                # Pages: each request of the screen is answered by the next (the last repeats).
                served = self.pages.get(screen, 0)
                self.pages[screen] = served + 1
                entries = entries[min(served, len(entries) - 1)]
            stream = b"".join(self.records[self.names.get(index, index)] for index in entries)
            answers = [("data", "L", cut(stream, self.model.get("cuts", [])))] if stream else []
            for text in self.model.get("notices", {}).get(screen, []):
                answers.append(("data", "Q", [notice(text)]))
            return answers
        return []


def serve_stock(session, spec, host):
    """Serves the stock model until the move command named by "until"."""
    until = spec.get("until", "STOCK_DONE").encode("cp949") + b"\0"
    with tempfile.TemporaryDirectory() as workdir:
        stock = Stock(spec, workdir)
        # Unconfirmed, the client gives up after its own 20 s wait: the next frame may come later than
        # a step's usual wait.
        unconfirmed = False
        while True:
            announce = session.expect_frame(True, session.wait + 30 if unconfirmed else None)
            host.check(announce, {"type": "H", "sub": "D"})
            letter = chr(announce.four[0])
            data = host.read_blocks(session, letter)
            host.ack(session, len(data).to_bytes(4, "big"))
            print("STOCKREQ %s %s" % (letter, data.hex()), flush=True)
            if letter == "N":
                if data == until:
                    return
                host.send_control(session, "D", b"H***", "A")
                host.check(host.expect_ack(session), {})
                confirm = spec.get("confirm", "STOCK")
                if confirm is not None:
                    host.send_record(session, "A", confirm.encode("cp949") + b"\0")
                unconfirmed = confirm is None
                continue
            try:
                answers = stock.answer(letter, data)
            except ValueError as error:
                raise host.Failure(str(error))
            for answer in answers:
                if answer[0] == "file":
                    name = os.path.basename(answer[1])
                    host.send_file(session, {"letter": "M", "name": "$$$" + name, "path": answer[1]})
                else:
                    send_pieces(session, host, answer[1], answer[2])


def send_pieces(session, host, letter, pieces):
    """Service data under letter: control 'E' naming it, then the pieces, the last with 'G'."""
    host.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    host.check(host.expect_ack(session), {"four": letter + "***"})
    for index, piece in enumerate(pieces):
        sub = "G" if index + 1 == len(pieces) else "E"
        session.send(host.hf.data_frame(session.conn_type, ord(letter), piece, ord(sub)))
    host.expect_ack(session)


def preset_model():
    """The preset session's stock model: the fixture's code files and every fixture record under its
    screen (and the screen's alias), all files dated after the seeded dates."""
    model = {"code_dir": os.path.join(os.path.dirname(FIXTURE)), "cuts": [9, 31], "screens": {},
             "dates": {name: "19990101000000" for name in CODE_FILES}}
    aliases = {"23": "80", "46": "82", "47": "81", "61": "79"}
    with open(FIXTURE, encoding="utf-8") as f:
        records = json.load(f)["records"]
    for index, entry in enumerate(records):
        screen = entry["code"][3:]
        for number in (screen, aliases.get(screen)):
            if number:
                model["screens"].setdefault(number, []).append(index)
    return model


_preset = {}


def serve_preset(host, session, letter, record):
    """The preset session's stock service inside the menu server: a move command to a page whose
    last part starts with "STK" starts the service; S-RCD, S-RST and code-file requests are answered.
    True when the request was the stock service's."""
    if letter == "N":
        page = record.split(b"\0", 1)[0].split(b"|", 1)[0]
        if not page.rsplit(b".", 1)[-1].startswith(b"STK"):
            return False
        host.send_control(session, "D", b"H***", "A")
        host.check(host.expect_ack(session), {})
        host.send_record(session, "A", b"STOCK\0")
        return True
    if letter not in ("U", "Q") or not (record.startswith(b"S-R") or letter == "Q"):
        return False
    if "stock" not in _preset:
        _preset["dir"] = tempfile.TemporaryDirectory()
        _preset["stock"] = Stock(preset_model(), _preset["dir"].name)
    answers = _preset["stock"].answer(letter, record)
    for answer in answers:
        if answer[0] == "file":
            host.send_file(session, {"letter": "M", "name": "$$$" + os.path.basename(answer[1]), "path": answer[1]})
        else:
            send_pieces(session, host, answer[1], answer[2])
    return bool(answers) or letter == "U"
