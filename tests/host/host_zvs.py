"""host_zvs.py: the presentation side of the test host. The presentation-service control asks for a
frame-definition file under 'D' (answered in memory under 'G', in blocks of at most 1024 bytes, the
last with sub-code 'G'), for a page, back, picture or unit file under 'b' (answered with a download
under 'b' into the picture folder, "!!!" name, which the driver announces to the control part by
part), for record values under 'F' (answered under 'H': the record's name, '|' and its values) and
for a script operand under 's' (answered under 's': the frame id, '|' and the reply); a file the host
does not have is answered with an empty 'Q' record. The files are the engine's fixtures
(zvml_fixtures.py), with the menu's page names standing for the fixture page, the sample service's
(zvml_sample.py) and the script page's (zvml_script_page.py). The frames are
test_host.py's, handed in as `host`. Python 3 standard library only."""

import os
import tempfile

import host_lists
import zvml_fixtures
import zvml_sample
import zvml_script_page

# Menu pages whose frame files the host serves with its fixture page (a page with a picture).
PAGE_ALIASES = {"TOP.ZVS": "ZVSHOST.ZVS", "NEWS.ZVS": "ZVSHOST.ZVS"}
# Record values and operand replies it knows.
RECORDS = {b"ZHREC": b"1|Veskaro|", b"NEWS": b"-1|RGB(0,0,255)|"}
OPERAND_REPLY = b"done"
BLOCK = 1024


def file_bytes(name):
    """The bytes of a file the host has, or None."""
    make = zvml_fixtures.FIXTURES.get(PAGE_ALIASES.get(name.upper(), name))
    make = make or zvml_sample.FILES.get(name.upper()) or zvml_script_page.FILES.get(name.upper())
    return make() if make else None


def memory_blocks(data):
    """The blocks of a memory transfer: full blocks, the last shorter (or empty) one marked 'G'."""
    blocks = [(data[at:at + BLOCK], "E") for at in range(0, len(data), BLOCK)]
    if blocks and len(blocks[-1][0]) < BLOCK:
        blocks[-1] = (blocks[-1][0], "G")
    else:
        blocks.append((b"", "G"))
    return blocks


def send_memory(host, session, letter, data):
    host_lists.send_pieces(session, host, letter, [block for block, _ in memory_blocks(data)])


def send_file(host, session, name, data):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "file")
        with open(path, "wb") as f:
            f.write(data)
        host.send_file(session, {"letter": "b", "name": "!!!" + name, "path": path})


def preset_request(host, session, letter, record):
    """Answers a presentation request; False for any other letter."""
    text = record.split(b"\0", 1)[0]
    # A file is asked for by its bare name; other services' requests under 'b' carry fields.
    if letter not in "DbFs" or (letter in "Db" and b"|" in text):
        return False
    print("ZVS %s %s" % (letter, text.decode("cp949", "replace")), flush=True)
    if letter in "Db":
        name = text.decode("cp949", "replace")
        data = file_bytes(name)
        if data is None:
            host.send_record(session, "Q", b"")
        elif letter == "D":
            send_memory(host, session, "G", data)
        else:
            send_file(host, session, name, data)
    elif letter == "F":
        name = text.split(b"|", 1)[0]
        host.send_record(session, "H", name + b"|" + RECORDS.get(name, b""))
    else:
        frame = text.split(b"|", 1)[0]
        host.send_record(session, "s", frame + b"|" + OPERAND_REPLY)
    return True
