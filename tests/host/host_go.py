"""host_go.py: the Go lobby stage of the test host. When the member opens the Go service the client
sends the page's move command; the stage waits for it, answers with the start event that reaches
the service as its letter '6' (session control 'D' "H***"), and then plays its steps in order: host
records under the lobby's letters, sent whole or in pieces, and the client's requests, each checked
byte for byte with its letter. Every request is printed as "GO REQUEST <letter> <text>". Python 3
standard library only.

  {"go": {"page": "TOP.RERIV", "steps": [
      {"send": "A", "fields": ["S"]},                  configuration: "S", "A", "C", "W"
      {"expect": "U", "text": "BID|"},                 a request under letter 'U' ('V' chat and
                                                       answers, 'K' picture and cancel)
      {"send": "K", "fields": ["BID", "lumo01", "1"]}, content: "BID", "F", "BA", "BR", "BZ",
                                                       "J", "S"
      {"send": "L", "members": [["민수", "minsu"]], "pieces": 2}
                                                       a waiting-member list ("WR|nick id,...|")
      {"send": "L", "rooms": [["1", "O", "2", "18K", "휴식", [["민수", "minsu"]]]], "pieces": 3}
                                                       a room list: "W|", "CR|" and one row per room
      {"send": "L", "header": ["A", "N"], "records": [["page one"]]}
                                                       a paged list: the header with its state
                                                       ("N" more, "F" final), then the records
      {"send": "O", "fields": ["C", "kim>hello"]},     a chat or system line
      {"send": "Q", "fields": ["Q", "0", "0", "text"]} a dialog answer (the lobby routes it by the
                                                       tag of its last request)
      {"send": "M", "fields": ["M"]},                  a file record
      {"send": "g", "photo": "kim.JPG", "size": 300},  a member photo: header, then its bytes
      {"send": "5"},                                   the host's end: session control 'D' "E***",
                                                       which the driver announces as letter '5'
      {"cue": "NEXT"}]}}                               waits for the client's move command

Conversations of the lobby, each a few of the steps above:
      {"waiting": [["민수", "minsu"]]}                 "W|0|" asked, the waiting members answered
      {"range": "101-200", "rooms": [...]}             "W|101-200|" asked, those rooms answered (or,
      {"range": "201-300", "none": "text"}             with "none", a dialog answer that there are
                                                       no more)
      {"join": {"room": "1", "notice": "text", "row": ["1", "공개", "2", "5급", "대국중",
                [["민수", "minsu(P)", "C"]]]}}         "J|1|" asked, the room notice ('A' "C"),
                                                       "W|MY|" asked, the own room's row answered
      {"say": ["민수", "text"]}                        a member's line "C|민수>text\n|"
      {"system": "text"}                               a system line "C|# text\n|"
      {"quit": "text"}                                 "/q" typed (chat 'V'), answered with 'A' "W"
      {"play": {"mode": 0}}                            the start record 'K' "S|RERIV PLAY|", "START|"
                                                       asked, then the game room on the raw line
                                                       (host_go_room.py; mode 1 to watch)
      {"gibo": {"seed": 3, "moves": 30}}               the start record 'K' "S|RERIV GIBO|", then
                                                       the record viewer on the raw line
"""

import host_go_room
import host_session as hs

MEMBER_LIST = "WR"
ROOM_LIST = "CR"


def members_text(members):
    """The comma-ended "nickname ID" items of a waiting-member list or of a room; a room's own row
    adds the member's picture letter as a third item ("nickname ID letter")."""
    items = []
    for member in members:
        nickname, member_id = member[0], member[1]
        if " " in member_id or "," in nickname + member_id:
            raise ValueError("a member item carries a blank ID or a comma: %r" % (member,))
        items.append(" ".join(member) + ",")
    return "".join(items)


def member_list(members):
    return hs.record([MEMBER_LIST, members_text(members)])


def room_list(rooms):
    """The "W|" header, "CR|" and a row per room: number, public mark, count, grade, state, members."""
    data = hs.record(["W"]) + hs.record([ROOM_LIST])
    for number, public, count, grade, state, members in rooms:
        data += hs.record([number, public, count, grade, state, members_text(members)])
    return data


def paged_list(header, records):
    data = hs.record(header)
    for fields in records:
        data += hs.record(fields)
    return data


