"""host_chat.py: the chat stage of the test host. When the member opens a chat page the client sends
the page's move command; the stage waits for it, answers with the start event that reaches the
service as its letter '6' (session control 'D' "H***", on which the driver posts '6'), and plays
the lobby's world: the waiting room as one list record WR under 'L' ("WR|nick id,nick id,...|") and
the rooms as a CR list under 'L' (the header "CR|" and one row record per room,
"number|state|count|owner|title|nick id,...|", in one delivery). Python 3 standard library only.

  {"chat": {"page": "TOP.CHAT",
            "waiting": [["민수", "minsu"], ["길동", "hong"]],
            "rooms": [["1", "O", "2/10", "hong", "즐거운 대화방", [["길동", "hong"], ["민수", "minsu"]]]],
            "then": [further steps]}}

With "world" in place of "waiting" and "rooms" the stage plays a whole chat session, checking
every request the client makes, byte for byte, in the order it makes them:

  {"chat": {"page": "TOP.CHAT",
            "world": {"member": ["lumo", "lumo01", "A"], "waiting": [...], "rooms": [...],
                      "members": {"minsu": {"nickname": "민수", "answers": {"hello": "반가워요"}}},
                      "audience": "12"},
            "steps": [chat steps]}}

With "moved": true the page's move command was taken by an earlier step (a "serve_menu" until it),
and the stage begins with the start event.

Chat steps (texts are sent and compared as CP949):
  {"start": "start notice"}   CONF S, "ID|" asked, the ID record, "W|0|" asked, the lobby lists
                              (below), "PP|<letter>|" asked under 'K'
  {"lobby": true}             WR in two pieces, in a live chat (a world with "audience") "W|GR0|"
                              asked and the audience room's GR record, "W|1-30|" asked, the CR list
                              in pieces
  {"join": "1", "note": "x"}  "J|1|" asked, CONF C, "W|MY|" asked, the room's CR record with its
                              participants and the member
  {"say": "hello"}            the member's line under 'V'; the host echoes it under the member's
                              nickname, and every scripted member with an answer to it answers
  {"whisper": ["minsu", "text"]}   a whispered line of that member ("민수(귓속말)>text")
  {"enter": ["nick", "id"]} / {"left": ["nick", "id"]}   system lines of a participant
  {"conf": ["A", "text"]}     a CONF record; {"content": [...]} under 'K'; {"dialog": [...]} under
                              'Q'; {"line": "text"} a TEXT line; {"list": [[fields], ...],
                              "pieces": n} a LIST delivery in n pieces
  {"ask": "prompt", "answer": "ABCD"}   the input box question ('K' F); the answer checked under
                              'V' (or "Q|" under 'K' when "answer" is null)
  {"vote": "question\r\n1 a\r\n2 b", "answer": "2"}   VOTE; "VOTE|2|" checked under 'U'
  {"photo": ["minsu", 600]}   a photo of that ID: its header, then 600 bytes in three pieces
  {"request": "W|0|", "letter": "U"}   one request checked
  {"leave": "bye"}            "/q" asked under 'V', CONF W, "W|0|" asked, the lobby lists
  {"rename": "abc"}           "N|abc|" asked; the DIALOG answer under 'Q' ("\n # <id>님의
                              대화명이 <old>에서 "abc"(으)로 바뀌었습니다"), then the room's system
                              line ("# <id>님의 대화명이 ..."); the member's lines are echoed as abc
  {"rename": "kim", "refuse": "text"}   "N|kim|" asked, the refusal under 'Q', the name kept
  {"exit": true}              the EXIT letter '5'
"""

import host_frames as hf
import host_session as hs

import host_chatdlg  # noqa: E402  (the look-up answers; it imports this module back)

LIST_LETTER = "L"


def users_text(users):
    """The comma-ended "nickname ID" items of a waiting room or of a room's participants."""
    items = []
    for nickname, member_id in users:
        if " " in member_id or "," in nickname + member_id:
            raise ValueError("a user item carries a blank ID or a comma: %r" % ((nickname, member_id),))
        items.append("%s %s," % (nickname, member_id))
    return "".join(items)


def waiting_record(users):
    return hs.record(["WR", users_text(users)])


