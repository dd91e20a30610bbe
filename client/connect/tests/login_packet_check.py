#!/usr/bin/env python3
"""login_packet_check.py: the test host's decoder reads the login packets the client's tests hold
the client to byte for byte, and refuses packets that break the layout."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "host"))
import login_packet as lp  # noqa: E402


def fixture(name):
    with open(os.path.join(HERE, "data", name), "rb") as f:
        return f.read()


class DecodeFixtures(unittest.TestCase):
    def test_type3_on_a_lan(self):
        packet = lp.decode_login_packet(fixture("login_packet_type3.bin"))
        self.assertEqual(packet.packet_type, "3")
        self.assertEqual(packet.member_id, b"lumo01")
        self.assertEqual(packet.password, b"s3cret!")
        info = packet.system_info
        self.assertEqual((info.cpu_class, info.memory_mb, info.os_kind), ("3", 64, "1"))
        self.assertEqual(info.os_version, b"4.10.2222 A ")
        self.assertEqual(info.browser_version, b"5.00.2614.3500")
        self.assertEqual((info.network, info.connection, info.target), ("1", "2", b"127.0.0.1"))

    def test_type2_guest_without_password(self):
        sent = fixture("login_packet_type2.bin")
        packet = lp.decode_login_packet(sent)
        self.assertEqual(packet, lp.LoginPacket("2", b"GUEST", b"", None))
        self.assertEqual(len(sent), len(b"LOGIN|text|GUEST|") + 17)


class Scramble(unittest.TestCase):
    def test_worked_examples(self):
        self.assertEqual(lp.scramble(b"\x12\x34"), b"\x4e\x2c")
        self.assertEqual(lp.scramble(b"\x5a"), b"\xaa")  # low nibble up, inverted high nibble down

    def test_round_trip(self):
        data = bytes(range(256)) + b"\x00\xff"
        self.assertEqual(lp.unscramble(lp.scramble(data)), data)


class Refusals(unittest.TestCase):
    def test_broken_packets(self):
        good = b"2\x00LOGIN|text|a|\x00PASSWD|text|b|\x00"
        for bad in (b"", b"2",
                    b"4" + good[1:],                       # unknown type
                    good[:-1],                             # last zero missing
                    good + b"x",                           # bytes after the packet
                    good.replace(b"|a|", b"|a|b|"),        # separator inside the ID
                    b"3" + good[1:],                       # type 3 without its record
                    b"3" + good[1:] + b"3|64|1|v||1|2|\x00"):  # record short of its target
            with self.subTest(bad=bad):
                with self.assertRaises(ValueError):
                    lp.decode_login_packet(lp.scramble(bad))


if __name__ == "__main__":
    unittest.main()
