#!/usr/bin/env python3
"""test_host.py: a scripted host for the driver's tests. It listens on 127.0.0.1 (port 0, the
chosen port printed as "PORT <n>" on stdout), takes one connection and plays a script of steps
given as JSON (argument --script, or --script-file): send control and data frames (with bad CRCs
when asked), expect frames and whole requests, and withhold acknowledgements simply by not sending
them. It prints "OK" and exits 0 when every step passed; else "FAIL <reason>" and exits 1.

Steps (objects of a JSON list):
  {"send": "control", "type": "D", "four": "G***", "sub": "A", "bad_crc": false}
  {"send": "data", "letter": "C", "payload_hex": "41420A", "sub": "G", "bad_crc": false}
  {"expect": "control", "type": "A", "four": "G***", "sub": "B"}   (four, sub optional)
  {"expect": "data", "letter": "X", "sub": "G", "length": 452, "crc_ok": false}
  {"expect": "request", "letter": "X", "length": 2500, "ack": true, "from": 1024}
        'H' announce (not when resuming "from" a position), then blocks of at most 1024 ('E')
        ending with 'G'; the record is checked against the pattern (1 + i % 255, the last byte 0) and
        acknowledged with its length when "ack" is true (the default).
  {"send": "file", "letter": "N", "name": "???a.dat", "size": 3000, "resume": 0}
        a download: control 'E' with the letter, the transfer header, control 'I'/'C' (the driver's
        acknowledgement must carry "resume" when given; the host goes on from the position it
        carries), blocks of 1024 ('E') of the file pattern, control 'I'/'D' and 'I'/'E';
        with "path": "/some/PKG.CAB" in place of "size", that file's bytes
  {"expect": "upload", "name": "up.bin", "length": 2048, "blocks": [1024, 1024, 0]}
        an upload from the driver, every step acknowledged (resume position 0); the blocks must
        carry the file pattern of that length
  {"expect": "quiet", "seconds": 1.0}   nothing arrives meanwhile
  {"expect": "closed"}                  the driver drops the line
  {"terminal": [{"raw": "text"}, {"typed": "abc"}, {"login": {...}}]}   a terminal session
      (host_term.py)

The login stage (after the switch sequence) and the session after it:
  {"login": {"system_info": true, "attempts": [
      {"member_id": "lumo01", "password": "bad", "answer": "C"},
      {"member_id": "lumo01", "password": "good", "system_info": false, "answer": "A", "group": "01"}]}}
        the login prompt (control 'D'/'G', asking for the system information when "system_info"),
        then per attempt one login packet (request 'B'), decoded and checked against what the attempt
        gives (member ID, password, whether the system information is there: by default only in
        the first packet and only when the prompt asked), and answered under the letter 'C' with
        "A" and the user group type "group", "B" to "E" alone, or "F" with "kind" and "text"; the
        stage ends at an 'A'. In place of "attempts": "rules" (each with "member_id" and "password",
        both optional) and "otherwise" answer every packet until one is accepted.
  {"serve": true}    acknowledges every frame that asks for it until the client leaves
  {"serve_menu": {}} serves the service menu of host_menu.py (its steps and events are told there)
  {"serve_lists": {board}}   answers list requests from a board until the client's cue (host_lists.py)
  {"serve_boards": {board}}  the same with a bulletin board's grants, writes, uploads and replies
                             (host_boards.py)
  {"serve_forum": {forum}}   the forums' rooms, opinions, permissions, writes, votes and multi-board
                             (host_forum.py)
  {"serve_pds": {room}}      a board's answers with a file room's register, archive, FTP and change requests
                             (host_pds.py)
  {"serve_kwd": {service}}   keyword search, news, Go-record review and song-list answers (host_kwd.py)
Session events after the login (host_session.py):
  {"event": "version", "version": "9830"}        the host's library version (letter '4')
  {"event": "hint"} / {"event": "hint_end"}      the idle Go hint, alone or ending the service
  {"event": "ppp", "answer": "B"}                the answer to a dial-up switch request
  {"event": "record", "letter": "Q", "fields": ["E", "", "title", "label"]}
        a host record under a service letter ('Q' service commands, 'K' Go answers, 'E' session
        start, 'F' menu renewal, 'h' prompt sounds, 'D' start notice, ...)
  {"event": "record", "ad_text": ["first line", "second line"]}
        an advertisement text block under 'R': the lines separated by CR LF
  {"expect": "picture", "name": "ad1.jpg", "path": "/some/ad1.jpg", "date": "0612010000"}
        the client's picture request (letter 'b', the name and its zero), answered by that file's
        download under 'b' into the picture folder ("!!!" name), its header carrying the date that
        the driver writes into the picture's ".tim" file

  {"event": "record", "letter": "L", "fields": ["A", "B"], "split": 3, "cue": "HALF"}
        the record in two data frames: its first 3 bytes (sub-code 'E'), then, once the client has
        sent the move command "HALF", the rest (sub-code 'G')
  {"event": "ready"}                             host ready: control 'E' with ';' (as the host
        answers a component request)
  {"expect": "cue", "text": "STEP1"}     waits for the client's move command (letter 'N') with that
        text: the client's test says when it has seen the effects of the events before
  {"expect": "reply", "fields": ["E", "PWD", ""]}   the client's answer record (letter 'K')
  {"expect": "command", "letter": "q", "text": "CREATE_DLL|"}   a host command record the client
        sends under that letter (its text ends with a NUL, as every such record does)
  {"web": {...}}     the browser host control's pages and pictures under 'm' (host_web.py)
  {"chat": {...}}    the chat stage (host_chat.py): the chat page's move command answered with '6',
        then the lobby's waiting room and rooms, or a whole chat world (start, lobby, rooms,
        scripted members, notices, questions, votes, photos) checking every request
  {"go": {...}}      the Go lobby stage (host_go.py): its records and the requests they provoke
  {"goprob": {...}}  the Go problem service (host_goprob.py): its lists, files and notices
  {"karaoke": {...}} the karaoke service (host_karaoke.py): the song file, its start, the results
  {"memo": {...}}    the memo service (host_memo.py): simulated members, memos, talks and buddy reports
Every request the client sends in these steps is printed as "REQUEST <letter> <hex>".
Option --login-preset plays, in place of a script, a session any client logs into with any member
ID and the password "test" (or GUEST without one), waiting as long as the member takes; when the
session ends (the member logs out, or the client leaves) the host waits for the next connection.

Steps of the line before framed mode, of a terminal and of a telnet peer (raw bytes, no frames):
  {"send": "text", "text": "Welcome\r\n"}       latin-1 text, as it is
  {"send": "bytes", "hex": "1b5b313b"}           bytes, as they are
  {"sleep": 0.2}                                 waits before the next step
  {"expect": "bytes", "hex": "1b2633320d1b2633320d"}   exactly these bytes arrive next
  {"expect": "raw", "length": 300000}            that many bytes of the pattern 1 + i % 255 arrive
  {"expect": "nothing", "seconds": 0.5}          no byte at all arrives meanwhile
  {"close": true}                                the host closes the line
Option --port-range LOW HIGH listens on the first free port of that range (telnet ports are 23 and
2000 to 2999). Option --recv-buffer sets a small receive buffer, so that a host that does not read (a "sleep")
soon blocks the driver's sends.
"""

