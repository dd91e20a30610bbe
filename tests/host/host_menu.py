"""host_menu.py: the test host's service menu. It holds a small Korean menu (PRESET_MENU), writes a
page of it as the host's menu text (CP949 lines ending in CR LF: header, child count, items, end),
builds the go path ('I' record) of a page, and serves a client: a component request ('q') is answered
with host ready, a menu-page request ('C') with that page's text under 'E', a Go ('G') with the path
of the page the name stands for (or an empty Go list under 'K'), and the session's first menu goes out
under 'E' after the client's first request. The frames themselves are test_host.py's, handed in as
`host`. Python 3 standard library only.

Steps and events it gives test_host.py:
  {"serve_menu": {"until": {"letter": "N", "text": "TOP.GAME"}, "menu": {...}, "session_menu": true}}
        serves requests as above until one matches "until" (that one is served too), or, without
        "until", until the client leaves; "menu" adds or replaces pages for this session (see below);
        "session_menu" false keeps the session's first menu back; "start_services" true answers
        every move command with the start ('7') as well, as the preset session does, and a move to a
        terminal menu (type 'P' or 'N' without a program) with the terminal of host_term.py and a
        move to the chat with the chat of host_chat_preset.py; a move to a web page ('H') also gets
        the Go hint, on which the web service asks for its page, answered by host_web.py's page;
        "start_page" names the page the start notice moves to (host_start.py)
  {"event": "menu", "letter": "E", "page": "TOP"}   a page's text under 'E', 'F' or 'S'
  {"event": "go_path", "page": "TOP.NEWS.TODAY"}      the go path of a page under 'I'
  {"event": "started"}                              the service asked for has started (control 'D'
        "I" with a parameter other than 'B', which the client's navigator hears as '7')

Adding a service to the menu, for the end-to-end test of a control: in a script, give the pages to
add or replace, each a list of items [type, suffix, title, script] (the item's page is the page's
name, a dot and the suffix; type 'M' is a menu, 'L' a list, 'A'/'B' a service by script, 'D' a board,
'H' a web page, 'P'/'N' a terminal menu):
  {"serve_menu": {"menu": {"TOP.GAME": [["L", "RANK", "순위", "RANK.LST"], ["A", "BADUK", "바둑", "###BADUK.EXE"]]}}}
A page that is not in the menu yet needs a menu item that leads to it (add it to its parent page
too). A page given as {"zvs": "NAME.ZVS", "items": [...]} names its presentation page's frame file;
"back": [five fields] gives it a <BK> line (the second and third fields name its default menu's
pictures).
Go names are the items' suffixes (upper case); GO_ALIASES adds others. Or change PRESET_MENU
below, which `scripts/run` shows; the fixture controls/navigator/tests/data/session_top.txt is its
"TOP" page, byte for byte."""

import copy

import host_chat_preset
import host_mail
import host_preset_lists
import host_session as hs
import host_start
import host_stock
import host_web
import host_zvs

# Control frames: host ready ('E'), and the start of the service asked for ('D').
SERVICE_READY = b";***"
SERVICE_STARTED = b"IA**"

# Page by page, its items: type letter, suffix, title, script, and the Go text of a <GP> line before
# it; the top page also has a category and a comment (an advertisement text, "ad", would name the
# session's start pictures, which the client then asks for).
PRESET_MENU = {
    "TOP": {
        "category": "HOME",
        "comment": "환영합니다",
        "items": [
            ["M", "NEWS", "뉴스"],
            ["M", "GAME", "게임"],
            ["L", "BBS", "자유게시판", "BBS.LST"],
            ["M", "55", "어린이 세상", "", "KID"],
            ["D", "NOTICE", "공지사항"],
            ["A", "CHAT", "대화방", "###CHAT.EXE"],
            ["H", "WEB", "인터넷", "http://www.veskaro.example/"],
        ],
    },
    "TOP.NEWS": {"zvs": "SAMPLE.ZVS", "items": [["L", "TODAY", "오늘의 뉴스", "NEWS.LST"], ["M", "ECON", "경제"]]},
    "TOP.NEWS.ECON": {"items": [["L", "STOCK", "증권 소식", "STOCK.LST"], ["A", "STK21", "현재가", "###STOCK.EXE 21"]]},
    "TOP.GAME": {"items": [["L", "RANK", "순위", "RANK.LST"], ["M", "BOARD", "게임 게시판"]]},
    "TOP.GAME.BOARD": {"items": [["L", "FREE", "자유 게시판", "GBBS.LST"]]},
}

# Go names that are no item's suffix: the children's corner leads to the games.
GO_ALIASES = {"KID": "TOP.GAME"}
# Pages the client makes Go-name nodes of, whatever their type.
GO_NAME_PAGES = ("TOP.55", "TOP.EDU.88")


