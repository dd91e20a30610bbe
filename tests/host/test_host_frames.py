#!/usr/bin/env python3
"""test_host_frames.py: the test host's own frame code checked against the standard library's
CRC and against the wire tables, so that the host is a sound judge of the driver."""

import binascii
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_frames as hf  # noqa: E402


class CrcTest(unittest.TestCase):
    def test_matches_crc_hqx(self):
        rng = random.Random(7)
        for length in (0, 1, 7, 255, 1024, 4095):
            data = bytes(rng.randrange(256) for _ in range(length))
            self.assertEqual(hf.crc16(data), binascii.crc_hqx(data, 0))

    def test_check_value(self):
        self.assertEqual(hf.crc16(b"123456789"), 0x31C3)


class EscapeTest(unittest.TestCase):
    def test_sets(self):
        self.assertEqual(hf.stuff(1, b"\x00 "), b"\x18\x40 ")
        self.assertEqual(hf.stuff(0, b"\x00\x11"), b"\x00\x18\x51")
        self.assertEqual(len(hf.SERIAL_ESCAPED), 32)
        self.assertEqual(sum(hf.needs_escape(1, b) for b in range(256)), 66)


class ParserTest(unittest.TestCase):
    def test_round_trip_in_pieces(self):
        for conn in (0, 1):
            payload = bytes(range(256)) * 4
            wire = hf.control_frame(conn, ord("A"), b"****", ord("B")) + hf.data_frame(conn, ord("X"), payload,
                                                                                        ord("G"))
            parser = hf.Parser()
            for i in range(0, len(wire), 3):
                parser.feed(wire[i:i + 3])
            self.assertEqual([f.crc_ok for f in parser.frames], [True, True])
            self.assertEqual(parser.frames[1].payload, payload)

    def test_bad_crc_is_seen(self):
        parser = hf.Parser()
        parser.feed(hf.data_frame(1, ord("C"), b"abc", ord("G"), bad_crc=True))
        self.assertFalse(parser.frames[0].crc_ok)


if __name__ == "__main__":
    unittest.main()