import argparse
import json
import math
import os
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_boards  # noqa: E402
import host_forum  # noqa: E402
import host_chat as hc  # noqa: E402
import host_frames as hf  # noqa: E402
import host_go  # noqa: E402
import host_goprob  # noqa: E402
import host_karaoke  # noqa: E402
import host_lists  # noqa: E402
import host_login as hl  # noqa: E402
import host_menu as hm  # noqa: E402
import host_mail  # noqa: E402
import host_memo  # noqa: E402
import host_pds  # noqa: E402
import host_session as hs  # noqa: E402
import host_stock  # noqa: E402
import host_term as ht  # noqa: E402
import host_web  # noqa: E402
import login_packet as lp  # noqa: E402
import host_kwd  # noqa: E402

WAIT_SECONDS = 20.0


class Failure(Exception):
    pass


def pattern(length):
    """The record of a request of that length: bytes 1 + i % 255 and the terminating zero."""
    return bytes(1 + i % 255 for i in range(length - 1)) + b"\0" if length else b""


class Session:
    def __init__(self, sock, conn_type, wait=WAIT_SECONDS):
        self.sock = sock
        self.conn_type = conn_type
        self.wait = wait  # how long a step waits for the client; math.inf for as long as it takes
        self.parser = hf.Parser()
        self.closed = False
        self.raw = bytearray()  # bytes read by a raw step that the frames have not seen yet
        # Whole requests (letter, record) the client sent while the host awaited an acknowledgement;
        # the next step that reads a request takes them first.
        self.deferred = []

    def send(self, data):
        self.sock.sendall(data)

    def receive(self, deadline):
        """Reads what arrives before the deadline into the raw bytes; False when nothing did."""
        left = deadline - time.monotonic()
        if left <= 0 or self.closed:
            return False
        self.sock.settimeout(None if math.isinf(left) else left)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            return False
        except ConnectionResetError:
            # A client that leaves with bytes unread resets the line instead of closing it.
            data = b""
        if not data:
            self.closed = True
            return False
        self.raw += data
        return True

    def take_raw(self, length):
        deadline = time.monotonic() + self.wait
        while len(self.raw) < length:
            if not self.receive(deadline):
                break
        taken = bytes(self.raw[:length])
        del self.raw[:length]
        print("RAW %s" % taken[:64].hex(), flush=True)
        return taken

    def next_frame(self, timeout=None):
        deadline = time.monotonic() + (self.wait if timeout is None else timeout)
        if self.raw:
            self.parser.feed(bytes(self.raw))
            self.raw.clear()
        while not self.parser.frames:
            if not self.receive(deadline):
                return None
            self.parser.feed(bytes(self.raw))
            self.raw.clear()
        frame = self.parser.frames.pop(0)
        print("RECV " + frame.describe(), flush=True)
        return frame

    def expect_frame(self, control, timeout=None):
        frame = self.next_frame(timeout)
        if frame is None:
            raise Failure("no frame arrived")
        if frame.control != control:
            raise Failure("expected a %s frame, got %s" % ("control" if control else "data", frame.describe()))
        return frame


