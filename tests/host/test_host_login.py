#!/usr/bin/env python3
"""test_host_login.py: the test host's login stage, played against a small client made of the host's
own frame code: refusals and acceptance in order, the checks that fail a script, the rules of the
"login session" preset, and the answer records byte for byte."""

import json
import os
import socket
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_frames as hf  # noqa: E402
import host_login as hl  # noqa: E402
import login_packet as lp  # noqa: E402

TCP = 1
SYSTEM_INFO = b"3|64|1|4.10.2222|5.00|1|2|127.0.0.1|"


def login_packet(member_id, password, system_info=False):
    data = (b"3" if system_info else b"2") + b"\0LOGIN|text|" + member_id + b"|\0PASSWD|text|" + password + b"|\0"
    return lp.scramble(data + (SYSTEM_INFO + b"\0" if system_info else b""))


class Client:
    """The driver's side of the line, as far as a login needs it."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.parser = hf.Parser()
        self.raw = bytearray()

    def read_raw(self, length):
        while len(self.raw) < length:
            self.raw += self.sock.recv(4096)
        taken, self.raw = bytes(self.raw[:length]), self.raw[length:]
        return taken

    def frame(self):
        self.parser.feed(bytes(self.raw))
        self.raw.clear()
        while not self.parser.frames:
            self.parser.feed(self.sock.recv(4096))
        return self.parser.frames.pop(0)

    def ack(self, four):
        self.sock.sendall(hf.control_frame(TCP, ord("A"), four, ord("B")))

    def request(self, letter, record):
        self.sock.sendall(hf.control_frame(TCP, ord("H"), letter + b"***", ord("D"))
                          + hf.data_frame(TCP, letter[0], record, ord("G")))
        assert self.frame().letter == ord("A")

    def prompt(self):
        """The login prompt, acknowledged; its last byte ('A' asks for the system information)."""
        frame = self.frame()
        assert (frame.control, frame.letter, frame.four[:3]) == (True, ord("D"), b"G**"), frame.describe()
        self.ack(b"G***")
        return frame.four[3:]

    def answer(self):
        """The host's answer record under the letter 'C'."""
        start = self.frame()
        assert (start.letter, start.four) == (ord("E"), b"C***"), start.describe()
        self.ack(start.four)
        record = self.frame()
        assert (record.letter, record.sub) == (ord("C"), ord("G")), record.describe()
        self.ack(b"\0\0\0\0")
        return record.payload


class HostRun:
    def __init__(self, *options):
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "test_host.py")] + list(options),
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.split()[1])
        self.client = Client(self.port)

    def verdict(self):
        self.client.sock.close()
        output = self.process.communicate(timeout=30)[0]
        return self.process.returncode, output.strip().splitlines()[-1]

    def session_verdict(self):
        """The verdict on the session that ended, of a preset host, which then waits for another."""
        self.client.sock.close()
        line = ""
        while line != "OK" and not line.startswith("FAIL"):
            line = self.process.stdout.readline().strip()
        self.process.kill()
        self.process.communicate()
        return line


def scripted(login):
    return HostRun("--script", json.dumps([{"login": login}, {"expect": "quiet", "seconds": 0.1}]))


