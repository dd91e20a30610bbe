"""host_frames.py: the host's side of the framed link, written from the wire tables: CRC-16,
the escape sets of each connection type, frame builders and a frame parser that takes bytes in
pieces of any size. Python 3 standard library only."""

SOH, STX, ETX, CR, ESC = 0x01, 0x02, 0x03, 0x0D, 0x18

TCP_TYPES = (1, 2)
SERIAL_ESCAPED = frozenset(
    [0x01, 0x02, 0x03, 0x04, 0x09, 0x0A, 0x0D, 0x10, 0x11, 0x13, 0x18, 0x1A, 0x1D, 0x1E, 0x1F, 0x7F]
    + [0x81, 0x82, 0x83, 0x84, 0x89, 0x8A, 0x8D, 0x90, 0x91, 0x93, 0x98, 0x9A, 0x9D, 0x9E, 0x9F, 0xFF])


def crc16(data, crc=0):
    """CRC-16/XMODEM, bit by bit: polynomial 0x1021, start 0, no reflection, no final XOR."""
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def needs_escape(conn_type, b):
    if conn_type in TCP_TYPES:
        return (b & 0x60) == 0 or b in (0x7F, 0xFF)
    return b in SERIAL_ESCAPED


def stuff(conn_type, data):
    out = bytearray()
    for b in data:
        if needs_escape(conn_type, b):
            out += bytes([ESC, b ^ 0x40])
        else:
            out.append(b)
    return bytes(out)


def control_frame(conn_type, type_letter, four, sub, field=0, bad_crc=False):
    body = bytes([field >> 8, field & 0xFF]) + bytes(four)
    crc = crc16(bytes([type_letter]) + body) ^ (0x5555 if bad_crc else 0)
    return (bytes([SOH, type_letter]) + stuff(conn_type, body) + bytes([ETX, sub])
            + stuff(conn_type, crc.to_bytes(2, "big")) + bytes([CR]))


def data_frame(conn_type, letter, payload, sub, bad_crc=False):
    crc = crc16(bytes([letter]) + payload) ^ (0x5555 if bad_crc else 0)
    return (bytes([STX, letter]) + stuff(conn_type, payload) + bytes([ETX, sub])
            + stuff(conn_type, crc.to_bytes(2, "big")) + bytes([CR]))


class Frame:
    def __init__(self, control, letter):
        self.control = control
        self.letter = letter
        self.field = 0
        self.four = b""
        self.payload = b""
        self.sub = 0
        self.crc = 0
        self.crc_ok = False

    def describe(self):
        kind = "control" if self.control else "data"
        body = self.four if self.control else self.payload[:16]
        return "%s %r sub %r len %d crc_ok %s %r" % (kind, chr(self.letter), chr(self.sub),
                                                     len(self.payload), self.crc_ok, body)


class Parser:
    """Splits the driver's bytes into frames. A start byte anywhere starts a new frame."""

    def __init__(self):
        self.frames = []
        self._frame = None
        self._state = None
        self._escaped = False
        self._raw = bytearray()
        # Bytes after the last whole frame: a line that turns raw right after a request sends them.
        self.loose = bytearray()

    def feed(self, data):
        for b in data:
            if b in (SOH, STX):
                self._frame = Frame(b == SOH, None)
                self._state = "letter"
                self._raw = bytearray()
                self._escaped = False
                self.loose.clear()
                continue
            if self._state is None:
                self.loose.append(b)
                continue
            if self._state == "letter":
                self._frame.letter = b
                self._state = "head" if self._frame.control else "payload"
            elif self._state in ("head", "payload", "crc"):
                if self._state == "payload" and b == ETX:
                    self._frame.payload = bytes(self._raw)
                    self._raw = bytearray()
                    self._state = "sub"
                    continue
                if b == ESC:
                    self._escaped = True
                    continue
                if self._escaped:
                    b ^= 0x40
                    self._escaped = False
                self._raw.append(b)
                if self._state == "head" and len(self._raw) == 6:
                    self._frame.field = int.from_bytes(self._raw[:2], "big")
                    self._frame.four = bytes(self._raw[2:])
                    self._raw = bytearray()
                    self._state = "etx"
                elif self._state == "crc" and len(self._raw) == 2:
                    self._frame.crc = int.from_bytes(self._raw, "big")
                    self._state = "end"
            elif self._state == "etx":
                self._state = "sub"
            elif self._state == "sub":
                self._frame.sub = b
                self._raw = bytearray()
                self._state = "crc"
            elif self._state == "end":
                f = self._frame
                covered = bytes([f.letter]) + (f.field.to_bytes(2, "big") + f.four if f.control else f.payload)
                f.crc_ok = crc16(covered) == f.crc
                self.frames.append(f)
                self._state = None
