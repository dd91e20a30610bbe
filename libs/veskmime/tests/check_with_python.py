#!/usr/bin/env python3
"""check_with_python.py: checks the veskmime library against Python's email package, through
veskmime_sample_tool.

- Every letter the library builds (EncodeMail, ForwardMail, ForwardMailByReplacing) re-parses with
  Python's email to the same payload bytes as its source files, part by part, with the headers that
  were set and without defects.
- Every attachment and inline file the library saves from the Python-made corpus holds the bytes
  Python decodes for that part, and a part Python finds a file name for is saved under that name
  (encoded words decoded, in CP949).

usage: check_with_python.py <veskmime_sample_tool> <work folder>
"""

import email
import email.header
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
# The messages make_corpus.py writes with Python's email package.
PYTHON_CORPUS = ["plain", "alternative", "related", "attachments", "nested", "forwarded",
                 "quoted_printable", "two_texts", "sibling_multiparts"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(tool, *args):
    out = subprocess.run([tool, *args], check=True, stdout=subprocess.PIPE).stdout
    lines = out.split(b"\n")
    result = int(lines[0].split()[1])
    return result, [line.split(b" ", 1) for line in lines[1:] if line]


def parse(path):
    with open(path, "rb") as f:
        return email.message_from_bytes(f.read())


def leaves(msg):
    return [part for part in msg.walk() if not part.is_multipart()]


def payloads(msg):
    return [part.get_payload(decode=True) for part in leaves(msg)]


def defects(msg):
    return [(part.get_content_type(), d) for part in msg.walk() for d in part.defects]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


def cp949_name(part):
    """The file name Python finds for a part, its encoded words decoded, as CP949 bytes."""
    raw = part.get_filename()
    if raw is None:
        return None
    text = str(email.header.make_header(email.header.decode_header(raw)))
    return text.encode("cp949")


def check_decoding(tool, work):
    os.makedirs(os.path.join(work, "decoded"))
    for stem in PYTHON_CORPUS:
        message = os.path.join(DATA, stem + ".eml")
        folder = os.path.join(work, "decoded", stem)
        result, lines = run(tool, "decode", message, folder)
        check(result == 0, f"{stem}: decode result {result}")
        saved = {name: read(os.path.join(os.fsencode(folder), name)) for _, name in lines}
        parts = leaves(parse(message))
        decoded = [part.get_payload(decode=True) for part in parts]
        for name, data in saved.items():
            check(data in decoded, f"{stem}: {name!r} holds bytes of no part")
        for part in parts:
            name = cp949_name(part)
            if name is not None:
                check(saved.get(name) == part.get_payload(decode=True),
                      f"{stem}: part named {name!r} not saved under its name with its bytes")


def check_built(tool, work, name, args, expected_payloads, headers):
    output = os.path.join(work, name + ".mim")
    result, _ = run(tool, *args(output))
    check(result == 0, f"{name}: result {result}")
    msg = parse(output)
    got = payloads(msg)
    check(got == expected_payloads,
          f"{name}: payloads differ: {[len(p) for p in got]} != {[len(p) for p in expected_payloads]}")
    for field, value in headers.items():
        unfolded = str(msg[field]).replace("\r\n", "")
        check(unfolded == value, f"{name}: {field} is {msg[field]!r}, not {value!r}")
    check(not defects(msg), f"{name}: defects {defects(msg)}")
    return msg


def check_encoding(tool, work):
    src = os.path.join(work, "sources")
    os.makedirs(src)
    korean = "안녕하세요 여러분".encode("cp949")
    body = write(os.path.join(src, "vesktext.txt"),
                 korean + b"\r\n" + b"x" * 5000 + b"\r\n" + korean * 300 + b"\nno line end")
    page = write(os.path.join(src, "page.html"),
                 b"<html><body>" + korean + b'<img src="one.gif"><img src="two.png"></body></html>')
    one = write(os.path.join(src, "one.gif"), bytes(range(256)) * 3)
    two = write(os.path.join(src, "two.png"), b"\x89PNG\r\n\x1a\n" + bytes(1000))
    report = write(os.path.join(os.fsencode(src), "보고서.pdf".encode("cp949")), b"%PDF" + bytes(range(256)) * 40)
    unknown = write(os.path.join(src, "notes.hwp"), b"HWP document\r\n")
    # Named in UTF-8 on disk, with a quote and a semicolon that must stay inside the name.
    quoted_name = '인용 "따옴표"; x.txt'
    quoted = write(os.path.join(src, quoted_name), b"quoted name\r\n")
    empty = write(os.path.join(src, "empty.zip"), b"")
    large = write(os.path.join(src, "large.bin"), os.urandom(126480 * 2 + 7))
    source_message = os.path.join(DATA, "forwarded.eml")
    forwarded = payloads(parse(source_message))

    subject = "plain subject, long enough to be folded " * 4 + "end"
    header_args = ["--header", "From", "Kim <kim@example.com>", "--header", "To", "a@x; b@y",
                   "--header", "Subject", subject]
    headers = {"From": "Kim <kim@example.com>", "To": "a@x, b@y", "Subject": subject}

    check_built(tool, work, "text_only",
                lambda out: ["encode", out, *header_args, "--body", body],
                [read(body)], headers)
    check_built(tool, work, "html_pictures",
                lambda out: ["encode", out, *header_args, "--html", "--body", page,
                             "--inline", one, "--inline", two],
                [read(page), read(one), read(two)], headers)
    check_built(tool, work, "attachments",
                lambda out: ["encode", out, *header_args, "--body", body,
                             "--attach", report, "--attach", unknown, "--attach", empty, "--attach", large,
                             "--attach", quoted],
                [read(body), read(report), read(unknown), read(empty), read(large), read(quoted)], headers)
    # The name goes out in the letter's CP949, a quoted string Python reads back whole.
    raw = read(os.path.join(work, "attachments.mim"))
    names = [part.get_filename() for part in leaves(email.message_from_string(raw.decode("latin-1")))]
    check(quoted_name.encode("cp949").decode("latin-1") in names, f"attachments: quoted name in {names!r}")
    check(all(len(line) <= 78 for line in raw.split(b"\r\n\r\n", 1)[0].split(b"\r\n")),
          "attachments: a header line longer than 78 characters")
    check_built(tool, work, "everything",
                lambda out: ["encode", out, *header_args, "--html", "--body", page,
                             "--inline", one, "--attach", report, "--forward", source_message],
                [read(page), read(one), read(report)] + forwarded, headers)
    # Names go out as the caller's CP949 bytes, without header encoding.
    raw = read(os.path.join(work, "everything.mim"))
    check(b'filename="' + "보고서.pdf".encode("cp949") + b'"' in raw, "everything: attachment name")

    check_built(tool, work, "forward",
                lambda out: ["forward", source_message, out, "me@x", "you@y", "Fw: original"],
                [b""] + forwarded, {"From": "me@x", "To": "you@y", "Subject": "Fw: original"})

    original = os.path.join(DATA, "attachments.eml")
    check_built(tool, work, "replace",
                lambda out: ["replace", original, out, "-", "new@y", "Fw: replaced"],
                payloads(parse(original)),
                {"From": parse(original)["From"], "To": "new@y", "Subject": "Fw: replaced"})


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    tool, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    check_decoding(tool, work)
    check_encoding(tool, work)
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
