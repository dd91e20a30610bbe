#!/usr/bin/env python3
"""test_zvml_writer.py: the object-stream writer's own checks, against the stream's tables: string
forms, the refusals, and which shapes carry a corner byte."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import zvml_writer as w  # noqa: E402


class WriterTest(unittest.TestCase):
    def test_string_forms(self):
        for length, prefix in [(0, b"\x00"), (254, b"\xfe"), (255, b"\xff\xff\x00"), (300, b"\xff\x2c\x01")]:
            text = b"a" * length
            self.assertEqual(w.string(text), prefix + text)
        self.assertEqual(w.string(None), b"\x00")
        self.assertEqual(w.string("\uc548"), b"\x02\xbe\xc8")  # CP949 bytes

    def test_frame_text(self):
        text = w.frame_text(("FR", 0, 1, 0, 0, 600, 335), ("WT", "\uc548, \ub155"), ("BK", "B.ZVS", 1))
        self.assertEqual(text, b'FR 0 1 0 0 600 335\nWT "\xbe\xc8, \xb3\xe7"\nBK B.ZVS 1\n')
        self.assertEqual(w.frame_text(("TS", 8, 6), newline="\r\n"), b"TS 8 6\r\n")
        with self.assertRaises(ValueError):
            w.frame_text(("WT", 'say "hi"'))

    def test_refusals(self):
        with self.assertRaises(ValueError):
            w.string(b"x" * 65536)
        with self.assertRaises(ValueError):
            w.record_list([w.record("r")] * 256)

    def test_base_record_and_shapes(self):
        # id, no name, flags, seven empty action groups.
        self.assertEqual(w.base(5), b"\x05\x00\x00\x00" + b"\x00\x00" * 7)
        ellipse = w.shape(w.ELLIPSE, 2)[1]
        for kind in (w.ARC, w.CHORD, w.PIE):
            self.assertEqual(len(w.shape(kind, 2)[1]), len(ellipse) + 1)
        self.assertEqual(len(w.shape(w.ROUNDRECT, 2)[1]), len(ellipse) + 4)
        self.assertEqual(w.children(), b"\x00\x00")

    def test_unit_layout(self):
        rect = w.shape(w.RECT, 9)[1]
        data = w.unit(w.RECT, rect, resources=[(3, 4, "a.txt")], records=[])
        self.assertEqual(data[5:7], b"\x08\x10")  # root type code at bytes 5 and 6
        self.assertEqual(data[8:10], b"\x01\x00")  # one resource
        self.assertEqual(data[10:19], b"\x03\x00\x04\x05a.txt")
        self.assertEqual(data[19:], rect + b"\x00")  # a plain root carries its record list
        page = w.page(1)
        self.assertEqual(w.unit(w.PAGE, page)[10:], page)  # a container's records are its own


if __name__ == "__main__":
    unittest.main()
