#!/usr/bin/env python3
"""test_host_go_room.py: the host's Go program: the screen it draws, GNU Go as referee and opponent
(moves, refusals, the count and its prompts, the end), watchers, the record viewer over GNU Go's
self-played SGF, and the room played through the test host's Go stage on a raw line."""

import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_go_room as room  # noqa: E402
from test_host_go import take_pieces  # noqa: E402
from test_host_login import HostRun  # noqa: E402
from test_host_session import take_control  # noqa: E402

ESC = b"\x1b"


class Screen(unittest.TestCase):
    def test_points_fields_and_dump(self):
        w = room.ScreenWriter()
        self.assertTrue(w.start().startswith(ESC + b"%8"))
        cases = [
            ((0, 0, 0), ESC + b"[2;4H" + "┌".encode("cp949")),
            ((18, 18, 0), ESC + b"[20;40H" + "┘".encode("cp949")),
            ((3, 15, 0), ESC + b"[17;10H" + "＋".encode("cp949")),
            ((5, 0, 1), ESC + b"[1m" + ESC + b"[2;14H" + "●".encode("cp949")),
            ((5, 0, -1), ESC + b"[1m" + ESC + b"[2;14H" + "○".encode("cp949")),
            ((5, 0, 2), ESC + b"[0m" + ESC + b"[2;14H" + "○".encode("cp949")),
            ((5, 0, -2), ESC + b"[0m" + ESC + b"[2;14H" + "●".encode("cp949")),
        ]
        for args, wanted in cases:
            self.assertEqual(w.point(*args), wanted, args)
        dump = w.dump({(0, 0): "B", (18, 0): "W"})
        self.assertTrue(dump.startswith(ESC + b"[1;1H"))
        self.assertEqual(dump.count(b"C D E"), 2)
        # Every row is a piece of its own (ESC-separated) holding 19 points.
        rows = dump.split(ESC)[2:-2]
        self.assertEqual(len(rows), 19)
        self.assertTrue(rows[0].endswith("●".encode("cp949") + "┬".encode("cp949") * 17 + "○".encode("cp949")))
        self.assertEqual(w.count_field(16, "흑 횟수 : 3").count(ESC), 6)

    def test_points_and_names(self):
        self.assertEqual(room.vertex(0, 0), "A19")
        self.assertEqual(room.vertex(8, 18), "J1")
        self.assertEqual(room.point("J1"), (8, 18))
        self.assertEqual(room.member_point("d 4"), (3, 3))
        self.assertEqual(room.member_point("s 19"), (18, 18))
        for bad in ("t 1", "a 0", "a 20", "d4", "/2"):
            self.assertIsNone(room.member_point(bad), bad)


class Game(unittest.TestCase):
    def setUp(self):
        self.gtp = room.Gnugo(5)
        self.addCleanup(self.gtp.close)
        self.player, self.watcher = [], []
        self.room = room.PlayRoom(self.gtp, [self.player.append, self.watcher.append])
        self.room.open()

    def test_moves_are_refereed_and_watchers_see_the_same(self):
        self.room.member_line("d 4")
        self.assertEqual(self.gtp.stones()[(3, 3)], "B")
        self.assertEqual(len(self.gtp.stones()), 2)  # GNU Go answered
        screen = b"".join(self.player)
        self.assertIn(ESC + b"[5;10H", screen)
        self.assertIn("놓았습니다. (2수)".encode("cp949"), screen)
        self.room.member_line("d 4")  # occupied: refused, nothing played
        self.assertEqual(len(self.gtp.stones()), 2)
        self.assertIn("둘 수 없습니다".encode("cp949"), self.player[-1])
        self.assertEqual(self.player, self.watcher)
        self.room.member_line("/1")
        self.assertEqual(self.gtp.stones(), {})
        self.assertNotIn("●".encode("cp949"), self.player[-1].split(b"C D E")[1])

    def test_count_prompts_and_end(self):
        self.room.member_line("/7")
        self.assertTrue(self.player[-1].endswith("치십시오 : ".encode("cp949")))
        self.room.member_line("")
        self.assertIn("계가 결과".encode("cp949"), self.player[-1])
        self.assertFalse(self.room.ended)
        self.room.member_line("")
        self.assertTrue(self.room.ended)
        self.assertEqual(self.player[-1], room.CLOSING)

    def test_a_watcher_redraw_goes_to_that_watcher_only(self):
        count = len(self.player)
        self.room.member_line("/2", self.watcher.append)
        self.assertEqual(len(self.player), count)
        self.assertEqual(self.watcher[-1].count(b"C D E"), 2)


