#!/usr/bin/env python3
"""host_go_room.py: the host's Go program of the test host. Once the Go lobby has sent "START|" (a
game) or "S|RERIV GIBO|" has opened the record viewer, the host draws the game room as a text
terminal on the raw line: "%8" first, CP949 board characters at rows 2-20 and columns 4-40 (one
cursor position per point, SGR 1 for a standing stone and SGR 0 for the move just played), the
labelled fields at column 50, full dumps between two "C D E" legends, text at row 23, prompts that
end in "치십시오 : ", and ESC % @ twice to end the room. GNU Go (GTP) is referee and opponent: it
judges legality, captures and the count; the client judges nothing. Watchers get the same screen.
Records for the viewer are SGF games that GNU Go played against itself.

Run as a program it writes what the client's tests read:
  --golden DIR          the golden streams (a game and a record replay, each under 10 KB)
  --selfplay SEED N     N self-played moves, one line each: the screen bytes of the move in hex,
                        a blank, and GNU Go's board after it (361 of '.', 'B', 'W', index x * 19 + y)

Python 3 standard library only (and the gnugo program)."""

import os
import re
import shutil
import subprocess
import sys
import time

ESC = b"\x1b"
LETTERS = "ABCDEFGHJKLMNOPQRST"  # GTP's column letters (no I)
LEGEND = "   A B C D E F G H I J K L M N O P Q R S"  # the screen's own letters (I included)
STAR = (3, 9, 15)
CLOSING = ESC + b"%@" + ESC + b"%@"


def k(text):
    return text.encode("cp949")


class GtpError(Exception):
    pass


