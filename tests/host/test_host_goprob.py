#!/usr/bin/env python3
"""test_host_goprob.py: the test host's Go problem service model: list pages by number, the record
cut into three pieces, file answers and the missing-file notice."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_goprob  # noqa: E402


class ProblemModel(unittest.TestCase):
    def setUp(self):
        rows = [[str(n), "a", "b", "x5110%03d.dtp" % n] for n in (152, 101, 151, 150)]
        self.problems = host_goprob.Problems({"levels": {"5": rows}, "files": {"x5110101.dtp": "/f.dtp"}})

    def test_pages_follow_the_numbers(self):
        self.assertEqual([row[0] for row in self.problems.page(5, 151, 50)], ["151", "152"])
        self.assertEqual([row[0] for row in self.problems.page(5, 1, 2)], ["101", "150"])
        self.assertEqual(self.problems.page(7, 1, 50), [])

    def test_a_list_goes_in_three_pieces(self):
        answers = self.problems.answer("U", "DEATHLIST|5|151|50|")
        self.assertEqual(len(answers), 1)
        kind, letter, pieces = answers[0]
        self.assertEqual((kind, letter, len(pieces)), ("data", "L", 3))
        record = b"".join(pieces)
        self.assertTrue(record.startswith("DEATHLIST|5|2|번호|등급|유형|151|".encode("cp949")))
        self.assertTrue(record.endswith(b"x5110152.dtp|\0"))

    def test_files_and_the_missing_notice(self):
        self.assertEqual(self.problems.answer("S", "5|x5110101.dtp|"), [("file", "x5110101.dtp", "/f.dtp")])
        self.assertEqual(self.problems.answer("S", "5|x5110999.dtp|"),
                         [("data", "Q", ["A|문제 파일이 없습니다|".encode("cp949") + b"\0"])])
        self.assertEqual(self.problems.answer("U", "GOAHEAD|"), [])

    def test_rows_have_four_fields(self):
        with self.assertRaises(ValueError):
            host_goprob.death_list(1, [["1", "a", "b"]])


if __name__ == "__main__":
    unittest.main()
