"""host_chat_preset.py: the chat of `scripts/run`'s session (the menu's "대화방"). The move to the chat
page gets the chat's start event, the start notice and the member's ID, then the lobby: two members
waiting and one open room. The requests that follow are answered as they come, in any order: the
lobby lists ("W|0|" and the page of rooms), a join ("J|1|" and the room's "W|MY|"), lines said in the
room (echoed under the member's name; "안녕" gets minsu's answer), leaving the room ("/q") and the
picture letter ("PP|x|" under 'K'). The frames themselves are test_host.py's, handed in as `host`.
Python 3 standard library only."""

import host_chat as hc
import host_session as hs

NOTICE = "LumoWin 테스트 호스트의 대화방입니다."
WAITING = [["민수", "minsu"], ["길동", "hong"]]
ROOMS = [["1", "O", "2/10", "hong", "테스트 호스트 대화방", [["길동", "hong", "A"], ["민수", "minsu", "B"]]]]
ANSWERS = {"안녕": "민수>반가워요!"}


def is_chat_page(menu_item):
    """Whether a menu item opens the chat (its script names the chat program)."""
    return len(menu_item) > 3 and "###CHAT.EXE" in menu_item[3].upper()


class PresetChat:
    def __init__(self, host, session):
        self.host = host
        self.session = session
        self.member = getattr(session, "member_id", "GUEST")
        self.room = None

    def send(self, letter, fields):
        self.host.send_record(self.session, letter, hs.record(fields))

    def start(self):
        self.host.session_event(self.session, {"event": "hint"})
        self.send("A", ["S", NOTICE])

    def rooms(self):
        data = hs.record(["CR"])
        for number, state, count, owner, title, people in ROOMS:
            if self.room == number:
                people = people + [[self.member, self.member, "A"]]
            data += hs.record([number, state, count, owner, title, hc.participants_text(people)])
        hc.send_pieces(self.host, self.session, hc.LIST_LETTER, data, 1)

    def answer(self, letter, text):
        """Answers one request of the chat: False when it is none of the chat's."""
        if letter == "U" and text == "ID|":
            self.send("K", ["ID", self.member, "0"])
        elif letter == "U" and text == "W|0|":
            waiting = WAITING + ([] if self.room else [[self.member, self.member]])
            hc.send_pieces(self.host, self.session, hc.LIST_LETTER, hc.waiting_record(waiting), 1)
        elif letter == "U" and text.startswith("W|") and text[2:3].isdigit():
            self.rooms()
        elif letter == "U" and text.startswith("J|"):
            self.room = text.split("|")[1]
            self.send("A", ["C", "대화실에 들어왔습니다."])
        elif letter == "U" and text == "W|MY|":
            self.rooms()
        elif letter == "K" and text.startswith("PP|"):
            pass
        elif letter == "V" and text == "/q":
            self.room = None
            self.send("A", ["W", "대기실로 나왔습니다."])
        elif letter == "V" and self.room:
            self.send("O", ["C", "%s>%s" % (self.member, text)])
            if text in ANSWERS:
                self.send("O", ["C", ANSWERS[text]])
        else:
            return False
        return True


def open_chat(host, session):
    session.preset_chat = PresetChat(host, session)
    session.preset_chat.start()


def preset_request(host, session, letter, record):
    """A request of the open chat, answered (True), else False; a move elsewhere ends the chat."""
    chat = getattr(session, "preset_chat", None)
    if chat is None:
        return False
    if letter == "N":
        session.preset_chat = None
        return False
    return chat.answer(letter, record.split(b"\0", 1)[0].decode("cp949", "replace"))