class LoginStage(unittest.TestCase):
    def test_refusals_then_acceptance(self):
        host = scripted({"system_info": True, "attempts": [
            {"member_id": "lumo01", "password": "bad", "answer": "C"},
            {"member_id": "lumo01", "password": "good", "answer": "D"},
            {"member_id": "lumo01", "password": "good", "answer": "A", "group": "01"}]})
        self.assertEqual(host.client.prompt(), b"A")
        host.client.request(b"B", login_packet(b"lumo01", b"bad", system_info=True))
        self.assertEqual(host.client.answer(), b"C|\0")
        host.client.request(b"B", login_packet(b"lumo01", b"good"))
        self.assertEqual(host.client.answer(), b"D|\0")
        host.client.request(b"B", login_packet(b"lumo01", b"good"))
        self.assertEqual(host.client.answer(), b"A01|\0")
        self.assertEqual(host.verdict(), (0, "OK"))

    def test_what_the_packet_must_carry(self):
        cases = [  # (prompt asks for the system information, attempt, packet sent, word in the failure)
            (False, {"member_id": "lumo01", "password": "pw"}, login_packet(b"lumo02", b"pw"), "member ID"),
            (False, {"member_id": "lumo01", "password": "pw"}, login_packet(b"lumo01", b"pW"), "password"),
            (False, {}, login_packet(b"lumo01", b"pw", system_info=True), "system information"),
            (True, {}, login_packet(b"lumo01", b"pw"), "system information"),
            (True, {"system_info": False}, login_packet(b"lumo01", b"pw", system_info=True), "system information"),
            (False, {}, lp.scramble(b"2\0LOGIN|text|x|\0"), "no terminating zero"),
        ]
        for asks, attempt, packet, word in cases:
            with self.subTest(word=word, attempt=attempt):
                host = scripted({"system_info": asks, "attempts": [dict(attempt, answer="A")]})
                self.assertEqual(host.client.prompt(), b"A" if asks else b"\0")
                host.client.request(b"B", packet)
                code, last = host.verdict()
                self.assertEqual(code, 1)
                self.assertIn(word, last)

    def test_preset_lets_a_client_log_in_by_connecting(self):
        host = HostRun("--login-preset")
        client = host.client
        while b"\x1b[" not in client.raw:  # the banner, then the switch sequence
            client.raw += client.sock.recv(4096)
        client.raw = client.raw[client.raw.index(b"\x1b["):]
        self.assertEqual(client.read_raw(5), b"\x1b[99%")
        client.sock.sendall(b"\x1b&32\r\x1b&32\r")
        self.assertEqual(client.prompt(), b"A")
        client.request(b"B", login_packet(b"member", b"wrong", system_info=True))
        self.assertEqual(client.answer(), b"C|\0")
        client.request(b"B", login_packet(b"member", b"test"))
        self.assertEqual(client.answer(), b"A|\0")
        client.request(b"X", b"GO_FAVO|\0")  # the session goes on until the client leaves
        start = client.frame()  # after the first request, the session's first menu
        self.assertEqual((start.letter, start.four), (ord("E"), b"E***"))
        client.ack(start.four)
        client.frame()
        client.frame()
        client.ack(b"\0\0\0\0")
        self.assertEqual(host.session_verdict(), "OK")


class PresetRules(unittest.TestCase):
    def test_answers(self):
        login = hl.preset_script()[4]["login"]
        for member_id, password, answer in [(b"member", b"test", "A"), (b"GUEST", b"", "A"), (b"guest", b"", "A"),
                                            (b"GUEST", b"test", "A"), (b"GUEST", b"x", "C"),
                                            (b"member", b"", "C"), (b"member", b"Test", "C")]:
            with self.subTest(member_id=member_id, password=password):
                packet = lp.LoginPacket("2", member_id, password, None)
                self.assertEqual(hl.rule_answer(login["rules"], login["otherwise"], packet)["answer"], answer)


class AnswerRecords(unittest.TestCase):
    def test_records(self):
        kind = "불량중지"
        for answer, record in [({"answer": "A"}, b"A|\0"), ({"answer": "A", "group": "07"}, b"A07|\0"),
                               ({"answer": "B"}, b"B|\0"), ({"answer": "E"}, b"E|\0"),
                               ({"answer": "F", "kind": kind, "text": "x\r\ny"},
                                b"F|\xba\xd2\xb7\xae\xc1\xdf\xc1\xf6|x\r\ny|\0")]:
            with self.subTest(answer=answer):
                self.assertEqual(hl.answer_record(answer), record)

    def test_refused(self):
        for answer in ({"answer": "G"}, {"answer": "AB"}, {"answer": "A", "group": "1"},
                       {"answer": "F", "kind": "a|b", "text": ""}):
            with self.subTest(answer=answer), self.assertRaises(ValueError):
                hl.answer_record(answer)


if __name__ == "__main__":
    unittest.main()