def check(frame, step):
    letter = step.get("type") or step.get("letter")
    if letter is not None and frame.letter != ord(letter):
        raise Failure("expected letter %r, got %s" % (letter, frame.describe()))
    if "four" in step and frame.four != step["four"].encode("latin-1"):
        raise Failure("expected bytes %r, got %s" % (step["four"], frame.describe()))
    if "four_hex" in step and frame.four != bytes.fromhex(step["four_hex"]):
        raise Failure("expected bytes %s, got %s" % (step["four_hex"], frame.describe()))
    if "sub" in step and frame.sub != ord(step["sub"]):
        raise Failure("expected sub-code %r, got %s" % (step["sub"], frame.describe()))
    if "length" in step and len(frame.payload) != step["length"]:
        raise Failure("expected length %d, got %s" % (step["length"], frame.describe()))
    if frame.crc_ok != step.get("crc_ok", True):
        raise Failure("CRC state unexpected: %s" % frame.describe())


def expect_request(session, step):
    letter = ord(step["letter"])
    length = step["length"]
    start = step.get("from", 0)
    if "from" not in step:
        announce = session.expect_frame(True)
        check(announce, {"type": "H", "four": step["letter"] + "***", "sub": "D"})
    record = pattern(length)[:start] + read_blocks(session, step["letter"])
    if record != pattern(length):
        raise Failure("record of %r differs (%d bytes)" % (chr(letter), len(record)))
    if step.get("ack", True):
        ack(session, len(record).to_bytes(4, "big"))