def rooms_delivery(rooms):
    """The CR header and a row record per room, as one piece of service data."""
    data = hs.record(["CR"])
    for number, state, count, owner, title, people in rooms:
        data += hs.record([number, state, count, owner, title, users_text(people)])
    return data


def run_chat_stage(session, stage, run_step, send_record, host=None):
    """Plays the stage with the test host's own step runner and record sender. After the waiting
    room a general chat asks for its first page of rooms ("W|1-30|" under 'U'), checked when the
    host module is given."""
    if not stage.get("moved", False):
        run_step(session, {"expect": "cue", "text": stage.get("page", "TOP.CHAT")})
    run_step(session, {"event": "hint"})
    if "world" in stage:
        if host is None:
            raise ValueError("a chat world needs the test host module")
        world = ChatWorld(stage["world"], host, session, send_record)
        for step in stage.get("steps", []):
            if not world.step(step):
                run_step(session, step)
        return
    if stage.get("waiting"):
        send_record(session, LIST_LETTER, waiting_record(stage["waiting"]))
        wanted = stage.get("room_request", "W|1-30|")
        if host is not None and wanted:
            record = host.take_request(session, "U")
            if record.rstrip(b"\0") != wanted.encode("cp949"):
                raise host.Failure("expected %r under 'U', got %r" % (wanted, record))
    if stage.get("rooms"):
        send_record(session, LIST_LETTER, rooms_delivery(stage["rooms"]))
    for step in stage.get("then", []):
        run_step(session, step)


# The chat world: the lobby's waiting users and rooms, the member and the scripted members.


def participants_text(people):
    """The comma-ended "nickname ID letter" items of a room's participants."""
    items = []
    for nickname, member_id, letter in people:
        if " " in member_id or "," in nickname + member_id + letter:
            raise ValueError("a participant carries a blank ID or a comma: %r" % ((nickname, member_id),))
        items.append("%s %s %s," % (nickname, member_id, letter))
    return "".join(items)


