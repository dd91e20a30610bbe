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

    def test_text_records_carry_their_optional_fields(self):
        plain = w.text(2)[1]
        self.assertEqual(plain[-6:], b"\xf6\x04TEXT")  # the text flags, then the text, nothing more
        shadowed = w.text(2, shadow=(-1, 2, 0x00808080))[1]
        self.assertEqual(shadowed[-14:], b"\xfe\x04TEXT\xff\xff\x02\x00\x80\x80\x80\x00")
        extended = w.text(2, ext=0x40)[1]
        self.assertEqual(extended[-7:], b"\xf7\x04TEXT\x40")
        self.assertEqual(w.points([(-1, 2)]), b"\x01\x00\xff\xff\x02\x00")
        self.assertEqual(w.image(3, rid=7)[1][18:20], b"\x07\x00")  # the slot's id after the seven action groups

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
