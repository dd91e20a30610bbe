"""host_term.py: the test host's terminal sessions. A terminal step switches the session to terminal
mode (session command 'F' under control 'D'), plays raw text to the client and checks the raw bytes
it types back, and returns to framed mode ('K'); the switches ask for no acknowledgement, so the raw
stream carries only what the member typed. A text login plays the prompts of a terminal-mode login,
split across sends, and checks the member ID and password that answer them. Texts are JSON strings
sent and compared as CP949 bytes. Python 3 standard library only."""

import time

import host_termxfer

ENTER = b"F***"
LEAVE = b"K***"
ID_PROMPT = "회원 ID  :"
PASSWORD_PROMPT = "비밀번호 :"


class TermFailure(Exception):
    pass


def cp949(text):
    return text.encode("cp949")


def expect_typed(session, wanted):
    got = session.take_raw(len(wanted))
    if got != wanted:
        raise TermFailure("expected typed bytes %s, got %s" % (wanted.hex(), got.hex()))


def split_send(session, text, at):
    """Sends the text in two pieces, cut at byte `at`, with a pause between them."""
    data = cp949(text)
    session.send(data[:at])
    time.sleep(0.2)
    session.send(data[at:])


def text_login(session, login):
    """The prompts of a terminal-mode login, each split across two sends; the client answers each
    with its text and LF (an empty answer: nothing is expected)."""
    split_send(session, "\r\n" + ID_PROMPT, 5)
    if login.get("member_id"):
        expect_typed(session, cp949(login["member_id"]) + b"\n")
    split_send(session, "\r\n" + PASSWORD_PROMPT, 4)
    if login.get("password"):
        expect_typed(session, cp949(login["password"]) + b"\n")


def echo_line(session):
    """Echoes what the member types until CR (a member at the keyboard takes as long as it takes)."""
    while True:
        data = session.take_raw(1)
        if not data:
            continue
        session.send(b"\r\n" if data == b"\r" else data)
        if data == b"\r":
            return


def serve_until_quiet(session, seconds, ack):
    """Acknowledges the client's frames as the serve step does until none arrives for a while, so
    that nothing the client sent before the switch is taken for typed bytes."""
    count = 0
    while True:
        frame = session.next_frame(seconds)
        if frame is None:
            return
        if frame.control:
            if frame.sub in (ord("A"), ord("C")):
                ack(session, frame.four)
            continue
        count += len(frame.payload)
        if frame.sub in (ord("F"), ord("G")):
            ack(session, count.to_bytes(4, "big"))
        if frame.sub in (ord("G"), ord("H")):
            count = 0


PICTURE_ACK_A = bytes.fromhex("014123400d00")
PICTURE_ACK_D = bytes.fromhex("014423400d00")
PICTURE_ABORT = bytes.fromhex("015a23400d00")


def picture_packet(kind, data, checksum=None):
    """A picture packet: SOH, type, checksum and data with '#' escapes, CR."""
    def escaped(values):
        out = bytearray()
        for b in values:
            if b == 0x23:
                out += b"##"
            elif b in (0x01, 0x0D):
                out += bytes([0x23, b ^ 0x40])
            else:
                out.append(b)
        return bytes(out)
    check = sum(data) & 0xFF if checksum is None else checksum
    return b"\x01" + kind + escaped(bytes([check])) + escaped(data) + b"\r"


def send_picture(session, spec):
    """{"file": path, "header": "5 12", "damaged": true}: the JPEG announcement, the header and the
    file in data packets of 1,024 bytes, each answered before the next, then the end packet. With
    "damaged", two bad data packets follow the first one, the abort is expected and a CR ends the
    client's drain."""
    with open(spec["file"], "rb") as f:
        data = f.read()
    session.send(b"\x1b%B4")
    session.send(picture_packet(b"A", spec.get("header", "5 12").encode("ascii")))
    expect_typed(session, PICTURE_ACK_A)
    for at in range(0, len(data), 1024):
        session.send(picture_packet(b"D", data[at:at + 1024]))
        expect_typed(session, PICTURE_ACK_D)
        if spec.get("damaged"):
            session.send(picture_packet(b"D", b"bad", 1) + picture_packet(b"D", b"bad", 2))
            expect_typed(session, PICTURE_ABORT)
            session.send(b"drained\r")
            return
    session.send(picture_packet(b"Z", b""))


def terminal_step(session, step, send_control, ack):
    """{"terminal": [items], "enter": true, "leave": true, "quiet": seconds}; an item is {"raw": text},
    {"raw_hex": hex}, {"typed": text}, {"typed_hex": hex}, {"sleep": seconds}, {"login": {...}}, {"picture": {...}} or {"program": {...}} (host_termxfer)."""
    if step.get("enter", True):
        serve_until_quiet(session, step.get("quiet", 1.0), ack)
        send_control(session, "D", ENTER, "B")
        time.sleep(step.get("settle", 0.5))
    for item in step["terminal"]:
        if "raw" in item:
            session.send(cp949(item["raw"]))
        elif "raw_hex" in item:
            session.send(bytes.fromhex(item["raw_hex"]))
        elif "typed" in item:
            expect_typed(session, cp949(item["typed"]))
        elif "typed_hex" in item:
            expect_typed(session, bytes.fromhex(item["typed_hex"]))
        elif "sleep" in item:
            time.sleep(item["sleep"])
        elif "login" in item:
            text_login(session, item["login"])
        elif "picture" in item:
            send_picture(session, item["picture"])
        elif "program" in item:
            host_termxfer.run_program(session, item["program"])
        elif "echo_line" in item:
            echo_line(session)
        else:
            raise TermFailure("unknown terminal item %r" % (item,))
    if step.get("leave", True):
        send_control(session, "D", LEAVE, "B")


def preset_screen():
    """What the terminal preset shows: colours, cursor addressing and Korean text."""
    return [
        {"raw": "\x1b[2J\x1b[1;1H\x1b[1;33;44m 터미널 서비스 \x1b[0m\r\n"},
        {"raw": "\x1b[3;5H\x1b[32m초록\x1b[0m \x1b[31m빨강\x1b[0m \x1b[1;37m흰색\x1b[0m\r\n"},
        {"raw": "\x1b[5;1H아무 글자나 입력하세요 (Enter 로 끝).\r\n"},
    ]


def preset_step():
    """The terminal of the preset session: the screen, then whatever the member types is echoed until
    Enter, when the service ends (ESC % 9 "1"); once the terminal has answered it (ESC & 3 LF), and
    so reads no more of the line as its text, the host returns to framed mode and goes on serving."""
    return {"terminal": preset_screen() + [{"echo_line": True}, {"raw": "\x1b%91"}, {"typed_hex": "1b26330a"}]}

