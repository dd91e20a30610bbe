"""login_packet.py: the host's reading of the client's login packet, written from the wire layout
alone: the keyless nibble scramble undone, then a type byte ('2', or '3' with system information)
and a zero, the records "LOGIN|text|<id>|" and "PASSWD|text|<password>|" each ending in a zero, and
for type '3' the system-information record with its zero. Texts stay CP949 bytes. Python 3 standard
library only."""

from collections import namedtuple

SystemInfo = namedtuple(
    "SystemInfo",
    "cpu_class memory_mb os_kind os_version browser_version network connection target")
LoginPacket = namedtuple("LoginPacket", "packet_type member_id password system_info")


def unscramble(data):
    """Each sent byte holds, high nibble first, the low nibble of the byte before it (the last byte,
    for the first) and the inverted high nibble of its own byte."""
    n = len(data)
    return bytes((((data[i] & 0x0F) ^ 0x0F) << 4) | (data[(i + 1) % n] >> 4) for i in range(n))


def scramble(data):
    n = len(data)
    return bytes(((data[i - 1] & 0x0F) << 4) | ((data[i] >> 4) ^ 0x0F) for i in range(n))


def _record(data, start, prefix):
    end = data.find(b"\x00", start)
    if end < 0:
        raise ValueError("record at %d has no terminating zero" % start)
    text = data[start:end]
    if not (text.startswith(prefix) and text.endswith(b"|")) or len(text) < len(prefix) + 1:
        raise ValueError("record at %d is not %r...|: %r" % (start, prefix, text))
    value = text[len(prefix):-1]
    if b"|" in value:
        raise ValueError("record at %d carries a '|' in its value" % start)
    return value, end + 1


def parse_system_info(text):
    """"cpu|memory|os kind|os version|browser|network|" followed by "1|number|" or "2|host|"."""
    fields = text.split(b"|")
    if len(fields) != 9 or fields[-1] != b"":
        raise ValueError("system information has %d fields: %r" % (len(fields), text))
    cpu, memory, os_kind, os_version, browser, network, connection, target = fields[:8]
    if len(cpu) != 1 or cpu not in b"1234AQaq":
        raise ValueError("bad processor class %r" % cpu)
    if not memory.isdigit():
        raise ValueError("bad memory %r" % memory)
    if os_kind not in (b"1", b"2") or network not in (b"1", b"2") or connection not in (b"1", b"2"):
        raise ValueError("bad flag in %r" % text)
    return SystemInfo(cpu.decode(), int(memory), os_kind.decode(), os_version, browser,
                      network.decode(), connection.decode(), target)


def decode_login_packet(sent):
    """The packet as it arrives (scrambled); raises ValueError when it breaks the layout."""
    if len(sent) < 2:
        raise ValueError("packet of %d bytes" % len(sent))
    data = unscramble(sent)
    packet_type = chr(data[0])
    if packet_type not in "23" or data[1] != 0:
        raise ValueError("bad packet head %r" % data[:2])
    member_id, at = _record(data, 2, b"LOGIN|text|")
    password, at = _record(data, at, b"PASSWD|text|")
    system_info = None
    if packet_type == "3":
        end = data.find(b"\x00", at)
        if end < 0:
            raise ValueError("system information has no terminating zero")
        system_info = parse_system_info(data[at:end])
        at = end + 1
    if at != len(data):
        raise ValueError("%d bytes after the packet" % (len(data) - at))
    return LoginPacket(packet_type, member_id, password, system_info)
