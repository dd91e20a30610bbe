#!/usr/bin/env python3
"""test_host_web.py: the test host's pages for the browser host control, played against the small
client of test_host_login.py over loopback: the Go hint for a named move command, a page and a
picture sent as downloads under 'm' with the page's stamp, an unknown name and an upload list
printed, the end of the stage, and a client that leaves while it is served."""

import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import host_web as hweb  # noqa: E402
from test_host_login import HostRun  # noqa: E402


def take_download(client, letter):
    """One download under letter, acknowledged the way the driver does: (header fields, content)."""
    start = client.frame()
    assert (start.control, start.letter, start.four) == (True, ord("E"), letter + b"***"), start.describe()
    client.ack(letter + b"MP*")
    header = client.frame()
    assert (header.letter, header.sub) == (letter[0], ord("E")), header.describe()
    fields = header.payload.rstrip(b"\0").decode("latin-1").split(" ")
    begin = client.frame()
    assert (begin.control, begin.four) == (True, b"C***"), begin.describe()
    client.ack((0).to_bytes(4, "big"))
    content = b""
    while True:
        frame = client.frame()
        if frame.control:
            break
        content += frame.payload
    for end in (b"D***", b"E***"):
        assert (frame.control, frame.four) == (True, end), frame.describe()
        client.ack(end)
        if end == b"D***":
            frame = client.frame()
    return fields, content


def finish(host):
    """The host's exit code and every line it printed."""
    host.client.sock.close()
    output = host.process.communicate(timeout=30)[0]
    return host.process.returncode, output.strip().splitlines()


class FileFor(unittest.TestCase):
    def test_requests_find_their_file_by_whole_text_or_last_part(self):
        files = {"news.htm": "/p/news.htm", "/img/Red.png": "/p/red.png", "a/b.gif": "/p/b.gif"}
        cases = [("news.htm", "/p/news.htm"), ("/img/Red.png", "/p/red.png"), ("\\img\\RED.PNG", "/p/red.png"),
                 ("other/b.gif", "/p/b.gif"), ("b.gif/", None), ("nope.gif", None), ("", None)]
        for text, path in cases:
            self.assertEqual(hweb.file_for(files, text), path, text)


class WebStage(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.page = os.path.join(self.dir.name, "news.htm")
        with open(self.page, "wb") as f:
            f.write(b"<html><img src=\"/img/red.png\"></html>")
        self.picture = os.path.join(self.dir.name, "red.png")
        with open(self.picture, "wb") as f:
            f.write(bytes(range(256)) * 9)  # more than one block of 1024

    def tearDown(self):
        self.dir.cleanup()

    def run_host(self):
        return HostRun("--script", json.dumps([{"web": {
            "hints": ["WEBPAGE"], "stamp": "0612010000",
            "files": {"news.htm": self.page, "/img/red.png": self.picture}}}]))

    def test_pages_and_pictures_come_as_stamped_downloads(self):
        host = self.run_host()
        client = host.client
        client.request(b"N", b"WEBPAGE\0")
        hint = client.frame()
        self.assertEqual((hint.control, hint.letter, hint.four, hint.sub), (True, ord("D"), b"H***", ord("A")))
        client.ack(hint.four)
        client.request(b"m", b"news.htm\0")
        fields, content = take_download(client, b"m")
        self.assertEqual(fields[:3], ["!!!news.htm", str(os.path.getsize(self.page)), "20061201000000"])
        with open(self.page, "rb") as f:
            self.assertEqual(content, f.read())
        # A picture asked for by the page's reference, with the folder separators the control uses.
        client.request(b"m", b"\\img\\red.png\0")
        fields, content = take_download(client, b"m")
        self.assertEqual(fields[0], "!!!red.png")
        with open(self.picture, "rb") as f:
            self.assertEqual(content, f.read())
        client.request(b"N", b"OTHER\0")  # a move command not named gets no hint
        client.request(b"m", b"nope.gif\0")
        client.request(b"R", b"2|/up/a.txt|/up/b.txt|\0")
        client.request(b"N", b"END1\0")
        code, lines = finish(host)
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines[-1], "OK")
        for line in ("SENT news.htm", "SENT red.png", "MISSING nope.gif", "UPLOAD 2|/up/a.txt|/up/b.txt|"):
            self.assertIn(line, lines)

    def test_a_client_that_leaves_while_served_fails_the_stage(self):
        host = self.run_host()
        host.client.request(b"N", b"WEBPAGE\0")
        host.client.ack(host.client.frame().four)
        code, lines = finish(host)
        self.assertEqual(code, 1)
        self.assertIn("left", lines[-1])


if __name__ == "__main__":
    unittest.main()
