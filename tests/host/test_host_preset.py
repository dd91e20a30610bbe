#!/usr/bin/env python3
"""test_host_preset.py: the session `scripts/run` starts, played against the small client of
test_host_login.py as a member's client goes through it: the start page asked for after the login,
requests of the boards, the mailbox and the basket that reach their services past the memo service,
the mailbox's banner picture, the logout that ends the line, and a second login on a new line."""

import json
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_frames as hf  # noqa: E402
import host_start  # noqa: E402
from test_host_login import TCP, Client, HostRun, login_packet  # noqa: E402

# Channels the host writes to on its own: memos, talks, buddy reports and menu pages.
UNASKED = "l?_EF"


class PresetClient(Client):
    def __init__(self, port):
        super().__init__(port)
        while b"\x1b[99%" not in self.raw:  # the banner, then the switch sequence
            self.raw += self.sock.recv(4096)
        self.raw = bytearray()
        self.sock.sendall(b"\x1b&32\r\x1b&32\r")
        self.prompt()
        self.request(b"B", login_packet(b"GUEST", b"", system_info=True))
        assert self.answer() == b"A|\0"
        self.letter = None
        self.data = b""
        self.backlog = []  # records that arrived while a request awaited its acknowledgement

    def request(self, letter, record):
        self.sock.sendall(hf.control_frame(TCP, ord("H"), letter + b"***", ord("D"))
                          + hf.data_frame(TCP, letter[0], record, ord("G")))
        while True:
            frame = self.frame()
            if frame.control and frame.letter == ord("A"):
                return
            got = self.ack_frame(frame)
            if got is not None:
                self.backlog.append(got)

    def ack_frame(self, frame):
        """Acknowledges a frame as the driver does; returns (letter, record) when it ends a record
        sent under a service letter, ("control", four) for a session event, else None."""
        if frame.control:
            if frame.letter == ord("D") or frame.four == b";***":
                self.ack(frame.four)
                return "control", frame.four
            if frame.letter == ord("E"):
                self.ack(frame.four)
                self.letter = chr(frame.four[0])
                self.data = b""
            return None
        self.data += frame.payload
        if frame.sub == ord("G"):
            self.ack(len(self.data).to_bytes(4, "big"))
        return (chr(frame.letter), self.data) if frame.sub in (ord("G"), ord("H")) else None

    def record(self, letter):
        """The next record under that letter (or "control"), past what the host sends unasked."""
        while True:
            got = self.backlog.pop(0) if self.backlog else self.ack_frame(self.frame())
            if got is None:
                continue
            if got[0] == letter:
                return got[1]
            # Session events besides the one awaited (a move's start, '7') pass by.
            if got[0] not in UNASKED and got[0] != "control":
                raise AssertionError("expected a record under %r, got %r" % (letter, got))

    def download(self):
        """A picture the host sends under 'b': its name and bytes."""
        while True:  # past what the host sends unasked
            start = self.frame()
            if start.control and start.four == b"b***":
                break
            self.ack_frame(start)
        self.sock.sendall(hf.control_frame(TCP, ord("A"), b"bMP*", ord("B")))
        header = self.frame().payload.rstrip(b"\0").split(b" ")
        assert self.frame().four == b"C***"
        self.ack((0).to_bytes(4, "big"))
        data = b""
        while len(data) < int(header[1]):
            data += self.frame().payload
        for _ in range(2):  # the end of the file, then of the transfer
            self.ack(self.frame().four)
        return header[0], data

    def closed(self):
        """Whether the host hangs up; what it sends before that is acknowledged and dropped."""
        try:
            while True:
                data = self.sock.recv(4096)
                if not data:
                    return True
                self.parser.feed(data)
                while self.parser.frames:
                    self.ack_frame(self.parser.frames.pop(0))
        except ConnectionResetError:
            return True
        except TimeoutError:
            return False


