"""test_host_zvs.py: the presentation side of the test host against a recording stand-in for
test_host.py's frame helpers: which answer each request gets, and how a memory transfer is cut."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import host_frames  # noqa: E402
import host_zvs  # noqa: E402


class Recorder:
    """test_host.py's helpers, recording what would go out."""
    hf = host_frames

    def __init__(self):
        self.out = []

    def send_control(self, session, type_letter, four, sub="A"):
        self.out.append(("control", type_letter, four))

    def expect_ack(self, session):
        return None

    def check(self, frame, step):
        pass

    def send_record(self, session, letter, record):
        self.out.append(("record", letter, record))

    def send_file(self, session, step):
        with open(step["path"], "rb") as f:
            self.out.append(("file", step["letter"], step["name"], f.read()))


class Session:
    conn_type = 1

    def __init__(self):
        self.sent = []

    def send(self, data):
        self.sent.append(data)


class PresentationRequests(unittest.TestCase):
    def serve(self, letter, text):
        host, session = Recorder(), Session()
        served = host_zvs.preset_request(host, session, letter, text + b"\0")
        return served, host.out, session.sent

    def test_frame_files_come_in_memory_blocks(self):
        served, out, sent = self.serve("D", b"TOP.ZVS")
        self.assertTrue(served)
        self.assertEqual(out[0], ("control", "E", b"G***"))
        self.assertEqual(len(sent), 1)  # 84 bytes: one last block
        frames = host_frames.Parser()
        frames.feed(sent[0])
        self.assertEqual(frames.frames[0].sub, ord("G"))
        self.assertEqual(frames.frames[0].payload, host_zvs.file_bytes("ZVSHOST.ZVS"))

    def test_block_cutting(self):
        cases = [(0, [(0, "G")]), (10, [(10, "G")]), (1024, [(1024, "E"), (0, "G")]),
                 (1500, [(1024, "E"), (476, "G")])]
        for size, blocks in cases:
            got = [(len(b), sub) for b, sub in host_zvs.memory_blocks(b"x" * size)]
            self.assertEqual(got, blocks, size)

    def test_files_records_operands_and_unknown_names(self):
        served, out, _ = self.serve("b", b"ZHPIC.BMP")
        self.assertEqual(out[0][:3], ("file", "b", "!!!ZHPIC.BMP"))
        self.assertTrue(out[0][3].startswith(b"BM"))
        self.assertEqual(self.serve("b", b"NOPE.GIF")[1], [("record", "Q", b"")])
        self.assertEqual(self.serve("D", b"NOPE.ZVS")[1], [("record", "Q", b"")])
        self.assertEqual(self.serve("F", b"ZHREC|2|")[1], [("record", "H", b"ZHREC|1|Veskaro|")])
        self.assertEqual(self.serve("F", b"OTHER|2|")[1], [("record", "H", b"OTHER|")])
        self.assertEqual(self.serve("s", b"3|ask 10")[1], [("record", "s", b"3|done")])
        self.assertEqual(self.serve("N", b"TOP"), (False, [], []))
        self.assertEqual(self.serve("b", b"ADIMG|ad1.jpg"), (False, [], []))


if __name__ == "__main__":
    unittest.main()
