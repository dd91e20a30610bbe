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
"""

import host_session as hs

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
    run_step(session, {"expect": "cue", "text": stage.get("page", "TOP.CHAT")})
    run_step(session, {"event": "hint"})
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