def read_blocks(session, letter, controls=None):
    """The blocks of one request: 1024 bytes each with 'E', the last (shorter, maybe empty) with 'G'.
    Control frames between them go to `controls` when it is given."""
    record = bytearray()
    while True:
        block = session.next_frame()
        if block is None:
            raise Failure("no frame arrived")
        if block.control and controls is not None:
            controls.append(block)
            continue
        if block.control:
            raise Failure("expected a data frame, got %s" % block.describe())
        check(block, {"letter": letter})
        if len(block.payload) > 1024:
            raise Failure("block longer than 1024: %s" % block.describe())
        record += block.payload
        if block.sub == ord("G"):
            return bytes(record)
        if block.sub != ord("E") or len(block.payload) != 1024:
            raise Failure("unexpected block: %s" % block.describe())


def take_announced(session, letter, controls=None):
    """The blocks of a request whose announcement has arrived, acknowledged with their length."""
    record = read_blocks(session, letter, controls)
    ack(session, len(record).to_bytes(4, "big"))
    print(hs.describe_request(ord(letter), record), flush=True)
    return record


def take_any_request(session):
    """The next whole request (letter, record), announced and acknowledged; one the client sent while
    the host awaited an acknowledgement comes first."""
    if session.deferred:
        return session.deferred.pop(0)
    announce = session.expect_frame(True)
    check(announce, {"type": "H", "sub": "D"})
    letter = chr(announce.four[0])
    return letter, take_announced(session, letter)


def take_request(session, letter):
    """A whole request of that letter, announced and acknowledged; its record."""
    got, record = take_any_request(session)
    if got != letter:
        raise Failure("expected a request under %r, got %r under %r" % (letter, record, got))
    return record


def session_event(session, step):
    """A session event: control 'D' for those without data, control 'E' with ';' for host ready,
    else a record under its letter."""
    if step["event"] == "record" or step["event"] == "version":
        letter, record = hs.event_record(step)
        if "split" in step:
            send_split_record(session, letter, record, step["split"], step.get("cue"))
        else:
            send_record(session, letter, record)
        return
    if step["event"] in hm.EVENTS:
        hm.event(sys.modules[__name__], session, step)
        return
    if step["event"] == "ready":
        send_control(session, "E", hs.HOST_READY, "C")
        check(expect_ack(session), {"four": ";***"})
        return
    four = hs.session_control(step["event"], step.get("answer"))
    send_control(session, "D", four, "A")
    check(expect_ack(session), {})


def expect_client_record(session, letter, wanted):
    record = take_request(session, letter)
    if record != wanted:
        raise Failure("expected %r under %r, got %r" % (wanted, letter, record))


def send_record(session, letter, record):
    """Service data: control 'E' naming the letter, then the record in one last block."""
    send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    check(expect_ack(session), {"four": letter + "***"})
    session.send(hf.data_frame(session.conn_type, ord(letter), record, ord("G")))
    expect_ack(session)


def send_split_record(session, letter, record, split, cue=None):
    """Service data in two frames: the first `split` bytes with sub-code 'E' (more follows), then,
    after the client's cue when one is named, the rest with 'G'."""
    if not 0 < split < len(record):
        raise Failure("a split falls inside the record: %d of %d" % (split, len(record)))
    send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    check(expect_ack(session), {"four": letter + "***"})
    session.send(hf.data_frame(session.conn_type, ord(letter), record[:split], ord("E")))
    if cue is not None:
        expect_client_record(session, "N", cue.encode("cp949") + b"\0")
    session.send(hf.data_frame(session.conn_type, ord(letter), record[split:], ord("G")))
    expect_ack(session)


