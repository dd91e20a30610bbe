#!/usr/bin/env python3
"""test_host_stock.py: the stock host's records and answers: the record frame, the date record, the
fixture's screen records, requests checked and answered, answers cut at arbitrary points, notices,
and code files made CP949 with iconv."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_stock as hst  # noqa: E402

CODE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "stock")


class RecordTest(unittest.TestCase):
    def test_record_frame_and_bodies(self):
        self.assertEqual(hst.stock_record("S-T21", b"ab"), b"S-T210000000002ab\r")
        self.assertEqual(hst.date_body({"JONGCODE.DAT": "19990101000000"}),
                         b"5\x0b1|19990101000000|\x0b2||\x0b3||\x0b4||\x0b5||\x0b")
        self.assertEqual(hst.notice("알림"), "A|||알림|".encode("cp949") + b"\0")
        with self.assertRaises(ValueError):
            hst.stock_record("S-T2", b"")

    def test_fixture_records_are_whole_records(self):
        records = hst.fixture_records()
        self.assertGreater(len(records), 5)
        for record in records:
            code, body = record[:5], record[15:-1]
            self.assertTrue(code.startswith(b"S-T"))
            self.assertEqual(int(record[5:15]), len(body))
            self.assertNotIn(b"\r", body)
            self.assertIn(body[:1], (b"0", b"1"))

    def test_requests_are_checked(self):
        frame = b"S-RST0000000013" + b"21\x0bA005930\x0b1\x0b" + b"\r\0"
        self.assertEqual(hst.parse_request(frame), ("S-RST", b"21\x0bA005930\x0b1\x0b"))
        for bad in (b"S-RST0000000099abc\r\0", b"S-RST00000000x3abc\r\0", b"S-RS\r\0"):
            with self.assertRaises(ValueError):
                hst.parse_request(bad)

    def test_cuts_keep_every_byte_in_order(self):
        data = bytes(range(50))
        for sizes in ([], [1], [7, 3, 100], [49], [50], [0, 5]):
            pieces = hst.cut(data, sizes)
            self.assertEqual(b"".join(pieces), data, sizes)
            self.assertTrue(all(pieces), sizes)


class AnswerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.stock = hst.Stock({"dates": {"JONGCODE.DAT": "19990101000000"}, "code_dir": CODE_DIR,
                                "screens": {"21": [0, 1]}, "notices": {"21": ["장 마감"]}, "cuts": [10, 20]},
                               self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def test_dates_screens_and_notices(self):
        [(kind, letter, pieces)] = self.stock.answer("U", hst.stock_record("S-RCD", b"5\x0b") + b"\0")
        self.assertEqual((kind, letter), ("data", "L"))
        self.assertTrue(pieces[0].startswith(b"S-SCD"))
        answers = self.stock.answer("U", b"S-RST0000000013" + b"21\x0bA005930\x0b1\x0b\r\0")
        self.assertEqual([a[1] for a in answers], ["L", "Q"])
        self.assertEqual([len(p) for p in answers[0][2][:2]], [10, 20])
        self.assertEqual(b"".join(answers[0][2]), b"".join(hst.fixture_records()[:2]))
        self.assertEqual(self.stock.answer("U", b"S-RST0000000006" + b"99\x0b\x0b1\x0b\r\0"), [])

    def test_screens_by_record_name_and_unclosed_tables(self):
        stock = hst.Stock({"code_dir": CODE_DIR, "screens": {"42": ["limit42-page1", "limit42-unclosed"]}},
                          self.dir.name)
        [(_, _, pieces)] = stock.answer("U", b"S-RST0000000006" + b"42\x0b\x0b1\x0b\r\0")
        records = b"".join(pieces).split(b"\r")[:-1]
        self.assertEqual([r[:5] for r in records], [b"S-T42", b"S-T42"])
        self.assertTrue(records[0].endswith(b"|\x0b"))
        self.assertTrue(records[1].endswith(b"|"))

    def test_pages_answer_one_request_each(self):
        stock = hst.Stock({"code_dir": CODE_DIR, "screens": {"22": [["table22-page1"], ["table22-page2"]]}},
                          self.dir.name)
        request = b"S-RST0000000013" + b"22\x0bA005930\x0b1\x0b\r\0"
        served = [b"".join(stock.answer("U", request)[0][2]).split(b"\x0b")[2] for _ in range(3)]
        self.assertEqual(served, [b"19981021153000", b"19981021153100", b"19981021153100"])

    def test_code_files_are_made_cp949(self):
        [(kind, path)] = self.stock.answer("Q", b"JONGCODE.DAT\0")
        self.assertEqual(kind, "file")
        with open(path, "rb") as f:
            self.assertIn("삼성전자".encode("cp949"), f.read())
        self.assertEqual(self.stock.answer("Q", b"../x.DAT\0"), [])

    def test_an_unexpected_request_fails(self):
        stock = hst.Stock({"expect": [b"x".hex()], "code_dir": CODE_DIR}, self.dir.name)
        with self.assertRaises(ValueError):
            stock.answer("Q", b"JONGCODE.DAT\0")


if __name__ == "__main__":
    unittest.main()