def merged_menu(additions=None):
    """The preset menu with the script's pages added or replaced; a page given as a list of items
    keeps no header extras."""
    menu = copy.deepcopy(PRESET_MENU)
    for page, items in (additions or {}).items():
        menu[page] = items if isinstance(items, dict) else {"items": items}
    return menu


def page_text(menu, page):
    """A page's menu text, CP949, lines ending in CR LF; a page the menu lacks has no items."""
    entry = menu.get(page, {"items": []})
    items = entry["items"]
    last = page.rsplit(".", 1)[-1]
    lines = []
    if "category" in entry:
        lines.append("<CAT>" + entry["category"])
    lines.append("<HD>%s|%s|%s.|%s.ZVS|" % (page, last, page, last))
    lines.append("<ML>%d|0|1|" % len(items))
    if "zvs" in entry:
        lines.append("<ZVS>%s|0|" % entry["zvs"])
    if "back" in entry:
        lines.append("<BK>%s|" % "|".join(entry["back"]))
    if "ad" in entry:
        lines.append("<AD1>" + entry["ad"])
    if "comment" in entry:
        lines.append("<CT>1|%s|" % entry["comment"])
    for item in items:
        kind, suffix, title = item[0], item[1], item[2]
        script = item[3] if len(item) > 3 else ""
        if len(item) > 4 and item[4]:
            lines.append("<GP>%s|" % item[4])
        lines.append("%s|%s|%s|%s|0|0|||" % (kind, suffix, title, script))
    lines.append("<END>")
    return ("\r\n".join(lines) + "\r\n").encode("cp949")


def find_item(menu, target):
    """The item whose page is target, with the page above it; None when there is none."""
    for page, entry in menu.items():
        for item in entry["items"]:
            if page + "." + item[1] == target:
                return page, item
    return None


def go_path(menu, target):
    """The 'I' record leading to target: "TOP", then page, title and recipe of each hop ("MENU" for
    a menu, "EXEC" for anything else), every field ended by '|', and the zero. None for a page
    outside the menu."""
    hops = []
    page = target
    while page != "TOP":
        found = find_item(menu, page)
        if found is None:
            return None
        parent, item = found
        hops.insert(0, [page, item[2], "MENU" if item[0] in "Mm" else "EXEC"])
        page = parent
    return hs.record(["TOP"] + [field for hop in hops for field in hop])


def is_web_page(menu, page):
    found = find_item(menu, page)
    return found is not None and found[1][0] == "H"


def is_chat_menu(menu, page):
    found = find_item(menu, page)
    return found is not None and host_chat_preset.is_chat_page(found[1])


def is_terminal_menu(menu, page):
    """Whether the page is a terminal menu: an item of type 'P' or 'N' that names no program."""
    found = find_item(menu, page)
    if found is None:
        return False
    item = found[1]
    return item[0] in "PN" and ".EXE" not in (item[3] if len(item) > 3 else "").upper()


def go_target(menu, name):
    """The page a Go name stands for: an alias, else the item whose suffix it is (not a Go-name node,
    which would only Go again)."""
    name = name.upper()
    if name in GO_ALIASES:
        return GO_ALIASES[name]
    for page, entry in menu.items():
        for item in entry["items"]:
            if item[1].upper() == name and item[0] not in "Tt" and page + "." + item[1] not in GO_NAME_PAGES:
                return page + "." + item[1]
    return None