def login_stage(session, login):
    """The login prompt (control 'D'/'G', its last byte 'A' when it asks for the system information),
    then one login packet (letter 'B') after another, each answered under the letter 'C': by the
    script's "attempts" in order, every one checked against what it expects, or by the first
    matching of its "rules" (else "otherwise") until one is accepted."""
    asks = login.get("system_info", False)
    send_control(session, "D", b"G**" + (b"A" if asks else b"\0"), "A")
    check(expect_ack(session), {"four": "G***"})
    attempts = login.get("attempts")
    number = 0
    while attempts is None or number < len(attempts):
        try:
            packet = lp.decode_login_packet(take_request(session, "B"))
        except ValueError as error:
            raise Failure("login packet %d: %s" % (number + 1, error))
        print("LOGIN %r %r type %s" % (packet.member_id, packet.password, packet.packet_type), flush=True)
        if attempts is None:
            answer = hl.rule_answer(login["rules"], login["otherwise"], packet)
        else:
            answer = attempts[number]
            # A packet sent again after a refusal never carries the system information.
            wrong = hl.packet_mismatches(packet, answer, asks and number == 0)
            if wrong:
                raise Failure("login packet %d: %s" % (number + 1, "; ".join(wrong)))
        send_record(session, "C", hl.answer_record(answer))
        if answer["answer"] == "A":
            session.member_id = packet.member_id.decode("cp949", "replace")
            return
        number += 1


def serve(session):
    """Acknowledges every frame that asks for it (a data block with the count of its record's bytes)
    until the client leaves."""
    count = 0
    while True:
        frame = session.next_frame()
        if frame is None:
            if session.closed:
                return
            continue
        if frame.control:
            if frame.sub in (ord("A"), ord("C")):
                ack(session, frame.four)
            continue
        count += len(frame.payload)
        if frame.sub in (ord("F"), ord("G")):
            ack(session, count.to_bytes(4, "big"))
        if frame.sub in (ord("G"), ord("H")):
            count = 0


def file_pattern(length):
    """The contents of a transferred file of that length."""
    return bytes(i * 7 % 251 for i in range(length))


def ack(session, four=b"****"):
    session.send(hf.control_frame(session.conn_type, ord("A"), four, ord("B")))


def expect_ack(session):
    """The client's acknowledgement. A client may send a request of its own first (the line runs
    both ways): that request is taken whole and kept for the step that reads requests next."""
    # The acknowledgement can also come between that request's announcement and its blocks.
    early = []
    while True:
        frame = early.pop(0) if early else session.expect_frame(True)
        if frame.letter == ord("H") and frame.sub == ord("D"):
            letter = chr(frame.four[0])
            session.deferred.append((letter, take_announced(session, letter, early)))
            continue
        check(frame, {"type": "A", "sub": "B"})
        return frame


def send_control(session, type_letter, four, sub="A"):
    session.send(hf.control_frame(session.conn_type, ord(type_letter), four, ord(sub)))


def send_file(session, step):
    letter = step["letter"].encode("latin-1")
    if "path" in step:
        with open(step["path"], "rb") as f:
            content = f.read()
    else:
        content = file_pattern(step["size"])
    size = len(content)
    send_control(session, "E", letter + b"***", "C")
    check(expect_ack(session), {"four": step["letter"] + "MP*" if session.conn_type in hf.TCP_TYPES else
                                step["letter"] + "IP*"})
    header = "%s %d %s 1 %d 1 %d" % (step["name"], size, step.get("time", "20260102030405"), size, size)
    session.send(hf.data_frame(session.conn_type, ord(letter), header.encode("latin-1") + b"\0", ord("E")))
    send_control(session, "I", b"C***")
    resume = int.from_bytes(expect_ack(session).four, "big")
    if "resume" in step and resume != step["resume"]:
        raise Failure("expected resume position %d, got %d" % (step["resume"], resume))
    for at in range(resume, size, 1024):
        session.send(hf.data_frame(session.conn_type, ord(letter), content[at:at + 1024], ord("E")))
        if step.get("pause"):
            # The client sees the file grow, as on a slow line.
            time.sleep(step["pause"])
    for command in (b"D***", b"E***"):
        send_control(session, "I", command)
        expect_ack(session)


