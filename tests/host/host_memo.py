"""host_memo.py: the test host's memo service, learnt from the wire. The host keeps simulated members
(online, offline, refusing, suspended), delivers the client's memos ("S|n|id...|1|text|" under 'l')
and answers with "PUT|k|code/id|..." for those it cannot reach (X offline, N refusing, U suspended);
it remembers "MES|X|"/"MES|O|" (while refused it sends the client no memos); it answers talk requests
("TALK|id|" under 'U') with "TALK|OK!|" or "TALK|NOK!|", ends talks ("TALK|QUIT!|" answered alike), and
lets an online member that "replies" answer memos and talk lines. Toward the client it sends memos
under 'l' in pieces ('E', ..., 'H'), blocks of kept memos, "ERR" texts, talk records under '?'
(requests, answers, lines, the partner-left notice) and buddy reports under '_' (connect and leave
'E'). The frames themselves are test_host.py's, handed in as `host`. Python 3 standard library only.

  {"memo": {"members": {"kim": {"state": "online", "replies": true}, "lee": {"state": "offline"}},
            "steps": [
    {"from": "kim", "memo": "hello", "pieces": 3}     a memo in three pieces ('E', 'E', 'H')
    {"block": [["kim", "first"], ["lee", "second"]]}  kept memos at login: one block
    {"memo_record": "ERR|no such member|"}            any memo-channel record, in one 'H' piece
    {"talk": "TALK|kim|"}                             any talk record ('?')
    {"buddy": "E|/kim/O|"}                            any buddy record ('_')
    {"buddy_login": true}                             the login's 'P', 'A' and 'L' (host_buddy.py)
    {"expect": "l", "text": "S|1|kim|1|hi|"}          the client's next memo or talk request; the
                                                      service then answers it ("answer": false: not)
    {"cue": "STEP"}                                   waits for the client's move command STEP
    {"event": "record", "letter": "E", "fields": ["MENU"]}   a session event, as at the top level
    {"relogin": {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}}
                                                      a new login on the line: "LOG|" under 'U'
                                                      answered "LOG|1|", then the login packet
                                                      checked and answered as the login stage does
Requests of other kinds that arrive while a step waits are answered as the menu server answers them.
    {"serve": true}]}}                                answers every request until the client leaves
Texts are JSON strings, sent and compared as CP949 bytes."""

import host_buddy
import host_session as hs

MEMO_LETTER = "l"
TALK_LETTER = "?"
BUDDY_LETTER = "_"
PREFIX = "[메모:"
PARTNER_LEFT = "#   상대방이 접속을 종료했습니다 !!"
# Reason codes of the members the host cannot reach.
REASONS = {"offline": "X", "refusing": "N", "suspended": "U"}
STATES = ("online",) + tuple(REASONS)

# The members of `scripts/run`: kim answers, lee is away.
PRESET_MEMBERS = {"kim": {"state": "online", "replies": True}, "lee": {"state": "offline"}}
PRESET_GREETING = ("kim", "안녕하세요! 메모를 보내거나 1:1 대화를 걸어 보세요.")
# Every this many requests of the client, lee connects or leaves (a banner greets him).
PRESET_BUDDY_EVERY = 15
# Their buddy side: kim and lee on the 떴다 ID list, one memo group.
PRESET_BUDDY = {"buddies": [{"english": "kim", "korean": "김철수"}, {"english": "lee"}],
                "groups": {"친구": ["kim", "lee"]}, "profiles": {"kim": "kim|김철수|학생|03-01|99-01-01|서울|바둑|"}}


def cp949(text):
    return text.encode("cp949")


def memo_text(sender, text):
    """A single memo as the host sends it, with its zero."""
    return cp949(PREFIX + sender + "] " + text) + b"\0"


def block_text(memos):
    """Kept memos in one block: "sender text" lines, each ended by CR LF, then the zero."""
    return b"".join(cp949(sender + " " + text) + b"\r\n" for sender, text in memos) + b"\0"


