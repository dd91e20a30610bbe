"""host_start.py: how the preset session of `scripts/run` begins and ends. After the login the client
asks for its start page ('W' alone): the host answers with its start notice (letter 'D'), whose move
command "NOTICE" opens the start page on a small notice board. At the end the client asks whether the
member's basket holds files ("BBYE|" under 'U', answered 'K' "BBYE|NOK|": it is empty) and then logs
out ("BYE|"), after which the host drops the line, as a real host hangs up. The frames themselves are
test_host.py's, handed in as `host`. Python 3 standard library only."""

import host_boards
import host_session as hs

NOTICE_PAGE = "NOTICE"
# The start notice: welcome and schedule lines, categories, the mail counts with their texts, the
# move command of the page, four tabs (two labels with their Go names) and no annual event.
START_NOTICE = ["START", "** LumoWin 테스트 호스트에 오신 것을 환영합니다 **", "[[120/1]]오늘의 일정: 없음",
                "공지,안내", "", "2", "", "2", "", "", "1", "새 편지가 있습니다", "인터넷 편지가 있습니다",
                NOTICE_PAGE, "4", "뉴스", "NEWS", "게임", "GAME", "=0"]
NOTICE_BOARD = {"board": 1, "titles": ["번호", "제목", "등록자"], "tips": {"0": "메뉴 네비게이터에서 서비스를 고르세요."},
                "items": [{"key": 3, "cells": ["공지 테스트 호스트 안내", "운영자"], "header": ["테스트 호스트 안내"],
                           "body": ["scripts/run 이 띄운 테스트 호스트입니다."]},
                          {"key": 2, "cells": ["안내 회원은 메모를 쓸 수 있습니다", "운영자"], "header": ["메모"],
                           "body": ["메모는 회원으로 접속하면 쓸 수 있습니다."]},
                          {"key": 1, "cells": ["공지 서비스 점검 없음", "운영자"], "header": ["점검"],
                           "body": ["점검 계획이 없습니다."]}]}
BASKET_EMPTY = hs.record(["BBYE", "NOK"])


def preset_request(host, session, letter, data):
    """A request of the session's start or end, or of the start page's board: True when it was one
    and has been answered. A move elsewhere closes the start page's board."""
    text = data.split(b"\0", 1)[0]
    if letter == "W":
        notice = list(START_NOTICE)
        notice[13] = getattr(session, "start_page", NOTICE_PAGE)
        host.send_record(session, "D", hs.record(notice))
        return True
    if letter == "U" and text == b"BBYE|":
        host.send_record(session, "K", BASKET_EMPTY)
        return True
    if letter == "U" and text == b"BYE|":
        print("LOGOUT", flush=True)
        session.sock.close()
        session.closed = True
        return True
    if letter == "N":
        session.notice_board = host_boards.BoardHost(NOTICE_BOARD) if text == hs.cp949(NOTICE_PAGE) else None
        if session.notice_board is None:
            return False
        host.send_control(session, "D", hs.HINT, "A")
        host.check(host.expect_ack(session), {})
        return True
    if letter in ("L", "U") and getattr(session, "notice_board", None) is not None:
        return host_boards.answer(session, host, session.notice_board, letter, data)
    return False