def expect_upload(session, step):
    check(session.expect_frame(True), {"type": "E", "sub": "C"})
    ack(session)
    header = session.expect_frame(False)
    check(header, {"letter": "M", "sub": "G"})
    fields = header.payload.rstrip(b"\0").decode("latin-1").split(" ")
    if len(fields) != 7 or fields[0] != step["name"] or int(fields[1]) != step["length"]:
        raise Failure("unexpected header %r" % header.payload)
    ack(session)
    check(session.expect_frame(True), {"type": "I", "four": "C***", "sub": "A"})
    ack(session, (0).to_bytes(4, "big"))
    check(session.expect_frame(True), {"type": "F", "four_hex": "00000000", "sub": "C"})
    ack(session)
    data = bytearray()
    blocks = []
    while True:
        block = session.expect_frame(False)
        check(block, {"letter": "M"})
        data += block.payload
        blocks.append(len(block.payload))
        if block.sub == ord("G"):
            ack(session)
            break
    if "blocks" in step and blocks != step["blocks"]:
        raise Failure("expected blocks %r, got %r" % (step["blocks"], blocks))
    if bytes(data) != file_pattern(step["length"]):
        raise Failure("uploaded contents differ (%d bytes)" % len(data))
    for command in ("D***", "E***"):
        check(session.expect_frame(True), {"type": "I", "four": command, "sub": "A"})
        ack(session)


def expect_bytes(session, step):
    wanted = bytes.fromhex(step["hex"])
    got = session.take_raw(len(wanted))
    if got != wanted:
        raise Failure("expected bytes %s, got %s" % (wanted.hex(), got.hex()))


def expect_raw(session, step):
    length = step["length"]
    got = session.take_raw(length)
    if got != pattern(length + 1)[:length]:
        raise Failure("raw bytes differ (%d of %d arrived)" % (len(got), length))


def run_step(session, step):
    if "sleep" in step:
        time.sleep(step["sleep"])
        return
    if "login" in step:
        login_stage(session, step["login"])
        return
    if "serve" in step:
        serve(session)
        return
    if "serve_menu" in step:
        hm.serve_menu(sys.modules[__name__], session, step["serve_menu"])
        return
    if "mail" in step:
        host_mail.serve(session, step, sys.modules[__name__])
        return
    if "web" in step:
        host_web.serve(session, step, sys.modules[__name__])
        return
    if "event" in step:
        session_event(session, step)
        return
    if "terminal" in step:
        try:
            ht.terminal_step(session, step, send_control, ack)
        except ht.TermFailure as failure:
            raise Failure(str(failure))
        return
    if "chat" in step:
        hc.run_chat_stage(session, step["chat"], run_step, send_record, sys.modules[__name__])
        return
    if "go" in step:
        host_go.run_go_stage(session, step["go"], sys.modules[__name__])
        return
    if "goprob" in step:
        host_goprob.serve_goprob(session, step["goprob"], sys.modules[__name__])
        return
    if "karaoke" in step:
        host_karaoke.serve_karaoke(session, step["karaoke"], sys.modules[__name__])
        return
    if "memo" in step:
        host_memo.run_memo_stage(sys.modules[__name__], session, step["memo"])
        return
    if "memo_preset" in step:
        host_memo.start_preset(session)
        return
    if "serve_lists" in step:
        host_lists.serve_lists(session, step["serve_lists"], sys.modules[__name__])
        return
    if "stock" in step:
        host_stock.serve_stock(session, step["stock"], sys.modules[__name__])
        return
    if "serve_boards" in step:
        host_boards.serve_boards(session, step["serve_boards"], sys.modules[__name__])
        return
    if "serve_forum" in step:
        host_forum.serve_forum(session, step["serve_forum"], sys.modules[__name__])
        return
    if "serve_pds" in step:
        host_pds.serve_pds(session, step["serve_pds"], sys.modules[__name__])
        return
    if "serve_kwd" in step:
        host_kwd.serve_kwd(session, step["serve_kwd"], sys.modules[__name__])
        return
    if "close" in step:
        session.sock.close()
        session.closed = True
        return
    if step.get("send") == "text":
        session.send(step["text"].encode("latin-1"))
        return
    if step.get("send") == "bytes":
        session.send(bytes.fromhex(step["hex"]))
        return
    if "send" in step:
        bad = step.get("bad_crc", False)
        if step["send"] == "file":
            send_file(session, step)
        elif step["send"] == "control":
            four = step["four"].encode("latin-1") if "four" in step else bytes.fromhex(step["four_hex"])
            session.send(hf.control_frame(session.conn_type, ord(step["type"]), four, ord(step["sub"]),
                                          bad_crc=bad))
        else:
            payload = bytes.fromhex(step.get("payload_hex", ""))
            session.send(hf.data_frame(session.conn_type, ord(step["letter"]), payload, ord(step["sub"]),
                                       bad_crc=bad))
        return
    kind = step["expect"]
    if kind in ("control", "data"):
        check(session.expect_frame(kind == "control"), step)
    elif kind == "request":
        expect_request(session, step)
    elif kind == "cue":
        expect_client_record(session, "N", step["text"].encode("cp949") + b"\0")
    elif kind == "reply":
        expect_client_record(session, "K", hs.record(step["fields"]))
    elif kind == "command":
        expect_client_record(session, step["letter"], step["text"].encode("cp949") + b"\0")
    elif kind == "picture":
        expect_client_record(session, "b", step["name"].encode("cp949") + b"\0")
        send_file(session, {"letter": "b", "name": "!!!" + step["name"], "path": step["path"],
                            "time": hs.file_time(step["date"])})
    elif kind == "upload":
        expect_upload(session, step)
    elif kind == "bytes":
        expect_bytes(session, step)
    elif kind == "raw":
        expect_raw(session, step)
    elif kind == "nothing":
        if session.receive(time.monotonic() + step.get("seconds", 1.0)) or session.raw:
            raise Failure("expected nothing, got %s" % bytes(session.raw[:32]).hex())
    elif kind == "quiet":
        frame = session.next_frame(step.get("seconds", 1.0))
        if frame is not None:
            raise Failure("expected quiet, got %s" % frame.describe())
    elif kind == "closed":
        frame = session.next_frame()
        if frame is not None or not session.closed:
            raise Failure("expected the line to close")
    else:
        raise Failure("unknown step %r" % step)