def pieces(data, count):
    """The record cut into count pieces (at least one byte each)."""
    count = max(1, min(count, len(data)))
    size = -(-len(data) // count)
    return [data[i:i + size] for i in range(0, len(data), size)]


def fields(record):
    """The '|' fields of a request without its zero."""
    return record.split(b"\0", 1)[0].split(b"|")


class MemoService:
    def __init__(self, members, buddy=None):
        for member_id, member in members.items():
            if member.get("state", "online") not in STATES:
                raise ValueError("unknown state of %r: %r" % (member_id, member))
        self.members = {member_id.lower(): dict(member, id=member_id) for member_id, member in members.items()}
        self.buddy = host_buddy.BuddyService(buddy or {}, self.members)
        self.refused = False
        self.partner = None
        self.requests = set()  # members who asked the client for a talk

    def member(self, member_id):
        return self.members.get(member_id.lower())

    def undelivered(self, recipients):
        """The PUT entries of the recipients the host cannot reach: (code, id)."""
        entries = []
        for member_id in recipients:
            member = self.member(member_id)
            state = member.get("state", "online") if member else "offline"
            if state != "online":
                entries.append((REASONS[state], member_id))
        return entries

    def answers(self, letter, record):
        """What the host sends for one request of the client: a list of (letter, data, pieces)."""
        text = record.split(b"\0", 1)[0]
        parts = fields(record)
        out = []
        if self.buddy.handles(letter, record):
            return [(answer_letter, data, 1) for answer_letter, data in self.buddy.answers(letter, record)]
        if letter == MEMO_LETTER and parts[0] == b"S" and len(parts) >= 5:
            count = int(parts[1]) if parts[1].isdigit() else 0
            recipients = [p.decode("cp949", "replace") for p in parts[2:2 + count]]
            body = parts[3 + count].decode("cp949", "replace") if len(parts) > 3 + count else ""
            entries = self.undelivered(recipients)
            if entries:
                put = "PUT|%d|" % len(entries) + "".join("%s/%s|" % entry for entry in entries)
                out.append((MEMO_LETTER, cp949(put) + b"\0", 1))
            for member_id in recipients:
                member = self.member(member_id)
                if member and member.get("state") == "online" and member.get("replies") and not self.refused:
                    out.append((MEMO_LETTER, memo_text(member["id"], "잘 받았어요: " + body), 1))
        elif letter == MEMO_LETTER and text in (b"MES|X|", b"MES|O|"):
            self.refused = text == b"MES|X|"
        elif letter == "U" and text == b"TALK|QUIT!|":
            self.partner = None
            out.append((TALK_LETTER, text + b"\0", 1))
        elif letter == "U" and parts[0] == b"TALK" and len(parts) >= 2:
            member_id = parts[1].decode("cp949", "replace")
            member = self.member(member_id)
            if member_id.lower() in self.requests or (member and member.get("state") == "online"):
                self.requests.discard(member_id.lower())
                self.partner = member["id"] if member else member_id
                out.append((TALK_LETTER, b"TALK|OK!|\0", 1))
            else:
                out.append((TALK_LETTER, b"TALK|NOK!|\0", 1))
        elif letter == "U" and self.partner and not text.startswith(b"BUDDY|"):
            member = self.member(self.partner)
            if member and member.get("replies"):
                out.append((TALK_LETTER, cp949("[%s] " % member["id"]) + text + b"\0", 1))
        return out


def send_data(host, session, letter, data, count=1):
    """Service data under a letter: control 'E', then the pieces; memo pieces carry 'E' (more
    follows) and 'H' (the last), the other channels one record with 'G'."""
    if letter != MEMO_LETTER:
        host.send_record(session, letter, data)
        return
    host.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    host.check(host.expect_ack(session), {"four": letter + "***"})
    chunks = pieces(data, count)
    for index, chunk in enumerate(chunks):
        sub = "H" if index == len(chunks) - 1 else "E"
        session.send(host.hf.data_frame(session.conn_type, ord(letter), chunk, ord(sub)))


def serve_request(host, session, service, letter, record):
    """Answers one request of the client; False when it is none of the memo service's."""
    if letter not in (MEMO_LETTER, "U"):
        return False
    for answer_letter, data, count in service.answers(letter, record):
        send_data(host, session, answer_letter, data, count)
    return True


def next_request(host, session):
    """The next whole request (letter, record), acknowledging control frames on the way; None when
    the client has left."""
    return host.hm.next_request(host, session)


def wanted_request(host, session, service, wanted):
    """The next request that wanted(letter, record) accepts; the others on the way are served (the
    memo service's own, or the menu server's answers), so that the client's start-up goes on."""
    while True:
        request = next_request(host, session)
        if request is None:
            return None
        letter, record = request
        if wanted(letter, record):
            return request
        if not serve_request(host, session, service, letter, record):
            host.hm.answer(host, session, getattr(session, "menu", None) or host.hm.merged_menu(), letter, record)


def relogin(host, session, service, answer):
    """The client logs in again without dropping the line: the log-out request, then one login
    packet, which must carry what the answer expects."""
    logout = b"LOG|\0"
    if wanted_request(host, session, service, lambda letter, record: letter == "U" and record == logout) is None:
        raise host.Failure("the client left before logging out")
    host.send_record(session, "K", b"LOG|1|\0")
    request = wanted_request(host, session, service, lambda letter, record: letter == "B")
    if request is None:
        raise host.Failure("the client left before logging in again")
    try:
        packet = host.lp.decode_login_packet(request[1])
    except ValueError as error:
        raise host.Failure("login packet: %s" % error)
    wrong = host.hl.packet_mismatches(packet, answer, False)
    if wrong:
        raise host.Failure("login packet: %s" % "; ".join(wrong))
    host.send_record(session, "C", host.hl.answer_record(answer, relogin=True))


def run_memo_stage(host, session, stage):
    service = MemoService(stage.get("members", {}), stage.get("buddy"))
    session.memo_service = service
    for step in stage.get("steps", []):
        if "from" in step:
            if service.refused:
                continue
            send_data(host, session, MEMO_LETTER, memo_text(step["from"], step["memo"]), step.get("pieces", 1))
        elif "block" in step:
            send_data(host, session, MEMO_LETTER, block_text(step["block"]), 1)
        elif "memo_record" in step:
            send_data(host, session, MEMO_LETTER, cp949(step["memo_record"]) + b"\0", 1)
        elif "talk" in step:
            record = cp949(step["talk"])
            if record.startswith(b"TALK|") and record[5:-1] not in (b"OK!", b"NOK!", b"QUIT!", b""):
                service.requests.add(record[5:-1].decode("cp949", "replace").lower())
            host.send_record(session, TALK_LETTER, record + b"\0")
        elif "buddy" in step:
            host.send_record(session, BUDDY_LETTER, cp949(step["buddy"]) + b"\0")
        elif step.get("buddy_login"):
            for record in service.buddy.login_records():
                host.send_record(session, BUDDY_LETTER, record)
        elif "cue" in step:
            cue = cp949(step["cue"]) + b"\0"
            if wanted_request(host, session, service, lambda letter, record: letter == "N" and record == cue) is None:
                raise host.Failure("the client left before the cue %r" % step["cue"])
        elif "expect" in step:
            request = wanted_request(host, session, service, lambda letter, record: letter in (MEMO_LETTER, "U"))
            if request is None:
                raise host.Failure("the client left before %r" % step["text"])
            letter, record = request
            wanted = cp949(step["text"]) + b"\0"
            if letter != step["expect"] or record != wanted:
                raise host.Failure("expected %r under %r, got %r under %r" % (wanted, step["expect"], record, letter))
            if step.get("answer", True):
                serve_request(host, session, service, letter, record)
        elif "event" in step:
            host.session_event(session, step)
        elif "relogin" in step:
            relogin(host, session, service, step["relogin"])
        elif step.get("serve"):
            while True:
                request = next_request(host, session)
                if request is None:
                    return
                serve_request(host, session, service, *request)
        else:
            raise host.Failure("unknown memo step %r" % step)


def preset_service():
    return MemoService(PRESET_MEMBERS, PRESET_BUDDY)


def preset_greeting(host, session):
    """The first memo of `scripts/run`'s session and the buddy side's login records, sent after the
    client's first request."""
    sender, text = PRESET_GREETING
    send_data(host, session, MEMO_LETTER, memo_text(sender, text), 2)
    # The buddy side's login: the exposure, the 떴다 ID service, and kim and lee on the list.
    for record in session.memo_service.buddy.login_records():
        host.send_record(session, BUDDY_LETTER, record)


def owns(service, letter, record):
    """Whether a request is the memo service's own: a memo-channel, talk or buddy record (a talk
    line is any other 'U' text, which only a talk takes; see serve_talk_line)."""
    return letter == MEMO_LETTER or service.buddy.handles(letter, record) or \
        (letter == "U" and fields(record)[0] == b"TALK")


def serve_session_request(host, session, letter, record):
    """For the menu server of `scripts/run`'s session: the greeting with the first request after the
    session's menu went out, and the memo service's answer to a memo, talk or buddy request (True
    when it was one)."""
    service = getattr(session, "memo_service", None)
    if service is None:
        return False
    if getattr(session, "memo_greeting", False) and getattr(session, "menu_sent", False):
        session.memo_greeting = False
        preset_greeting(host, session)
    answered = owns(service, letter, record) and serve_request(host, session, service, letter, record)
    session.memo_requests = getattr(session, "memo_requests", 0) + 1
    if session.memo_requests % PRESET_BUDDY_EVERY == 0:
        report_buddy(host, session, service, "lee")
    return answered


def serve_talk_line(host, session, letter, record):
    """A 'U' text that no service of the menu took: a line of the talk under way, if there is one."""
    service = getattr(session, "memo_service", None)
    if service is None or letter != "U" or service.partner is None:
        return False
    return serve_request(host, session, service, letter, record)


def report_buddy(host, session, service, member_id):
    """lee of the preset comes and goes now and then: his state flips and the host reports it."""
    member = service.member(member_id)
    member["state"] = "offline" if member.get("state") == "online" else "online"
    state = "O" if member["state"] == "online" else "X"
    host.send_record(session, BUDDY_LETTER, cp949("E|/%s/%s|" % (member["id"], state)) + b"\0")


def start_preset(session):
    session.memo_service = preset_service()
    session.memo_greeting = True
