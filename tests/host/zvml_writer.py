"""zvml_writer.py: a writer of the presentation engine's binary object stream, written from the
stream's record tables (not from the engine's code), so that the engine's reader is checked against an
independent writer.

Primitives are little-endian; a string is a u8 length (or 0xFF and a u16 length for 255 and more)
followed by its bytes, and length 0 means no string. Every writer function returns bytes; a child of a
container is a (type code, record bytes) pair.
"""

import struct

RECT, ROUNDRECT, ELLIPSE, ARC, CHORD, PIE = 0x1008, 0x1009, 0x100A, 0x0007, 0x100B, 0x100E
POLYLINE, CURVE, POLYGON, CLOSEDCURVE = 0x0005, 0x0006, 0x100C, 0x100D
TEXT, FXTEXT, ANITEXT, IMAGE = 0x100F, 0x1010, 0x1011, 0x311B
GROUP, PAGE, BACK = 0x9004, 0xB103, 0xB202
SLOTS = {PAGE: 1, BACK: 2, IMAGE: 1}
KOREAN_FACE = "\uad74\ub9bc"  # the engine's default face


def u8(v):
    return struct.pack("<B", v & 0xFF)


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def string(text):
    if text is None:
        return u8(0)
    if isinstance(text, str):
        text = text.encode("cp949")
    if len(text) > 0xFFFF:
        raise ValueError("the stream cannot express a string over 65,535 bytes")
    if len(text) < 0xFF:
        return u8(len(text)) + text
    return u8(0xFF) + u16(len(text)) + text


def actions(slots=None):
    """Seven slot groups; slots maps a slot index to a list of (code, argument)."""
    slots = slots or {}
    out = b""
    for slot in range(7):
        entries = slots.get(slot, [])
        out += u16(len(entries))
        for code, arg in entries:
            out += u16(code) + string(arg)
    return out


def base(oid, name=None, flags=0, acts=None, rids=(), script=None):
    if script is not None:
        flags |= 1
    out = u16(oid) + string(name) + u8(flags) + actions(acts)
    for rid in rids:
        out += u16(rid)
    if flags & 1:
        out += string(script)
    return out


def content(area=(0, 0, 10, 10), resize=0, mouse=0, tipflags=0, tip=None, draw=0xF1, state=0x10,
            fore=0x02000000, back=0x02FFFFFF):
    left, top, right, bottom = area
    return (u16(left) + u16(top) + u16(right) + u16(bottom) + u8(resize) + u8(mouse) + u8(tipflags) +
            string(tip) + u8(draw) + u8(state) + u32(fore) + u32(back))


def shape(kind, oid, corner=0x30, round_xy=(5, 5), **fields):
    """A shape child; fields are split between the base record (name, flags, acts, script) and the
    content fields."""
    base_keys = {"name", "flags", "acts", "script"}
    record = base(oid, **{k: v for k, v in fields.items() if k in base_keys})
    record += content(**{k: v for k, v in fields.items() if k not in base_keys})
    if kind == ROUNDRECT:
        record += u16(round_xy[0]) + u16(round_xy[1])
    elif kind in (ARC, CHORD, PIE):
        record += u8(corner)
    return (kind, record)


def _split(oid, fields, rids=()):
    """The base record and the content fields of a content object's keyword fields."""
    base_keys = {"name", "flags", "acts", "script"}
    record = base(oid, rids=rids, **{k: v for k, v in fields.items() if k in base_keys})
    return record + content(**{k: v for k, v in fields.items() if k not in base_keys})


def points(pts):
    """A point list: u16 count, then i16 x and i16 y per point."""
    return u16(len(pts)) + b"".join(u16(x) + u16(y) for x, y in pts)


def font(face=KOREAN_FACE, size=9, style=0):
    return string(face) + u8(size) + u8(style)


def poly(kind, oid, pts, **fields):
    """A polyline, curve, polygon or closed curve: the content fields, then its points."""
    return (kind, _split(oid, fields) + points(pts))


