"""host_mailread.py: the reading side of the test host's mailbox model (host_mail.py). A letter of
the model may carry, beside its row cells:

  "text": the letter as the client shows it (its first four lines the header), sent as 'O' frames
          in "frames" pieces (default 3) that may cut lines;
  "password": the letter's password; "PASSWORD|box|n|" answers 'P' "PASSWORD|box|n|YES|pw|",
          or "...|NO||" without one;
  "ret": "N" or "P": "RET|box|n|" answers 'K' "RET|1|n|N|" (or "...|P|pw|" with the password)
          and the letter follows the answer "RET|1|n:N|" / "RET|1|n:P|";
  "copy": the password of a COPY answer: "RET|box|n|" answers 'K' "COPY|1|n||pw|" and the letter
          follows "COPY|1|n:P||";
  "inline": paths of an HTML letter's pictures; "DOWN|box|n|2,3,...|" sends each as the download
          "R0W4<name>" under 'M';
  "attachments": paths of a service letter's files; "ATTLIST|box|n|" answers 'P'
          "ATTLIST|box|n|<count>|names...|" ("R0W4" copies of the inline pictures first), and
          "DOWN|box|n|<positions>|" / "DTOBAG|box|n|<positions>|" send the chosen files under 'M'
          (printed as "DOWNLOAD <names>" / "BASKET <names>");
  "mime": the path of an internet letter's whole message; or "mime_parts" {"html": page,
          "picture": a PNG shown by "cid:pic1", "attachment": a file}, from which the message is
          made here with Python's email package; "MIMEINFO|box|n|" answers 'P'
          "MIMEINFO|<HTML or TEXT>|<count>|names|", the message first, then the attachment, and
          "DOWN|box|n|" sends the message as the download "EMAIL<n>.MIM" under 'M'.

handle() serves one request and answers whether it was a reading request. Python 3 standard
library only."""

import os
import tempfile
from email.message import EmailMessage

import host_session as hs

FRAMES = 3


def build_mime(parts):
    """An internet message with an HTML page, its related picture and an attachment; its path."""
    message = EmailMessage()
    message["From"] = parts.get("from", "friend@example.com")
    message["To"] = parts.get("to", "lumo01@example.com")
    message["Subject"] = parts.get("subject", "hello")
    message.set_content(parts.get("text", "plain text"))
    message.add_alternative(parts["html"], subtype="html")
    if "picture" in parts:
        with open(parts["picture"], "rb") as f:
            message.get_payload()[1].add_related(f.read(), "image", "png", cid="<pic1>")
    if "attachment" in parts:
        with open(parts["attachment"], "rb") as f:
            message.add_attachment(f.read(), maintype="application", subtype="octet-stream",
                                   filename=os.path.basename(parts["attachment"]))
    handle, path = tempfile.mkstemp(suffix=".eml")
    with os.fdopen(handle, "wb") as f:
        f.write(bytes(message))
    return path


def _letter(mail, number):
    for letter in mail.boxes.get(mail.box, []):
        if str(letter["number"]) == str(number):
            if "mime_parts" in letter and "mime" not in letter:
                letter["mime"] = build_mime(letter["mime_parts"])
            return letter
    return None


def _send_text(session, mail, letter, helpers, send_frames):
    data = hs.cp949(letter.get("text", ""))
    send_frames(session, mail, "O", data, max(1, int(letter.get("frames", FRAMES))), helpers)


def _send_files(session, paths, prefix, helpers):
    for path in paths:
        helpers.send_file(session, {"letter": "M", "name": prefix + os.path.basename(path), "path": path})


def _attachment_names(letter):
    return ["R0W4" + os.path.basename(path) for path in letter.get("inline", [])] + \
        [os.path.basename(path) for path in letter.get("attachments", [])]


def _mime_names(letter):
    names = ["%s(%dKB)" % (os.path.basename(letter["mime"]), max(1, os.path.getsize(letter["mime"]) // 1024))]
    attachment = letter.get("mime_parts", {}).get("attachment")
    if attachment:
        names.append("%s(%dKB)" % (os.path.basename(attachment), max(1, os.path.getsize(attachment) // 1024)))
    return names + letter.get("mime_attachments", [])


def handle(session, mail, letter_code, text, helpers, send_frames, send_record):
    """Serves one reading request; False when the request is none."""
    if letter_code != "U":
        return False
    fields = text.split("|")
    kind = fields[0]
    if kind == "PASSWORD" and len(fields) >= 3:
        letter = _letter(mail, fields[2])
        password = letter.get("password") if letter else None
        answer = ["PASSWORD", fields[1], fields[2], "YES", password] if password else \
            ["PASSWORD", fields[1], fields[2], "NO", ""]
        send_record(session, mail, "P", hs.record(answer), helpers)
        return True
    if kind == "RET" and len(fields) >= 3:
        number, _, answered = fields[2].partition(":")
        letter = _letter(mail, number)
        if letter is None:
            return True
        if not answered and letter.get("ret"):
            how = letter["ret"]
            record = ["RET", "1", number, how] + ([letter.get("password", "")] if how == "P" else [])
            send_record(session, mail, "K", hs.record(record), helpers)
            return True
        if not answered and letter.get("copy"):
            send_record(session, mail, "K", hs.record(["COPY", "1", number, "", letter["copy"]]), helpers)
            return True
        _send_text(session, mail, letter, helpers, send_frames)
        return True
    if kind == "COPY" and len(fields) >= 3:
        letter = _letter(mail, fields[2].partition(":")[0])
        if letter is not None:
            _send_text(session, mail, letter, helpers, send_frames)
        return True
    if kind == "MIMEINFO" and len(fields) >= 3:
        letter = _letter(mail, fields[2])
        if letter is None or "mime" not in letter:
            send_record(session, mail, "P", hs.record(["MIMEINFO", "TEXT", "0"]), helpers)
            return True
        names = _mime_names(letter)
        html = "HTML" if letter.get("kind", "").upper().startswith("HTM") else "TEXT"
        send_record(session, mail, "P", hs.record(["MIMEINFO", html, str(len(names))] + names), helpers)
        return True
    if kind == "ATTLIST" and len(fields) >= 3:
        letter = _letter(mail, fields[2])
        names = _attachment_names(letter) if letter else []
        record = ["ATTLIST", fields[1], fields[2], str(len(names))] + names if names else \
            ["ATTLIST", fields[1], fields[2], "0", "no files"]
        send_record(session, mail, "P", hs.record(record), helpers)
        return True
    if kind in ("DOWN", "DTOBAG") and len(fields) >= 3:
        letter = _letter(mail, fields[2])
        if letter is None:
            return True
        chosen = fields[3] if len(fields) > 3 else ""
        if kind == "DOWN" and not chosen and "mime" in letter:
            print("MIME %s" % fields[2], flush=True)
            helpers.send_file(session, {"letter": "M", "name": "EMAIL%s.MIM" % fields[2], "path": letter["mime"]})
            return True
        if kind == "DOWN" and letter.get("inline") and chosen.startswith("2"):
            print("INLINE %s %s" % (fields[2], chosen), flush=True)
            _send_files(session, letter["inline"], "R0W4", helpers)
            return True
        everything = letter.get("inline", []) + letter.get("attachments", [])
        paths = [everything[int(p) - 1] for p in chosen.split(",") if p.isdigit() and 0 < int(p) <= len(everything)]
        print("%s %s" % ("DOWNLOAD" if kind == "DOWN" else "BASKET",
                         " ".join(os.path.basename(path) for path in paths)), flush=True)
        _send_files(session, paths, "", helpers)
        return True
    return False