def send_pieces(host, session, letter, data, pieces):
    """Service data in `pieces` frames of about equal size: 'E' on all but the last, 'G' on it."""
    pieces = max(1, min(pieces, len(data)))
    host.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    host.check(host.expect_ack(session), {"four": letter + "***"})
    size = -(-len(data) // pieces)
    chunks = [data[i:i + size] for i in range(0, len(data), size)] or [b""]
    for index, chunk in enumerate(chunks):
        last = index == len(chunks) - 1
        session.send(hf.data_frame(session.conn_type, ord(letter), chunk, ord("G" if last else "E")))
    host.expect_ack(session)


def expect(host, session, text, letter="U"):
    record = host.take_request(session, letter).rstrip(b"\0")
    wanted = text.encode("cp949")
    if record != wanted:
        raise host.Failure("expected %r under %r, got %r" % (text, letter, record))


class ChatWorld:
    def __init__(self, world, host, session, send_record):
        self.host = host
        self.session = session
        self.send_record = send_record
        self.nickname, self.member_id, self.letter = world.get("member", ["lumo", "lumo01", "A"])
        self.waiting = world.get("waiting", [])
        self.rooms = world.get("rooms", [])
        self.members = world.get("members", {})
        # The audience room's head count of a live chat; None in the other chats.
        self.audience = world.get("audience")
        self.room = None

    def send(self, letter, fields):
        self.send_record(self.session, letter, hs.record(fields))

    def lobby(self):
        waiting = waiting_record(self.waiting + [[self.nickname, self.member_id]])
        send_pieces(self.host, self.session, LIST_LETTER, waiting, 2)
        if self.audience is not None:
            # A live chat asks for its audience room between the waiting users and the rooms.
            expect(self.host, self.session, "W|GR0|")
            send_pieces(self.host, self.session, LIST_LETTER, hs.record(["GR", self.audience]), 1)
        expect(self.host, self.session, "W|1-30|")
        data = hs.record(["CR"])
        for number, state, count, owner, title, people in self.rooms:
            data += hs.record([number, state, count, owner, title, participants_text(people)])
        send_pieces(self.host, self.session, LIST_LETTER, data, 3)

    def start(self, notice):
        self.send("A", ["S", notice])
        expect(self.host, self.session, "ID|")
        self.send("K", ["ID", self.member_id, "0"])
        expect(self.host, self.session, "W|0|")
        self.lobby()
        expect(self.host, self.session, "PP|%s|" % self.letter, "K")

    def join(self, number, note):
        expect(self.host, self.session, "J|%s|" % number)
        room = next((r for r in self.rooms if r[0] == number), None)
        if room is None:
            raise self.host.Failure("no room %r in the world" % number)
        self.room = room
        self.send("A", ["C", note])
        expect(self.host, self.session, "W|MY|")
        number, state, count, owner, title, people = room
        people = people + [[self.nickname, self.member_id, self.letter]]
        # The count ("present/size") now holds the member too.
        count = "%d/%s" % (len(people), count.split("/")[-1])
        data = hs.record(["CR"]) + hs.record([number, state, count, owner, title, participants_text(people)])
        send_pieces(self.host, self.session, LIST_LETTER, data, 1)

    def say(self, text):
        expect(self.host, self.session, text, "V")
        self.send("O", ["C", "%s>%s" % (self.nickname, text)])
        for member in self.members.values():
            answer = member.get("answers", {}).get(text)
            if answer is not None:
                self.send("O", ["C", "%s>%s" % (member["nickname"], answer)])

    def whisper(self, member_id, text):
        member = self.members[member_id]
        self.send("O", ["C", "%s(귓속말)>%s" % (member["nickname"], text)])

    def leave(self, note):
        expect(self.host, self.session, "/q", "V")
        self.send("A", ["W", note])
        expect(self.host, self.session, "W|0|")
        self.room = None
        self.lobby()

    def rename(self, nickname, refusal):
        expect(self.host, self.session, "N|%s|" % nickname)
        if refusal is not None:
            self.send("Q", ["A", "", "", refusal])
            return
        change = "# %s님의 대화명이 %s에서 \"%s\"(으)로 바뀌었습니다" % (
            self.member_id, self.nickname, nickname)
        # The member's answer begins with a line feed; the room sees the change as a system line.
        self.send("Q", ["A", "", "", "\n " + change])
        self.send("O", ["C", change])
        self.nickname = nickname

    def photo(self, member_id, size):
        self.send_record(self.session, "g", hs.cp949("JPG%s.JPG %d" % (member_id, size)) + b"\0")
        send_pieces(self.host, self.session, "g", bytes(i % 251 for i in range(size)), 3)

    def step(self, step):
        if "start" in step:
            self.start(step["start"])
        elif "lobby" in step:
            self.lobby()
        elif "join" in step:
            self.join(step["join"], step.get("note", ""))
        elif "say" in step:
            self.say(step["say"])
        elif "whisper" in step:
            self.whisper(*step["whisper"])
        elif "enter" in step:
            nickname, member_id = step["enter"]
            self.send("O", ["C", "# %s(%s) 회원이 입실했습니다" % (nickname, member_id)])
        elif "left" in step:
            nickname, member_id = step["left"]
            self.send("O", ["C", "# %s(%s) 회원이 퇴실했습니다" % (nickname, member_id)])
        elif "conf" in step:
            self.send("A", step["conf"])
        elif "content" in step:
            self.send("K", step["content"])
        elif "dialog" in step:
            self.send("Q", step["dialog"])
        elif "line" in step:
            self.send("O", ["C", step["line"]])
        elif "list" in step:
            data = b"".join(hs.record(fields) for fields in step["list"])
            send_pieces(self.host, self.session, LIST_LETTER, data, step.get("pieces", 1))
        elif "ask" in step:
            self.send("K", ["F", step["ask"]])
            if step.get("answer") is None:
                expect(self.host, self.session, "Q|", "K")
            else:
                expect(self.host, self.session, step["answer"], "V")
        elif "vote" in step:
            self.send("K", ["VOTE", step["vote"]])
            expect(self.host, self.session, "VOTE|%s|" % step["answer"])
        elif "photo" in step:
            self.photo(*step["photo"])
        elif "request" in step:
            expect(self.host, self.session, step["request"], step.get("letter", "U"))
        elif "leave" in step:
            self.leave(step["leave"])
        elif "rename" in step:
            self.rename(step["rename"], step.get("refuse"))
        elif "exit" in step:
            self.send_record(self.session, "5", b"\0")
        elif host_chatdlg.handles(step):
            host_chatdlg.run(self, step)
        else:
            return False
        return True
