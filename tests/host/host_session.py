"""host_session.py: the session events the test host plays after a login, as the frames that carry
them: the host's version of the service-window library, the idle Go hints, answers to a dial-up
switch request, host records under a service letter (service commands 'Q', Go answers 'K', menu
data 'E' and 'F', prompt sounds 'h', start notices 'D'), and the records the client answers with.
The frames themselves are host_frames.py's; sending and waiting are test_host.py's. Python 3
standard library only.

Texts given in a script are JSON strings, sent and compared as CP949 bytes; a field may contain a
bare line feed."""

import host_frames as hf

# Session sub-commands of control 'D' and the events they raise in the client.
HINT = b"H***"          # Go hint ('6')
HINT_END = b"IB**"      # Go hint, the service ends ('7')
PPP_ANSWERS = "ABCD"    # 'L' with the answer letter ('>')
# Control 'E' with ';': the host is ready (the driver tells the frame with WM_HOSTEVENT ';').
HOST_READY = b";***"


def cp949(text):
    return text.encode("cp949")


def record(fields):
    """A host record: every field followed by "|", then the terminating zero."""
    data = [cp949(field) for field in fields]
    if any(b"|" in field or b"\0" in field for field in data):
        raise ValueError("a field carries '|' or a zero: %r" % (fields,))
    return b"".join(field + b"|" for field in data) + b"\0"


def session_control(event, answer=None):
    """The four bytes of control 'D' for an event without data: "hint", "hint_end" or "ppp"."""
    if event == "hint":
        return HINT
    if event == "hint_end":
        return HINT_END
    if event == "ppp":
        if answer is None or len(answer) != 1 or answer not in PPP_ANSWERS:
            raise ValueError("a dial-up switch answer is one of %s: %r" % (PPP_ANSWERS, answer))
        return b"L" + answer.encode("latin-1") + b"**"
    raise ValueError("unknown session event %r" % event)


def ad_text(lines):
    """An advertisement text block (letter 'R'): the lines separated by CR LF, then the zero."""
    data = [cp949(line) for line in lines]
    if any(b"\0" in line or b"\r" in line or b"\n" in line for line in data):
        raise ValueError("an advertisement line carries a line end or a zero: %r" % (lines,))
    return b"\r\n".join(data) + b"\0"


def file_time(date):
    """The transfer header's time of a picture whose date (ten digits, two-digit year first) the
    driver keeps in its date file: the century, the date, and the seconds."""
    if len(date) != 10 or not date.isdigit():
        raise ValueError("a picture date has ten digits: %r" % date)
    return "20" + date + "00"


def event_record(step):
    """The letter and record of a data event: {"version": "9830"} under '4', {"ad_text": [lines]}
    under 'R', else {"letter": "Q", "fields": [...]}."""
    if "ad_text" in step:
        return "R", ad_text(step["ad_text"])
    if "version" in step:
        version = step["version"]
        if len(version) != 4:
            raise ValueError("a version has four characters: %r" % version)
        return "4", record([version])
    letter = step["letter"]
    if len(letter) != 1:
        raise ValueError("a service letter is one character: %r" % letter)
    return letter, record(step["fields"])


def describe_request(letter, data):
    """The line test_host.py prints for a request of the client."""
    return "REQUEST %s %s" % (chr(letter), data.hex())
