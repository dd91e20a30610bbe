"""zvml_wnd_writer.py: records of the presentation engine's window objects (buttons, list boxes, edit
boxes, fields) and list-box texts, written from the stream's record tables on top of zvml_writer.

After the content fields every window object has its font (face, size, style) and its window byte
(bit 6 transparent, bit 7 enabled). Buttons add u16 attributes and a caption (bitmap buttons then a u32
transparent colour, and four resource slots); the scrolling objects add their scroll byte (bits 2-5
border type, 6 vertical bar, 7 horizontal bar); a list box its byte (bit 7 multiple selection) and list
text; text panes their tab stops (u8 count, u32 each) and byte (bits 6-7 alignment); an edit box its
byte (4 tabs, 5 automatic horizontal scrolling, 6 password, 7 multi-line) and initial text; a field
its byte (7 wrap) and text.
"""

import zvml_writer as w

PUSH, RADIO, CHECK, BITMAP = 0x5012, 0x5013, 0x5014, 0x7415
EDIT, FIELD, LISTBOX = 0x5017, 0x7116, 0x7118
SLOTS = {BITMAP: 4, FIELD: 1, LISTBOX: 1}


def _wnd(kind, oid, rids, face, size, style, wattr, fields):
    return (w._split(oid, fields, rids=rids) + w.font(face, size, style) + w.u8(wattr))


def button(kind, oid, caption="button", battr=None, wattr=0x80, colour=0x02FFFFFF, rids=None,
           face="Fixedsys", size=9, style=0, **fields):
    """A push, radio, check or bitmap button; battr defaults to the kind's own defaults."""
    if battr is None:
        battr = 0xF0C8 if kind == PUSH else 0x5448
    if kind == BITMAP and rids is None:
        rids = (0xFFFF,) * 4
    out = _wnd(kind, oid, rids or (), face, size, style, wattr, fields) + w.u16(battr) + w.string(caption)
    if kind == BITMAP:
        out += w.u32(colour)
    return (kind, out)


def _pane(tabs, pattr):
    return w.u8(len(tabs)) + b"".join(w.u32(t) for t in tabs) + w.u8(pattr)


def listbox(oid, list_text="", lattr=0x80, sattr=0xC4, wattr=0x80, rid=0xFFFF, face="Fixedsys", size=9,
            style=0, **fields):
    return (LISTBOX, _wnd(LISTBOX, oid, (rid,), face, size, style, wattr, fields) + w.u8(sattr) + w.u8(lattr) +
            w.string(list_text))


def editbox(oid, text="", eattr=0xA0, sattr=0x04, tabs=(), pattr=0, wattr=0x80, face="Fixedsys", size=9,
            style=0, **fields):
    return (EDIT, _wnd(EDIT, oid, (), face, size, style, wattr, fields) + w.u8(sattr) + _pane(tabs, pattr) +
            w.u8(eattr) + w.string(text))


def field(oid, text="", fattr=0, sattr=0x44, tabs=(), pattr=0, wattr=0x80, rid=0xFFFF, face="Fixedsys",
          size=9, style=0, **fields):
    return (FIELD, _wnd(FIELD, oid, (rid,), face, size, style, wattr, fields) + w.u8(sattr) + _pane(tabs, pattr) +
            w.u8(fattr) + w.string(text))


def list_text(items, mode=None):
    """A list-box text: "LB" (with "NEW" or "APPEND"), then one ITEM line per item. An item is a text,
    or a tuple (text, action, argument[, (red, green, blue)]); texts with a separator are quoted."""
    lines = ["LB" if mode is None else "LB|" + mode]
    for item in items:
        if isinstance(item, str):
            item = (item,)
        fields = ["ITEM"]
        for i, value in enumerate(item):
            if i == 3:
                fields += [str(c) for c in value]
                continue
            value = str(value)
            if any(c in value for c in "|,\r\n"):
                value = '"' + value + '"'
            fields.append(value)
        lines.append("|".join(fields))
    return ("\n".join(lines) + "\n").encode("cp949")