class Records(unittest.TestCase):
    def test_self_play_record_replays_forward_back_and_to_the_end(self):
        moves = room.self_play(2, 12)
        self.assertEqual(len(moves), 12)
        sgf = room.sgf_record(moves)
        self.assertTrue(sgf.startswith("(;GM[1]FF[4]SZ[19]"))
        gtp = room.Gnugo(1)
        self.addCleanup(gtp.close)
        out = []
        viewer = room.RecordRoom(gtp, out.append, sgf)
        viewer.open()
        viewer.member_line("")
        viewer.member_line("")
        self.assertEqual(len(gtp.stones()), 2)
        self.assertIn("(2수)".encode("cp949"), out[-1])
        viewer.member_line("p")
        self.assertEqual(len(gtp.stones()), 1)
        viewer.member_line("99")
        self.assertEqual(viewer.shown, 12)
        self.assertTrue(out[-1].endswith(" > ".encode("cp949")))
        viewer.member_line("q")
        self.assertTrue(viewer.ended)

    def test_golden_streams_stay_small_and_start_with_percent_eight(self):
        for name, data in room.golden_streams().items():
            self.assertLess(len(data), 10240, name)
            self.assertEqual(data[1:3], b"%8", name)


def read_until(client, marker):
    while marker not in client.raw:
        data = client.sock.recv(65536)
        if not data:
            raise AssertionError("the line closed before %r" % marker)
        client.raw += data
    at = client.raw.index(marker) + len(marker)
    taken, client.raw = bytes(client.raw[:at]), client.raw[at:]
    return taken


class Stage(unittest.TestCase):
    def test_a_game_on_the_raw_line_then_frames_again(self):
        host = HostRun("--script", json.dumps([{"go": {"steps": [{"play": {"mode": 0, "seed": 4}},
                                                                  {"send": "5"}, {"cue": "END"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.RERIV\0")
        take_control(client)
        self.assertEqual(take_pieces(client), ("K", [b"S|RERIV PLAY|\0"]))
        client.request(b"U", b"START|\0")
        opening = read_until(client, "대국을 시작합니다.".encode("cp949"))
        self.assertEqual(opening[:4], ESC + b"%82")
        client.sock.sendall(b"d 4\n")
        read_until(client, "(2수)".encode("cp949"))
        client.sock.sendall(b"/q\r")
        read_until(client, room.CLOSING)
        self.assertEqual(take_control(client), b"E***")
        client.request(b"N", b"END\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_watched_self_play_game(self):
        host = HostRun("--script", json.dumps([{"go": {"steps": [
            {"play": {"mode": 1, "seed": 6, "moves": 3, "interval": 0.1}}, {"cue": "END"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.RERIV\0")
        take_control(client)
        self.assertEqual(take_pieces(client), ("K", [b"S|RERIV PLAY|\0"]))
        client.request(b"U", b"START|\0")
        client.sock.sendall(b"/2\n")
        read_until(client, "(3수)".encode("cp949"))
        client.sock.sendall(b"/2\n")
        redraw = read_until(client, b"C D E") + read_until(client, b"C D E")
        self.assertIn("┌".encode("cp949"), redraw)
        client.sock.sendall(b"/q\r")
        read_until(client, room.CLOSING)
        client.request(b"N", b"END\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_a_record_viewed_by_hand_and_on_its_own_then_frames_again(self):
        host = HostRun("--script", json.dumps([{"go": {"steps": [{"gibo": {"seed": 2, "moves": 10}},
                                                                  {"send": "5"}, {"cue": "END"}]}}]))
        client = host.client
        client.request(b"N", b"TOP.RERIV\0")
        take_control(client)
        self.assertEqual(take_pieces(client), ("K", [b"S|RERIV GIBO|\0"]))
        read_until(client, b" > ")
        client.sock.sendall(b"\r")
        read_until(client, "(1수)".encode("cp949"))
        client.sock.sendall(b"1\r")  # one move a second, no more input
        read_until(client, "(2수)".encode("cp949"))
        client.sock.sendall(b"\x03\rq\r\r")
        self.assertEqual(take_control(client), b"E***")
        client.request(b"N", b"END\0")
        self.assertEqual(host.verdict(), (0, "OK"))


if __name__ == "__main__":
    unittest.main()
