"""host_preset_lists.py: the list services of the preset session (test_host.py --login-preset, the
menu `scripts/run` shows): a move command to a list node's page opens it (the hint 'H' that starts
the list control) and the list, board, file-room, keyword-search, news, Go-record, song-list and
forum requests after it are answered by the model behind that node, chosen by the node's script:

  "BBS..." and board nodes ('D')   a board that takes writes (host_boards.PRESET_BOARD, with the
                                   keys of the script's {"serve_menu": {"board": {...}}} over its own)
  "PDS..."                         a file room with two boards (host_pds.py)
  "KWD...", "NEWS", "BADUKREVIEW",
  "MBANG.ZVS", "MBANG1.ZVS"        keyword search, news, Go records and songs (host_kwd.py)
  "FORUM...."                      the forums and the multi-board (host_forum.py; PRESET_FORUM with
                                   the keys of {"serve_menu": {"forum": {...}}} over its own)

A move to a page without such a node ends the list service. Every request is printed as
"LISTREQ <letter> <text>". Python 3 standard library only."""

import host_boards
import host_forum
import host_kwd
import host_lists
import host_pds

PRESET_PDS = {"board": 3, "count": 20, "boards": [[3, "게임 자료실"], [4, "도구 자료실"]],
              "perm": ["Y", "ZIP"], "listings": {}}
PRESET_KWD = {"board": 5, "count": 30, "subject": ["Y", "Y", "5", "찾을 낱말을 넣으십시오"]}
PRESET_FORUM = {"rooms": {"count": 6}, "boards": {str(n): {"count": 12} for n in range(1, 7)},
                "kinds": {"1": "WORD", "2": "NOTICE", "3": "OPEN", "4": "MARKET"}}


def script_of(item):
    return (item[3] if len(item) > 3 else "").upper()


def model_for(item, options=None):
    """The model that answers the list node's requests; None for a node that is no list service.
    A board takes the keys of options["board"] over the preset board's, a forum those of
    options["forum"] over the preset forum's."""
    options = options or {}
    script = script_of(item)
    kind = item[0].upper()
    if kind == "D" or (kind == "L" and script.startswith("BBS")):
        return host_boards.BoardHost(dict(host_boards.PRESET_BOARD, **options.get("board", {})))
    if kind == "L" and script.startswith("PDS"):
        return host_pds.PdsHost(PRESET_PDS)
    if script.startswith("FORUM."):
        return host_forum.Forum(dict(PRESET_FORUM, **options.get("forum", {})))
    if script.startswith(("KWD", "BADUKREVIEW")) or script in ("NEWS", "MBANG.ZVS", "MBANG1.ZVS"):
        return host_kwd.KwdHost(PRESET_KWD)
    return None


def node_of(menu, page):
    """The menu item whose page is the move command's text."""
    for parent, entry in menu.items():
        for item in entry["items"]:
            if (parent + "." + item[1]).upper() == page.upper():
                return item
    return None


def answer(host, session, model, letter, data):
    print("LISTREQ %s %s" % (letter, data.rstrip(b"\0").decode("cp949", "replace")), flush=True)
    if isinstance(model, host_forum.Forum):
        try:
            answers = model.answer(letter, data)
        except host_boards.Mismatch as wrong:
            raise host.Failure(str(wrong))
        host_forum.send_answers(session, host, answers)
        return
    host_boards.answer(session, host, model, letter, data)


def preset_request(host, session, menu, letter, data):
    """A request of the preset session that belongs to a list service; False for others."""
    if letter == "N":
        item = node_of(menu, data.split(b"\0", 1)[0].decode("cp949", "replace"))
        options = getattr(session, "list_options", None)
        session.list_model = model_for(item, options) if item is not None else None
        if session.list_model is None:
            return False
        host.send_control(session, "D", b"H***", "A")
        host.check(host.expect_ack(session), {})
        return True
    model = getattr(session, "list_model", None)
    if model is None or letter not in ("L", "U", "R"):
        return False
    if letter == "R" and isinstance(model, host_forum.Forum):
        return False
    answer(host, session, model, letter, data)
    return True
