"""host_mailsend.py: the sending side of the test host's mailbox model (host_mail.py), behind the
mail control's composer pages ("MAIL.2" or a page whose script is "IWMAIL"):

  "MULTIATTACH|" ('U') answers 'P' "MULTIATTACH|YES|";
  "WMAILH|..." ('J') is printed as "WMAILH <record>" and answers 'K' "WMAILH|OK||<text>|";
  the upload ('R', the driver names its first file) brings the files the last header named (the
  body file and field 6's names; one file without a header, an internet letter), each kept byte
  for byte in the model's "save_to" folder under its name and printed as "UPLOADED <name> <length>"
  (host_boards.receive_uploads); an upload whose name ends in ".mim" (an internet letter) is
  re-parsed with Python's email package, its header bytes read as CP949: its From, To and Subject
  are printed as "MIME <header>: <value>" and every part with a file name (or else its content ID)
  is saved as "part-<name>" beside it;
  then 'K' "SNDLET|OK|<text>|" (or "SNDLET|NOK|<refusal>|" when the model has "refuse");
  "R|<n>|" answers 'K' "R|1|OK|" and "FWM|<n>|" answers 'K' "FWM|1|OK|" and then the open letter
  '6' (the host's start of a forwarded letter's upload);
  "END|" and "CANCEL|" are printed as "COMPOSER END" / "COMPOSER CANCEL".

handle() serves one request and answers whether it was the composer's. Python 3 standard library
only."""

import email
import os

import host_boards
import host_session as hs

SENT_TEXT = "편지를 보냈습니다."


def _save(mail, name, data):
    """Keeps a file under its name; an upload names it in CP949 (read here as latin-1)."""
    folder = mail.model.get("save_to")
    if folder:
        try:
            name = name.encode("latin-1").decode("cp949")
        except UnicodeError:
            pass
        with open(os.path.join(folder, os.path.basename(name)), "wb") as f:
            f.write(data)


def _text(value):
    """A header text of the latin-1 parse as the letter's CP949."""
    return str(value).encode("latin-1").decode("cp949", "replace")


def _reparse(mail, data):
    # Read as latin-1, every header byte survives the parse, so names written as the letter's 8-bit
    # CP949 come back as those bytes; 8bit bodies decode to their bytes too.
    message = email.message_from_string(data.decode("latin-1"))
    for header in ("From", "To", "Subject"):
        print("MIME %s: %s" % (header, _text(message.get(header, ""))), flush=True)
    for part in message.walk():
        name = part.get_filename() or part.get("Content-ID", "").strip("<>")
        if name and not part.is_multipart():
            name = _text(name)
            payload = part.get_payload(decode=True) or b""
            print("MIME PART %s %d" % (name, len(payload)), flush=True)
            _save(mail, "part-" + name, payload)


def handle(session, mail, letter, text, helpers, send_frames, send_record):
    """Serves one composer request; False when the request is none of the composer's."""
    fields = text.split("|")
    if letter == "U" and text == "MULTIATTACH|":
        send_record(session, mail, "P", hs.record(["MULTIATTACH", "YES"]), helpers)
        return True
    if letter == "J" and fields[0] == "WMAILH":
        print("WMAILH %s" % text, flush=True)
        # The upload that follows carries the body file and every file the record names.
        names = [name for name in (fields[6] if len(fields) > 6 else "").split(",") if name]
        mail.upload_count = (1 if len(fields) > 5 and fields[5] else 0) + len(names)
        send_record(session, mail, "K", hs.record(["WMAILH", "OK", "", "header accepted"]), helpers)
        return True
    if letter == "R":
        # The driver names the first file; the count comes from the header (one without it).
        files = host_boards.receive_uploads(session, helpers, getattr(mail, "upload_count", 1))
        mail.upload_count = 1
        for name, data in files:
            _save(mail, name, data)
            if name.lower().endswith(".mim"):
                _reparse(mail, data)
        refusal = mail.model.get("refuse")
        answer = ["SNDLET", "NOK", refusal] if refusal else ["SNDLET", "OK", SENT_TEXT]
        send_record(session, mail, "K", hs.record(answer), helpers)
        return True
    if letter == "U" and fields[0] == "R" and len(fields) >= 2:
        send_record(session, mail, "K", hs.record(["R", "1", "OK"]), helpers)
        return True
    if letter == "U" and fields[0] == "FWM" and len(fields) >= 2:
        import host_mail  # the mailbox model that serves this module

        send_record(session, mail, "K", hs.record(["FWM", "1", "OK"]), helpers)
        helpers.send_control(session, "D", hs.HINT, "A")
        host_mail.await_ack(session, mail, helpers)
        return True
    if letter == "U" and text in ("END|", "CANCEL|"):
        print("COMPOSER %s" % text.rstrip("|"), flush=True)
        return True
    return False