def text(oid, data="TEXT", margins=(0, 0, 0, 0), tflags=0xF6, shadow=None, ext=None, face=KOREAN_FACE,
         size=9, style=0, **fields):
    """A static text. shadow = (dx, dy, colour) sets the shadow bit; ext (the extended byte) sets bit 0."""
    if shadow is not None:
        tflags |= 0x08
    if ext is not None:
        tflags |= 0x01
    out = _split(oid, fields) + font(face, size, style) + b"".join(u8(m) for m in margins) + u8(tflags)
    out += string(data)
    if tflags & 0x08:
        dx, dy, colour = shadow or (0, 0, 0x02808080)
        out += u16(dx) + u16(dy) + u32(colour)
    if tflags & 0x01:
        out += u8(ext if ext is not None else 0xFF)
    return (TEXT, out)


def anitext(oid, data="AniText", hori=0, vert=0, face=KOREAN_FACE, size=9, style=0, **fields):
    return (ANITEXT, _split(oid, fields) + font(face, size, style) + u8((hori << 5) | (vert << 2)) +
            string(data))


def fxtext(oid, top, bottom, data="FxText", outline=False, face=KOREAN_FACE, size=9, style=0, **fields):
    return (FXTEXT, _split(oid, fields) + font(face, size, style) + u8(0x80 if outline else 0) + string(data) +
            points(top) + points(bottom))


def image(oid, rid=0xFFFF, iflags=0x40, **fields):
    """An image: one resource slot (its frame-local id), the content fields, then u16 image flags."""
    return (IMAGE, _split(oid, fields, rids=(rid,)) + u16(iflags))


def record(name, mode=0, interval=0, fields=()):
    out = string(name) + u8(mode) + u32(interval) + u16(len(fields))
    for oid, attr, index in fields:
        out += u16(oid) + u16(attr) + u16(index)
    return out


def record_list(records=()):
    if len(records) > 0xFF:
        raise ValueError("a record list holds at most 255 records")
    return u8(len(records)) + b"".join(records)


def children(kids=()):
    return b"".join(u16(kind) + rec for kind, rec in kids) + u16(0)


def group(oid, kids, resize=0, state=0x10, records=(), **base_fields):
    return (GROUP, base(oid, **base_fields) + children(kids) + record_list(records) + u8(resize) + u8(state))


def page(oid, kids=(), records=(), attr=0x80, text="PAGE", rids=(0xFFFF,), **base_fields):
    return (u8(attr) + string(text) + base(oid, rids=rids, **base_fields) + children(kids) +
            record_list(records))


def back(oid, kids=(), records=(), attr=0, color=0x02FFFFFF, rids=(0xFFFF, 0xFFFF), **base_fields):
    return (u8(attr) + u32(color) + base(oid, rids=rids, **base_fields) + children(kids) +
            record_list(records))


def unit(root_type, root_record, resources=(), records=(), head=b"OCL\x01\x00", head7=0):
    """An object unit file: 8 head bytes (5 free bytes, the root's type code, one free byte), the
    resource table of (rid, kind, name), the root's record, and for a root that is not a container
    its record list."""
    out = head[:5].ljust(5, b"\x00") + u16(root_type) + u8(head7) + u16(len(resources))
    for rid, kind, name in resources:
        out += u16(rid) + u8(kind) + string(name)
    out += root_record
    if not root_type & 0x8000:
        out += record_list(records)
    return out


def frame_text(*statements, newline="\n"):
    """A frame-definition text: one line per statement, each a keyword and its operands separated by
    blanks, ended by LF (or the given line end). Numbers are written in decimal; a text with blanks,
    tabs, commas or "=" is put in double quotes. Texts are CP949."""
    lines = []
    for keyword, *operands in statements:
        words = [keyword]
        for op in operands:
            if isinstance(op, int):
                words.append(str(op))
            elif any(c in op for c in ' \t,="'):
                if '"' in op or op.endswith("\\"):
                    raise ValueError("a quoted operand cannot hold a quote or end in a backslash")
                words.append('"' + op + '"')
            else:
                words.append(op)
        lines.append(" ".join(words) + newline)
    return "".join(lines).encode("cp949")