def photo_header(name):
    """The header record of a photo transfer: its first word carries the name from its fourth
    character on."""
    return ("JPG" + name).encode("cp949") + b"\0"


def photo_bytes(size):
    return bytes(i * 13 % 251 for i in range(size))


def pieces(data, count):
    """data cut into count pieces of nearly equal length (none empty)."""
    count = max(1, min(count, len(data)))
    step = -(-len(data) // count)
    return [data[at:at + step] for at in range(0, len(data), step)]


def step_data(step):
    """The bytes a "send" step delivers."""
    letter = step["send"]
    if "members" in step:
        return member_list(step["members"])
    if "rooms" in step:
        return room_list(step["rooms"])
    if "header" in step:
        return paged_list(step["header"], step.get("records", []))
    if "fields" in step:
        return hs.record(step["fields"])
    raise ValueError("a Go step sends fields, members, rooms or a paged list: %r" % (step,))


def conversation(step):
    """The plain steps of a conversation step; a plain step stays as it is."""
    if "waiting" in step:
        return [{"expect": "U", "text": "W|0|"}, {"send": "L", "members": step["waiting"]}]
    if "range" in step:
        asked = {"expect": "U", "text": "W|%s|" % step["range"]}
        if "none" in step:
            return [asked, {"send": "Q", "fields": ["Q", "0", "0", step["none"]]}]
        return [asked, {"send": "L", "rooms": step["rooms"]}]
    if "join" in step:
        join = step["join"]
        return [{"expect": "U", "text": "J|%s|" % join["room"]},
                {"send": "A", "fields": ["C", join["notice"]]},
                {"expect": "U", "text": "W|MY|"},
                {"send": "L", "rooms": [join["row"]]}]
    if "say" in step:
        nickname, text = step["say"]
        return [{"send": "O", "fields": ["C", "%s>%s\n" % (nickname, text)]}]
    if "system" in step:
        return [{"send": "O", "fields": ["C", "# %s\n" % step["system"]]}]
    if "quit" in step:
        return [{"expect": "V", "text": "/q"}, {"send": "A", "fields": ["W", step["quit"]]}]
    if "play" in step:
        return [{"send": "K", "fields": ["S", "RERIV PLAY"]}, {"expect": "U", "text": "START|"},
                {"room": step["play"]}]
    if "gibo" in step:
        return [{"send": "K", "fields": ["S", "RERIV GIBO"]}, {"room": dict(step["gibo"], mode=2)}]
    return [step]


def run_go_stage(session, stage, host):
    """Plays the stage with the test host's own senders (host is the test_host module)."""
    host.run_step(session, {"expect": "cue", "text": stage.get("page", "TOP.RERIV")})
    host.run_step(session, {"event": "hint"})
    plain = [part for step in stage.get("steps", []) for part in conversation(step)]
    for step in plain:
        if "cue" in step:
            host.run_step(session, {"expect": "cue", "text": step["cue"]})
        elif "expect" in step:
            record = host.take_request(session, step["expect"])
            print("GO REQUEST %s %s" % (step["expect"], record.rstrip(b"\0").decode("cp949", "replace")),
                  flush=True)
            wanted = step["text"].encode("cp949") + b"\0"
            if record != wanted:
                raise host.Failure("expected %r under %r, got %r" % (wanted, step["expect"], record))
        elif "room" in step:
            host_go_room.run_room(session, step["room"], host)
        elif step.get("send") == "5":
            host.send_control(session, "D", b"E***", "A")
            host.expect_ack(session)
        elif "photo" in step:
            send_pieces(session, host, "g", [photo_header(step["photo"])])
            send_pieces(session, host, "g", pieces(photo_bytes(step["size"]), step.get("pieces", 2)))
        else:
            send_pieces(session, host, step["send"], pieces(step_data(step), step.get("pieces", 1)))


def send_pieces(session, host, letter, parts):
    """Service data under letter: control 'E' naming it, then one data frame per piece, the last
    with sub-code 'G' and the others with 'E'."""
    host.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    host.check(host.expect_ack(session), {"four": letter + "***"})
    for index, part in enumerate(parts):
        last = index == len(parts) - 1
        session.send(host.hf.data_frame(session.conn_type, ord(letter), part, ord("G" if last else "E")))
    host.expect_ack(session)