class PresetSession(unittest.TestCase):
    def setUp(self):
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "test_host.py"), "--login-preset"],
                                        stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[1])
        self.clients = []

    def connect(self):
        self.clients.append(PresetClient(self.port))
        return self.clients[-1]

    def tearDown(self):
        for client in self.clients:
            client.sock.close()
        self.process.kill()
        self.process.communicate()

    def test_start_page_services_and_logout(self):
        client = self.connect()
        client.request(b"q", b"MEMO9830.CAB|\0")
        self.assertEqual(client.record("control"), b";***")
        # The start page: the start notice, whose move command opens the notice board.
        client.request(b"W", b"\0")
        notice = client.record("D").split(b"|")
        self.assertGreater(len(notice), 13)
        self.assertEqual(notice[13], host_start.NOTICE_PAGE.encode())
        client.request(b"N", notice[13] + b"\0")
        self.assertEqual(client.record("control"), b"H***")
        # Board requests under 'U' reach the board, not the memo service.
        client.request(b"U", b"PERM|\0")
        self.assertEqual(client.record("P"), b"PERM|Y|\0")
        client.request(b"U", b"H|1|0|\0")
        self.assertTrue(client.record("L").startswith(b"H|1|"))
        # The mailbox: its banner's record, then the picture itself.
        client.request(b"N", b"TOP.MAIL.RMAIL\0")
        self.assertEqual(client.record("control"), b"H***")
        client.request(b"U", b"ADIMGINFO|\0")
        ad = client.record("P").split(b"|")
        self.assertEqual(ad[:3], [b"AD", b"", b"mailbanner.bmp"])
        client.request(b"b", b"ADIMG|mailbanner.bmp\0")
        name, data = client.download()
        self.assertEqual(name, b"!!!mailbanner.bmp")
        self.assertEqual(data[:2], b"BM")
        # The basket is empty; the logout ends the line.
        client.request(b"U", b"BBYE|\0")
        self.assertEqual(client.record("K"), b"BBYE|NOK|\0")
        client.request(b"U", b"BYE|\0")
        self.assertTrue(client.closed())
        # The member can log in again.
        again = self.connect()
        again.request(b"W", b"\0")
        self.assertEqual(again.record("D").split(b"|")[0], b"START")

    def test_the_banner_without_its_name(self):
        client = self.connect()
        client.request(b"N", b"TOP.MAIL.RMAIL\0")
        self.assertEqual(client.record("control"), b"H***")
        client.request(b"b", b"ADIMG|\0")
        self.assertEqual(client.download()[0], b"!!!mailbanner.bmp")


class TerminalPreset(unittest.TestCase):
    def play_terminal(self, client):
        """The terminal from the switch to framed mode again, the member typing one letter and Enter."""
        while True:  # what the host sends before the switch is acknowledged
            frame = client.frame()
            if frame.control and frame.four == b"F***":
                break
            client.ack_frame(frame)
        seen = bytearray(client.parser.loose)
        while "(Enter 로 끝)".encode("cp949") not in seen:
            seen += client.sock.recv(4096)
        client.sock.sendall(b"x\r")
        while b"\x1b%91" not in seen:
            seen += client.sock.recv(4096)
        client.sock.sendall(b"\x1b&3\n")
        while b"K***" not in seen:
            seen += client.sock.recv(4096)
        client.parser = hf.Parser()

    def start(self, preset):
        process = subprocess.Popen([sys.executable, os.path.join(HERE, "test_host.py"), preset],
                                   stdout=subprocess.PIPE, text=True)
        self.addCleanup(process.communicate)
        self.addCleanup(process.kill)
        client = PresetClient(int(process.stdout.readline().split()[1]))
        self.addCleanup(client.sock.close)
        return client

    def test_the_start_page_leads_to_the_terminal_and_the_session_goes_on(self):
        client = self.start("--term-preset")
        client.request(b"W", b"\0")
        notice = client.record("D").split(b"|")
        self.assertEqual(notice[13], b"TOP.SVC.TERM")
        client.request(b"N", b"TOP.SVC.TERM\0")
        self.play_terminal(client)
        # Framed again: the menu is served and the member logs out.
        client.request(b"C", b"TOP.SVC\0")
        self.assertIn("터미널".encode("cp949"), client.record("E"))
        client.request(b"U", b"BBYE|\0")
        self.assertEqual(client.record("K"), b"BBYE|NOK|\0")
        client.request(b"U", b"BYE|\0")
        self.assertTrue(client.closed())

    def test_the_terminal_node_of_the_menu_opens_the_terminal(self):
        client = self.start("--login-preset")
        client.request(b"N", b"TOP.SVC.TERM\0")
        self.play_terminal(client)
        client.request(b"U", b"BYE|\0")
        self.assertTrue(client.closed())


class ScriptedMailbox(unittest.TestCase):
    def test_a_mailbox_without_a_picture_goes_on(self):
        host = HostRun("--script", json.dumps([{"mail": {"pages": {"MAIL.1": 1}}}]))
        host.client.request(b"b", b"ADIMG|ad.gif\0")
        host.client.request(b"N", b"END\0")
        self.assertEqual(host.verdict(), (0, "OK"))


if __name__ == "__main__":
    unittest.main()