def bind_port(listener, port_range):
    """Binds to the first free port of the range (a telnet port, or one just past them), else any."""
    low, high = port_range
    for port in range(low, high + 1):
        try:
            listener.bind(("127.0.0.1", port))
            return
        except OSError:
            continue
    listener.bind(("127.0.0.1", 0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script")
    parser.add_argument("--script-file")
    parser.add_argument("--conn-type", type=int, default=1)
    parser.add_argument("--recv-buffer", type=int, default=0)
    parser.add_argument("--port-range", type=int, nargs=2, default=(0, 0), metavar=("LOW", "HIGH"))
    parser.add_argument("--login-preset", action="store_true")
    parser.add_argument("--term-preset", action="store_true")
    args = parser.parse_args()
    if args.login_preset or args.term_preset:
        steps = hl.preset_script()
        steps.insert(-1, {"memo_preset": True})  # two simulated members write and talk (host_memo.py)
        if args.term_preset:
            # The start page leads to the terminal menu.
            steps[-1]["serve_menu"]["start_page"] = "TOP.SVC.TERM"
        wait = math.inf  # a member at the keyboard takes as long as it takes
    else:
        text = args.script if args.script is not None else open(args.script_file).read()
        steps = json.loads(text)
        wait = WAIT_SECONDS

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if args.recv_buffer:
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, args.recv_buffer)
    bind_port(listener, args.port_range)
    listener.listen(1)
    listener.settimeout(None if math.isinf(wait) else wait)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    preset = args.login_preset or args.term_preset
    while True:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            print("FAIL no connection", flush=True)
            return 1
        if not preset:
            listener.close()
        code = play(Session(conn, args.conn_type, wait), steps)
        # A preset session ends with the member's logout; the next connection starts another.
        if not preset:
            return code


def play(session, steps):
    """Runs the steps on one connection: 0 when every step passed, else 1."""
    try:
        for index, step in enumerate(steps):
            try:
                run_step(session, step)
            except Failure as failure:
                print("FAIL step %d: %s" % (index, failure), flush=True)
                return 1
        print("OK", flush=True)
        return 0
    finally:
        if not session.closed:
            session.sock.close()


if __name__ == "__main__":
    sys.exit(main())