class Gnugo:
    """One GNU Go process spoken to in GTP."""

    def __init__(self, seed=1, level=0):
        program = shutil.which("gnugo") or "/usr/games/gnugo"
        self.process = subprocess.Popen([program, "--mode", "gtp", "--level", str(level), "--seed", str(seed),
                                         "--komi", "6.5"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.command("boardsize 19")
        self.command("clear_board")

    def command(self, text, check=True):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise GtpError("gnugo ended on %r" % text)
            if line.strip() == "" and lines:
                break
            if line.strip():
                lines.append(line.strip())
        answer = "\n".join(lines)
        ok = answer.startswith("=")
        if check and not ok:
            raise GtpError("%s: %s" % (text, answer))
        return ok, answer[1:].strip()

    def stones(self):
        """The board as a dict (x, y) -> 'B' or 'W' from list_stones."""
        board = {}
        for colour, mark in (("black", "B"), ("white", "W")):
            for vertex in self.command("list_stones " + colour)[1].split():
                board[point(vertex)] = mark
        return board

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
            self.process.wait(timeout=10)
        self.process.stdin.close()
        self.process.stdout.close()


def vertex(x, y):
    return "%s%d" % (LETTERS[x], 19 - y)


def point(text):
    return LETTERS.index(text[0].upper()), 19 - int(text[1:])


def member_point(line):
    """The member's click "d 4" as (x, y); None when it names no point of the board."""
    match = re.fullmatch(r"([a-s]) (\d{1,2})", line)
    if not match:
        return None
    x, y = ord(match.group(1)) - ord("a"), int(match.group(2)) - 1
    return (x, y) if 0 <= y < 19 else None


def board_text(board):
    return "".join(board.get((x, y), ".") for x in range(19) for y in range(19))


class ScreenWriter:
    """The terminal screen of the game room as bytes."""

    @staticmethod
    def at(row, column):
        return ESC + b"[%d;%dH" % (row, column)

    def start(self):
        return ESC + b"%82" + ESC + b"[2J"

    @staticmethod
    def grid(x, y):
        top, bottom, left, right = y == 0, y == 18, x == 0, x == 18
        if top:
            name = "┌" if left else "┐" if right else "┬"
        elif bottom:
            name = "└" if left else "┘" if right else "┴"
        elif left:
            name = "├"
        elif right:
            name = "┤"
        else:
            name = "＋" if x in STAR and y in STAR else "┼"
        return k(name)

    def point(self, x, y, value):
        """One point at its own cursor position: 0 the grid, +1/-1 a stone, +2/-2 the move just
        played (drawn with SGR 0: ○ for black, ● for white)."""
        if value == 0:
            return self.at(y + 2, 4 + 2 * x) + self.grid(x, y)
        if value in (1, -1):
            return ESC + b"[1m" + self.at(y + 2, 4 + 2 * x) + k("●" if value == 1 else "○")
        return ESC + b"[0m" + self.at(y + 2, 4 + 2 * x) + k("○" if value == 2 else "●")

    def dump(self, board):
        """The whole board between two legends; each row its own piece."""
        data = self.at(1, 1) + k(LEGEND)
        for y in range(19):
            row = b"".join(k("●") if board.get((x, y)) == "B" else k("○") if board.get((x, y)) == "W"
                           else self.grid(x, y) for x in range(19))
            data += ESC + b"[K\r\n" + b"%2d" % (y + 1) + row
        return data + ESC + b"[K\r\n" + k(LEGEND) + ESC + b"[0m"

    def field(self, row, column, text):
        return self.at(row, column) + k(text) + ESC + b"[0m"

    def erased_field(self, row, column, text):
        """A field the record view of the Go-record list reads after its erase sequence."""
        return self.at(row, column) + ESC + b"[K" + k(text) + ESC + b"[0m"

    def count_field(self, row, text):
        """A remaining-count field: the reader keeps four escapes with it and ends it at the fifth."""
        return self.at(row, 50) + k(text) + (ESC + b"[K") * 4 + ESC + b"[0m"

    def text(self, line):
        """A line of text at row 23: the reader ends it with a line break."""
        return self.at(23, 1) + k(line) + ESC + b"[0m"

    def prompt(self, line):
        return self.at(23, 1) + k(line)

    def message(self, text):
        return ESC + b"%7" + k(text) + ESC + b"[0m"


def clock_text(colour, seconds):
    return "%s 시간 : %d시간 %d분 %d초" % (colour, seconds // 3600, seconds // 60 % 60, seconds % 60)


class PlayRoom:
    """A game of the member (black) against GNU Go (white), or a self-played game that members
    watch. Every write goes to all outputs (the player's line and the watchers')."""

    def __init__(self, gtp, outputs, room=7, black="lumo01", white="GNUGo", seconds=1800):
        self.gtp = gtp
        self.outputs = list(outputs)
        self.writer = ScreenWriter()
        self.room, self.black, self.white = room, black, white
        self.board = {}
        self.last = None  # (x, y) of the move just played
        self.moves = 0
        self.passes = 0
        self.clocks = {"B": seconds, "W": seconds}
        self.ended = False
        self.waiting = None  # what a CR answers: "count" or "end"

    def write(self, data, outputs=None):
        for out in outputs or self.outputs:
            out(data)

    def fields(self):
        w = self.writer
        captured_b = self.gtp.command("captures black")[1]
        captured_w = self.gtp.command("captures white")[1]
        turn = "흑 차례" if self.moves % 2 == 0 else "백 차례"
        return (w.field(1, 50, "대국실 : %d번 (대국중)" % self.room)
                + w.field(2, 50, "흑 : %s (5급)  백 : %s (3급)" % (self.black, self.white))
                + w.field(3, 50, "(%s)" % turn)
                + w.field(11, 50, "흑 잡은돌 : %s" % captured_b)
                + w.field(12, 50, "백 잡은돌 : %s" % captured_w)
                + w.field(13, 50, clock_text("흑", self.clocks["B"]))
                + w.field(14, 50, clock_text("백", self.clocks["W"]))
                + w.count_field(16, "흑 횟수 : 3")
                + w.count_field(17, "백 횟수 : 3"))

    def redraw(self, outputs=None):
        """The full screen: fields and a dump, then the move just played drawn again as such."""
        data = self.writer.dump(self.board) + self.fields()
        if self.last:
            x, y = self.last
            data += self.writer.point(x, y, 2 if self.board[self.last] == "B" else -2)
        self.write(data, outputs)

    def open(self):
        self.write(self.writer.start())
        self.redraw()
        self.write(self.writer.text("%s님과 %s님의 대국을 시작합니다." % (self.black, self.white)))

    def changes(self, new_board, last):
        """The points that changed, the previous last move as a standing stone and the new one."""
        data = b""
        if self.last and self.last in new_board and self.last != last:
            data += self.writer.point(*self.last, 1 if new_board[self.last] == "B" else -1)
        for y in range(19):
            for x in range(19):
                if (x, y) != last and self.board.get((x, y)) != new_board.get((x, y)):
                    value = {"B": 1, "W": -1}.get(new_board.get((x, y)), 0)
                    data += self.writer.point(x, y, value)
        if last:
            data += self.writer.point(*last, 2 if new_board[last] == "B" else -2)
        return data

    def played(self, colour, move):
        """Draws a move GNU Go accepted: the changed points, the fields and the move report."""
        self.moves += 1
        self.clocks[colour] = max(0, self.clocks[colour] - 7)
        name = "흑" if colour == "B" else "백"
        player = self.black if colour == "B" else self.white
        if move.upper() == "PASS":
            self.passes += 1
            report = ">> %s (%s)이 한 수 쉬었습니다." % (name, player)
            self.write(self.fields() + self.writer.text(report.split(">> ", 1)[1]))
            return
        self.passes = 0
        spot = point(move)
        new_board = self.gtp.stones()
        data = self.changes(new_board, spot)
        self.board, self.last = new_board, spot
        report = ">> %s (%s)에 %s 놓았습니다. (%d수)" % (name, player, move.upper(), self.moves)
        self.write(data + self.fields() + self.writer.at(24, 1) + k(report) + ESC + b"[0m")

    def gnugo_move(self, colour):
        move = self.gtp.command("genmove " + ("black" if colour == "B" else "white"))[1]
        if move.lower() == "resign":
            result = "%s이 기권하였습니다." % ("흑" if colour == "B" else "백")
            self.write(self.writer.message(result))
            self.finish(result)
            return
        self.played(colour, move)

    def member_line(self, line, out=None):
        """One line the member typed or clicked (its CR or LF removed)."""
        if self.ended:
            return
        if self.waiting:
            if line == "":
                waiting, self.waiting = self.waiting, None
                if waiting == "count":
                    self.finish(self.score())
                else:
                    self.end()
            return
        spot = member_point(line)
        if spot:
            ok, _ = self.gtp.command("play black " + vertex(*spot), check=False)
            if not ok:
                self.write(self.writer.field(22, 1, "그곳에는 둘 수 없습니다 :"))
                return
            self.played("B", vertex(*spot))
            self.gnugo_move("W")
        elif line == "/2":
            self.redraw([out] if out else None)
        elif line == "/1":
            self.take_back()
        elif line == "/4":
            self.gtp.command("play black pass")
            self.played("B", "PASS")
            self.gnugo_move("W")
        elif line == "/7":
            self.waiting = "count"
            self.write(self.writer.prompt("계가를 요청하였습니다.\r\n취소하시려면 /Z를 치십시오 : "))
        elif line in ("/end", "/f"):
            self.finish(self.score() if line == "/end" else "흑이 기권하였습니다.")
        elif line == "/q":
            self.end()
        elif line == "/h":
            self.write(self.writer.text("/1 물리기  /2 재출력  /4 패스  /7 계가  /f 기권  /q 퇴실"))
        elif line:
            self.write(self.writer.text("알 수 없는 명령입니다: %s" % line))

    def take_back(self):
        """The member's last move and GNU Go's answer are taken back; the board is drawn whole."""
        if self.moves < 2 or not self.gtp.command("undo", check=False)[0]:
            self.write(self.writer.text("물릴 수가 없습니다."))
            return
        self.gtp.command("undo", check=False)
        self.moves -= 2
        self.board, self.last = self.gtp.stones(), None
        self.redraw()

    def score(self):
        return "계가 결과: %s" % self.gtp.command("estimate_score")[1].split()[0]

    def finish(self, result):
        self.write(self.writer.text(result) + self.writer.prompt("확인하셨으면 엔터를 치십시오 : "))
        self.waiting = "end"

    def end(self):
        self.write(CLOSING)
        self.ended = True


class RecordRoom:
    """The record viewer: an SGF game replayed move by move with GNU Go as referee. Mode 2 is the
    lobby's viewer, mode 3 the Go-record list's (its fields read after an erase sequence)."""

    def __init__(self, gtp, out, sgf, mode=2, number=1234):
        self.gtp, self.out, self.mode, self.number = gtp, out, mode, number
        self.writer = ScreenWriter()
        self.props = dict(re.findall(r"\b(PB|PW|DT|RE|KM|GN)\[([^\]]*)\]", sgf))
        self.moves = re.findall(r";([BW])\[([a-s]{0,2})\]", sgf)
        self.shown = 0
        self.board = {}
        self.last = None
        self.interval = None
        self.ended = False

    def fields(self):
        w, p = self.writer, self.props
        black, white = p.get("PB", "흑"), p.get("PW", "백")
        if self.mode == 3:
            return (w.erased_field(2, 50, "기보번호 : %d/%d" % (self.number, self.number + 1))
                    + w.erased_field(3, 50, "대국명 : %s" % p.get("GN", "기보"))
                    + w.erased_field(4, 59, "제1국")
                    + w.erased_field(5, 50, "대국일 : %s" % p.get("DT", ""))
                    + w.erased_field(6, 50, "결과 : %s" % p.get("RE", ""))
                    + w.erased_field(8, 50, "백 : %s 9단" % white)
                    + w.erased_field(9, 50, "흑 : %s 9단" % black)
                    + w.erased_field(14, 50, "현재 %d 수" % self.shown))
        year, month, day = (p.get("DT", "2000-01-01").split("-") + ["1", "1"])[:3]
        return (w.field(2, 50, "대국일시 : %s년 %d월 %d일 오후" % (year, int(month), int(day)))
                + w.field(3, 50, "흑 : %s" % black)
                + w.field(4, 50, "백 : %s" % white)
                + w.field(6, 50, "덤 : %s" % p.get("KM", "6.5"))
                + w.field(7, 50, "결과 : %s" % p.get("RE", ""))
                + w.field(10, 50, "흑 잡은돌 : %s" % self.gtp.command("captures black")[1])
                + w.field(11, 50, "백 잡은돌 : %s" % self.gtp.command("captures white")[1])
                + w.at(24, 1) + ESC + b"[K" + k("다음 수는 엔터. (%d수)" % self.shown) + ESC + b"[0m")

    def prompt(self):
        return self.writer.prompt("번호/p/r/q > ")

    def open(self):
        self.out(self.writer.start() + self.writer.dump({}) + self.fields() + self.prompt())

    def step(self, forward=True):
        if forward:
            if self.shown >= len(self.moves):
                return b""
            colour, where = self.moves[self.shown]
            move = vertex(ord(where[0]) - 97, ord(where[1]) - 97) if where else "pass"
            self.gtp.command("play %s %s" % ("black" if colour == "B" else "white", move))
            self.shown += 1
        else:
            if self.shown == 0:
                return b""
            self.gtp.command("undo")
            self.shown -= 1
        new_board = self.gtp.stones()
        last = None
        if self.shown and self.moves[self.shown - 1][1]:
            where = self.moves[self.shown - 1][1]
            last = (ord(where[0]) - 97, ord(where[1]) - 97)
        data = b""
        for y in range(19):
            for x in range(19):
                spot = (x, y)
                value = {"B": 1, "W": -1}.get(new_board.get(spot), 0)
                if spot == last:
                    value *= 2
                elif self.board.get(spot) == new_board.get(spot) and not (spot == self.last and value):
                    continue
                data += self.writer.point(x, y, value)
        self.board, self.last = new_board, last
        return data

    def member_line(self, line, out=None):
        if self.ended:
            return
        if line == "":
            self.out(self.step() + self.fields() + self.prompt())
        elif line == "p":
            self.out(self.step(False) + self.fields() + self.prompt())
        elif line == "r":
            self.out(self.writer.dump(self.board) + self.fields() + self.prompt())
        elif line == "99":
            data = b""
            while self.shown < len(self.moves):
                data += self.step()
            self.out(data + self.fields() + self.prompt())
        elif line == "q":
            self.ended = True
        elif line == "\x03":
            self.interval = None
        elif line.isdigit() and 1 <= int(line) <= 60:
            self.interval = int(line)
        else:
            self.out(self.writer.text("번호, p, r 또는 q를 입력하십시오.") + self.prompt())


def self_play(seed, moves, level=0):
    """moves GNU Go moves against itself (fewer when it resigns or both pass) as (colour, vertex)."""
    gtp = Gnugo(seed, level)
    played, passes = [], 0
    try:
        for n in range(moves):
            colour = "B" if n % 2 == 0 else "W"
            move = gtp.command("genmove " + ("black" if colour == "B" else "white"))[1]
            if move.lower() == "resign":
                break
            played.append((colour, move.upper()))
            passes = passes + 1 if move.upper() == "PASS" else 0
            if passes == 2:
                break
    finally:
        gtp.close()
    return played


def sgf_record(moves, black="GNUGo-B", white="GNUGo-W", date="1998-03-04", result="?"):
    nodes = ""
    for colour, move in moves:
        if move == "PASS":
            nodes += ";%s[]" % colour
        else:
            x, y = point(move)
            nodes += ";%s[%s%s]" % (colour, chr(97 + x), chr(97 + y))
    return "(;GM[1]FF[4]SZ[19]KM[6.5]PB[%s]PW[%s]DT[%s]RE[%s]GN[GNU Go self-play]%s)" % (
        black, white, date, result, nodes)


def self_play_screens(seed, count):
    """The screen bytes of a self-played game drawn move by move, each with GNU Go's board after it."""
    gtp = Gnugo(seed)
    chunks = []
    room = PlayRoom(gtp, [chunks.append], black="GNUGo-B")
    room.open()
    yield b"".join(chunks), board_text(gtp.stones())
    try:
        for n in range(count):
            chunks.clear()
            room.gnugo_move("B" if n % 2 == 0 else "W")
            yield b"".join(chunks), board_text(gtp.stones())
            if room.ended or room.waiting:
                break
    finally:
        gtp.close()


def golden_streams():
    """Short, fixed streams (GNU Go at a fixed seed) for the client's split tests: a game of moves,
    captures, prompts and the end, and a record replay of mode 2 and of mode 3."""
    gtp = Gnugo(7)
    chunks = []
    room = PlayRoom(gtp, [chunks.append])
    room.open()
    # Moves, a refused point, a redraw, help, an unknown command, the count and its answers.
    for line in ("b 18", "a 18", "/2", "/h", "z 9", "/7", ""):
        room.member_line(line)
    gtp.close()
    # The host's answer to the member's CR after the result prompt ends the room.
    room.member_line("")
    game = b"".join(chunks)
    records = {}
    moves = [("B", "Q16"), ("W", "D4"), ("B", "Q4"), ("W", "D16"), ("B", "C3"), ("W", "D3"), ("B", "C4"),
             ("W", "C5"), ("B", "B5"), ("W", "C6"), ("B", "B6"), ("W", "C7"), ("B", "D5"), ("W", "E5")]
    sgf = sgf_record(moves, result="W+R")
    for mode in (2, 3):
        gtp = Gnugo(1)
        chunks = []
        viewer = RecordRoom(gtp, chunks.append, sgf, mode)
        viewer.open()
        for line in ("", "", "", "p", "r", "99", "q"):
            viewer.member_line(line)
        gtp.close()
        records[mode] = b"".join(chunks)
    return {"game.bin": game, "gibo.bin": records[2], "record_list.bin": records[3]}


# The test host's side: the room on the session's raw line.

def read_line(session, deadline):
    """The next line the member typed (without its CR or LF; a CR LF pair is one end), or "\x03" for
    a Ctrl-C; None at the deadline or when the line closes."""
    while True:
        for at, byte in enumerate(session.raw):
            if byte == 3:
                line = bytes(session.raw[:at])
                del session.raw[:at if line else 1]
                return line.decode("cp949", "replace") if line else "\x03"
            if byte in (10, 13):
                line = bytes(session.raw[:at])
                drop = at + 1
                if byte == 13 and drop < len(session.raw) and session.raw[drop] == 10:
                    drop += 1
                del session.raw[:drop]
                return line.decode("cp949", "replace")
        if not session.receive(deadline):
            return None


def drop_line_ends(session, seconds=0.5):
    """The viewer's stop sends "q", CR and a last CR (and Ctrl-C with CR while advancing on its own):
    what follows the quit is read and dropped before the frames start again."""
    deadline = time.monotonic() + seconds
    while True:
        while session.raw[:1] in (b"\r", b"\n", b"\x03"):
            del session.raw[:1]
        if session.raw or not session.receive(deadline):
            return


def run_room(session, step, host):
    """Plays a room on the session: {"mode": 0} a game against GNU Go, {"mode": 1} a self-played game
    the member watches, {"mode": 2} the record viewer over a self-played SGF record. Optional:
    "seed", "moves" (self-play length), "interval" (seconds between watched moves). Every line the
    member sends is printed as "GO ROOM <line>"; the room ends when the host has ended it or the
    viewer quit."""
    mode = step.get("mode", 0)
    seed = step.get("seed", 1)
    # The member's first line can come with the request that opened the room.
    session.raw[:0] = session.parser.loose
    session.parser.loose.clear()
    gtp = Gnugo(seed)
    try:
        if mode >= 2:
            room = RecordRoom(gtp, session.send, sgf_record(self_play(seed, step.get("moves", 30))), mode)
        else:
            room = PlayRoom(gtp, [session.send], black="lumo01" if mode == 0 else "GNUGo-B")
        room.open()
        watched = 0
        next_move = time.monotonic() + step.get("interval", 0.5)
        while not room.ended:
            advancing = mode >= 2 and room.interval
            deadline = next_move if mode == 1 or advancing else time.monotonic() + session.wait
            line = read_line(session, deadline)
            if line is None:
                if session.closed:
                    raise host.Failure("the line closed in the game room")
                if advancing:
                    room.member_line("")
                    next_move = time.monotonic() + room.interval
                    continue
                if mode == 1 and watched < step.get("moves", 20) and not room.waiting:
                    room.gnugo_move("B" if watched % 2 == 0 else "W")
                    watched += 1
                    next_move = time.monotonic() + step.get("interval", 0.5)
                    continue
                if mode == 1:
                    next_move = time.monotonic() + session.wait
                    continue
                raise host.Failure("the member sent nothing in the game room")
            print("GO ROOM %r" % line, flush=True)
            room.member_line(line.strip() if mode == 1 else line)
            if mode >= 2 and room.interval:
                next_move = time.monotonic() + room.interval
        if mode >= 2:
            drop_line_ends(session)
    finally:
        gtp.close()


def main(argv):
    if len(argv) == 3 and argv[1] == "--golden":
        os.makedirs(argv[2], exist_ok=True)
        for name, data in golden_streams().items():
            with open(os.path.join(argv[2], name), "wb") as out:
                out.write(data)
        return 0
    if len(argv) == 4 and argv[1] == "--selfplay":
        for data, board in self_play_screens(int(argv[2]), int(argv[3])):
            print(data.hex(), board, flush=True)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