def send_menu(host, session, menu, letter, page):
    """A page's text under a menu letter, spread over two data frames (sub-codes 'E', then 'G')."""
    text = page_text(menu, page)
    host.send_split_record(session, letter, text, max(1, len(text) // 2))


def send_control_event(host, session, four, sub):
    host.send_control(session, "D" if four == SERVICE_STARTED else "E", four, sub)
    host.check(host.expect_ack(session), {})


def event(host, session, step):
    """The events "menu", "go_path" and "started" of a script."""
    menu = getattr(session, "menu", None) or merged_menu()
    if step["event"] == "menu":
        send_menu(host, session, menu, step.get("letter", "E"), step["page"])
    elif step["event"] == "go_path":
        record = go_path(menu, step["page"])
        if record is None:
            raise host.Failure("no go path to %r" % step["page"])
        host.send_record(session, "I", record)
    elif step["event"] == "started":
        send_control_event(host, session, SERVICE_STARTED, "A")
    print("EVENT %s %s" % (step["event"], step.get("page", "")), flush=True)


EVENTS = ("menu", "go_path", "started")


def next_request(host, session):
    """The next whole request of the client (letter, record), acknowledging control frames on the
    way; None when the client has left."""
    if session.deferred:
        return session.deferred.pop(0)
    while True:
        frame = session.next_frame()
        if frame is None:
            if session.closed:
                return None
            continue
        if frame.control and frame.letter == ord("H") and frame.sub == ord("D"):
            letter = chr(frame.four[0])
            return letter, host.take_announced(session, letter)
        if frame.control and frame.sub in (ord("A"), ord("C")):
            host.ack(session, frame.four)


def answer(host, session, menu, letter, record):
    """The host's answer to one request; False when no service of the menu took it."""
    text = record.split(b"\0", 1)[0].decode("cp949", "replace")
    if host_chat_preset.preset_request(host, session, letter, record) or \
            host_start.preset_request(host, session, letter, record) or \
            host_stock.serve_preset(host, session, letter, record):
        return True
    if letter == "q":
        send_control_event(host, session, SERVICE_READY, "C")
    elif letter == "C":
        send_menu(host, session, menu, "E", text)
    elif host_mail.preset_request(host, session, letter, record):
        pass
    elif host_preset_lists.preset_request(host, session, menu, letter, record):
        pass
    elif host_zvs.preset_request(host, session, letter, record):
        pass
    elif host_web.preset_request(host, session, letter, record):
        pass
    elif letter == "G":
        target = go_target(menu, text)
        path = go_path(menu, target) if target else None
        if path is None:
            host.send_record(session, "K", hs.record(["GOLIST", "0"]))
        else:
            host.send_record(session, "I", path)
    else:
        return False
    return True


# The preset session's page of every service the client has that the other pages lack, each under
# its Go name (the item's suffix): the list services, keyword search, news, the songs, the Go lobby
# and its problems, the web service and the terminal.
PRESET_SERVICES = {"items": [
    ["L", "PDS", "자료실", "PDS.IDX"],
    ["L", "FORUM", "토론방", "FORUM.OPEN"],
    ["L", "FLOG", "토론 기록", "FORUM.LOG"],
    ["L", "FWAIT", "토론 대기실", "FORUM.WAIT"],
    ["L", "MBBS", "멀티 게시판", "FORUM.MBBS"],
    ["L", "GIBO", "기보 감상", "BADUKREVIEW"],
    ["A", "KWD", "정보 검색", "KWD1.X"],
    ["A", "NEWSLIST", "새소식", "NEWS"],
    ["A", "SONG", "노래방", "MBANG.ZVS"],
    ["A", "SONGLIST", "노래 목록", "MBANG1.ZVS"],
    ["A", "RERIV", "바둑", "###RERIV.EXE"],
    ["A", "TESUJI", "사활 바둑", "###TESUJI.EXE"],
    ["A", "WWWSVC", "웹 서비스", "###WWWPPP.EXE"],
    ["P", "TERM", "터미널", "TERM"],
]}


def preset_pages(pages):
    """The pages given, with "서비스 모음" added to their top page and its own page."""
    pages = copy.deepcopy(pages)
    pages["TOP"]["items"].append(["M", "SVC", "서비스 모음"])
    pages["TOP.SVC"] = copy.deepcopy(PRESET_SERVICES)
    return pages


def matches(until, letter, record):
    if until is None or until.get("letter", letter) != letter:
        return False
    return "text" not in until or record.split(b"\0", 1)[0] == until["text"].encode("cp949")


def serve_menu(host, session, options):
    """Serves the client's requests from the menu until the "until" request, or until it leaves."""
    if "menu" in options or not hasattr(session, "menu"):
        session.menu = merged_menu(options.get("menu"))
    session.start_page = options.get("start_page", host_start.NOTICE_PAGE)
    until = options.get("until")
    while True:
        request = next_request(host, session)
        if request is None:
            if until is not None:
                raise host.Failure("the client left before %r" % until)
            return
        letter, record = request
        if host.host_memo.serve_session_request(host, session, letter, record):
            continue
        if letter == "N" and options.get("start_services", False) and \
                is_terminal_menu(session.menu, record.split(b"\0", 1)[0].decode("cp949", "replace")):
            # The host opens its terminal menu: the session is a terminal until the member leaves it.
            host.run_step(session, host.ht.preset_step())
            continue
        if letter == "N" and options.get("start_services", False) and \
                is_chat_menu(session.menu, record.split(b"\0", 1)[0].decode("cp949", "replace")):
            host_chat_preset.open_chat(host, session)
            continue
        if not answer(host, session, session.menu, letter, record):
            host.host_memo.serve_talk_line(host, session, letter, record)
        if session.closed:  # the logout
            continue
        if letter == "N" and options.get("start_services", False):
            # The service (or menu) moved to has started: the navigator waits for this ('7').
            send_control_event(host, session, SERVICE_STARTED, "A")
            if is_web_page(session.menu, record.split(b"\0", 1)[0].decode("cp949", "replace")):
                # The web service asks for its page once the host says it may come.
                host.send_control(session, "D", hs.HINT, "A")
                host.check(host.expect_ack(session), {})
        if options.get("session_menu", True) and not getattr(session, "menu_sent", False):
            session.menu_sent = True
            send_menu(host, session, session.menu, "E", "TOP")
        if matches(until, letter, record):
            return
