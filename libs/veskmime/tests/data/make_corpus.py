#!/usr/bin/env python3
"""make_corpus.py: writes the decoder's test messages made with Python's email package into this
folder (the hand-written edge cases beside them are kept as they are). Boundaries are fixed so that
the output is the same on every run; rerun after changing a message here and commit the files."""

import os
from email.mime.application import MIMEApplication
from email.mime.image import MIMEImage
from email.mime.message import MIMEMessage
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText

HERE = os.path.dirname(os.path.abspath(__file__))

# A 1x1 GIF and a few bytes standing for a PNG: what matters is that they come back byte for byte.
GIF = bytes.fromhex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b")
PNG = bytes(range(256))
PDF = b"%PDF-1.4\n% not a real document\n" + bytes(range(200, 256)) + b"\n%%EOF\n"

KOREAN = "안녕하세요, 메일 시험입니다."
TEXT = KOREAN + '\n둘째 줄: "따옴표" & <꺾쇠> 그리고  두 칸.\n'


def headers(msg, subject="Test letter"):
    msg["From"] = "Kim <kim@example.com>"
    msg["To"] = "lee@example.com"
    msg["Subject"] = subject
    return msg


def text_part(text, subtype="plain"):
    return MIMEText(text, subtype, "euc-kr")


def save(name, msg, linesep="\n"):
    data = msg.as_bytes(policy=msg.policy.clone(linesep=linesep))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def plain():
    save("plain.eml", headers(text_part(TEXT)), "\r\n")


def alternative():
    msg = headers(MIMEMultipart("alternative", boundary="==alt=="))
    msg.attach(text_part(TEXT))
    msg.attach(text_part("<html><body><p>" + KOREAN + "</p></body></html>", "html"))
    save("alternative.eml", msg)


def related_html():
    html = ('<html><body><p>' + KOREAN + '</p>\n'
            '<img src="cid:pic1@vesk" alt="one">\n'
            '<IMG SRC="logo.png">\n'
            '<p>2 > 1</p><img src="cid:pic1@vesk"></body></html>')
    rel = MIMEMultipart("related", boundary="==rel==")
    rel.attach(text_part(html, "html"))
    gif = MIMEImage(GIF, "gif")
    gif["Content-ID"] = "<pic1@vesk>"
    rel.attach(gif)
    png = MIMEImage(PNG, "png")
    png["Content-Location"] = "logo.png"
    rel.attach(png)
    return rel


def related():
    save("related.eml", headers(related_html()))


def attachments():
    msg = headers(MIMEMultipart("mixed", boundary="==mix=="))
    msg.attach(text_part(TEXT))
    pdf = MIMEApplication(PDF, "pdf")
    pdf.add_header("Content-Disposition", "attachment", filename="report.pdf")
    msg.attach(pdf)
    # A Korean name as an EUC-KR encoded word in the disposition.
    hangul = MIMEApplication(b"hangul name\n", "octet-stream")
    hangul["Content-Disposition"] = 'attachment; filename="=?euc-kr?B?x9Gx2y50eHQ=?="'
    msg.attach(hangul)
    # The same name as two UTF-8 Q-encoded words, the way long names are split.
    utf8 = MIMEApplication(b"utf-8 name\n", "octet-stream")
    utf8["Content-Disposition"] = 'attachment; filename="=?utf-8?Q?=ED=95=9C?= =?utf-8?Q?=EA=B8=80_2.txt?="'
    msg.attach(utf8)
    # Named only in the content type, no disposition.
    png = MIMEImage(PNG, "png", name="chart.png")
    msg.attach(png)
    save("attachments.eml", msg)


def nested():
    msg = headers(MIMEMultipart("mixed", boundary="==outer=="), "Nested")
    alt = MIMEMultipart("alternative", boundary="==alt2==")
    alt.attach(text_part(TEXT))
    alt.attach(related_html())
    msg.attach(alt)
    pdf = MIMEApplication(PDF, "pdf")
    pdf.add_header("Content-Disposition", "attachment", filename="report.pdf")
    msg.attach(pdf)
    save("nested.eml", msg)


def forwarded():
    inner = MIMEMultipart("mixed", boundary="==inner==")
    inner["From"] = "Park <park@example.com>"
    inner["Subject"] = "Original & <first>"
    inner.attach(text_part("Inner text\n"))
    gif = MIMEImage(GIF, "gif")
    gif.add_header("Content-Disposition", "attachment", filename="inner.gif")
    inner.attach(gif)
    msg = headers(MIMEMultipart("mixed", boundary="==fwd=="), "Fwd: Original")
    msg.attach(text_part("Outer text\n"))
    msg.attach(MIMEMessage(inner))
    save("forwarded.eml", msg)


def quoted_printable():
    # Latin-1 text goes quoted-printable: soft line breaks ("=" at a bare line feed) and "=E9" bytes.
    part = MIMEText("A long line that the encoder must wrap with soft line breaks because it runs well "
                    "past seventy-six characters.\nCaf\xe9 = caf\xe9.\n", "plain", "iso-8859-1")
    save("quoted_printable.eml", headers(part))


def two_texts():
    msg = headers(MIMEMultipart("mixed", boundary="==two=="))
    msg.attach(text_part("First text\n"))
    msg.attach(text_part("Second text\n"))
    png = MIMEImage(PNG, "png")
    msg.attach(png)
    save("two_texts.eml", msg)


def sibling_multiparts():
    msg = headers(MIMEMultipart("mixed", boundary="==sib=="))
    msg.attach(related_html())
    alt = MIMEMultipart("alternative", boundary="==alt3==")
    alt.attach(text_part("Plain version\n"))
    alt.attach(text_part("<p>HTML version</p>", "html"))
    msg.attach(alt)
    # A nameless picture of the mixed part after the two: it belongs to neither of them.
    gif = MIMEImage(GIF, "gif")
    gif["Content-ID"] = "<late@vesk>"
    msg.attach(gif)
    save("sibling_multiparts.eml", msg)


if __name__ == "__main__":
    plain()
    alternative()
    related()
    attachments()
    nested()
    forwarded()
    quoted_printable()
    two_texts()
    sibling_multiparts()
