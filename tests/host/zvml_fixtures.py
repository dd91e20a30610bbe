"""zvml_fixtures.py: writes the presentation engine's object-stream fixtures into a folder.

    python3 zvml_fixtures.py <folder>

Each file is the record of a page or a back (the root's type code is not in the stream: the caller
knows what it reads). Files named page_* hold a page, back_* a back; bad_* are damaged on purpose.
"""

import os
import sys

import zvml_writer as w

KOREAN = "\uc548\ub155"  # two double-byte characters in CP949


def all_shapes():
    kids = [
        w.shape(w.RECT, 2, name="rect", area=(10, 10, 110, 60), draw=0x20 | 0x10 | 1, fore=0x0000FF),
        w.shape(w.ROUNDRECT, 3, area=(120, 10, 220, 60), round_xy=(12, 8), draw=0x40 | 0x10 | 3),
        w.shape(w.ELLIPSE, 4, area=(10, 70, 110, 120), draw=0xE0 | 0x10 | 0x0E, back=0x00FFFF),
        w.shape(w.ARC, 5, area=(120, 70, 220, 120), corner=0x30, draw=0x10 | 2),
        w.shape(w.CHORD, 6, area=(10, 130, 110, 180), corner=0x60, draw=0x60 | 0x10 | 1),
        w.shape(w.PIE, 7, area=(120, 130, 220, 180), corner=0x90, draw=0xA0 | 0x10 | 0x0C),
    ]
    return w.page(1, kids, name="shapes")


def texts_and_curves():
    kids = [
        w.poly(w.POLYLINE, 2, [(10, 10), (60, 40), (110, 10)], name="line"),
        w.poly(w.CURVE, 3, [(10, 60), (40, 90), (80, 30), (110, 60), (130, 60)], fore=0x00FF0000),
        w.poly(w.POLYGON, 4, [(150, 10), (200, 60), (150, 60)], draw=0x20 | 0x10 | 1, back=0x0000FF00),
        w.poly(w.CLOSEDCURVE, 5, [(220, 10), (280, 10), (280, 70), (220, 70)], draw=0xE0 | 0x10 | 1),
        w.text(6, KOREAN, area=(10, 100, 150, 130), margins=(2, 3, 4, 5), tflags=0x06 | (1 << 4) | (3 << 6)),
        w.text(7, "shadow", area=(160, 100, 300, 130), shadow=(-2, 3, 0x00808080), ext=0x80, size=12,
               style=3),
        w.anitext(8, "moving", hori=1, vert=4, area=(10, 140, 150, 170), state=0x10 | (3 << 6)),
        w.fxtext(9, [(160, 140), (300, 140)], [(160, 190), (300, 190)], "Fx", outline=True),
        w.image(10, rid=12, iflags=0x40 | 0x80 | (5 << 8) | (6 << 12), area=(10, 180, 60, 230)),
    ]
    return w.page(1, kids, rids=(0xFFFF,))


def nested_groups():
    inner = w.group(4, [w.shape(w.ELLIPSE, 5, area=(50, 50, 90, 90)),
                        w.shape(w.PIE, 6, area=(60, 60, 120, 100), corner=0xC0)], state=0x10 | 0x20 | 0x80)
    outer = w.group(2, [w.shape(w.RECT, 3, area=(10, 10, 40, 40)), inner], resize=0x55,
                    records=[w.record("grp", fields=[(3, 10, 0)])], name="outer")
    return w.back(1, [outer, w.shape(w.RECT, 7, area=(0, 0, 5, 5))], attr=0x80, color=0x00336699,
                  rids=(3, 4))


def records():
    recs = [
        w.record("PUSH", mode=0x80, fields=[(2, 27, 0), (2, 22, 0)]),
        w.record("POLL", mode=0x40, interval=3, fields=[(2, 10, 0)]),
        w.record("PLAIN", mode=0x3F, interval=0x12345678),
    ]
    return w.page(1, [w.shape(w.RECT, 2, area=(0, 0, 50, 50))], records=recs)


def actions_and_script():
    acts = {0: [(0x05, "next"), (0x06, None)], 1: [(7, KOREAN)], 5: [(9, "x" * 300)], 6: [(1, None)]}
    kids = [w.shape(w.RECT, 2, name="n" * 255, acts=acts, script='Sub OnClick()\r\nEnd Sub', flags=0xF0,
                    tip=KOREAN, tipflags=0xFE, resize=0xE4, mouse=3)]
    return w.page(1, kids, attr=0x7F, text=KOREAN, rids=(17,), script="' page script")


def unknown_type():
    # The third child has a code no class owns: the children end there and the record list follows.
    kids = w.u16(w.RECT) + w.shape(w.RECT, 2)[1] + w.u16(w.ELLIPSE) + w.shape(w.ELLIPSE, 3)[1]
    tail = w.u16(0x1234) + w.record_list([w.record("AFTER")])
    return w.u8(0x80) + w.string("PAGE") + w.base(1, rids=(0xFFFF,)) + kids + tail


def arc_without_corner():
    kid = w.shape(w.ARC, 2)[1][:-1]
    return w.u8(0x80) + w.string("PAGE") + w.base(1, rids=(0xFFFF,)) + w.u16(w.ARC) + kid + w.u16(0) + w.u8(0)


def nested(containers):
    """A page holding groups nested so that the tree has that many containers, the page included."""
    kid = None
    for level in reversed(range(containers - 1)):
        kid = w.group(level + 2, [kid] if kid else [])
    return w.page(1, [kid] if kid else [])


def unit_rect():
    return w.unit(w.RECT, w.shape(w.RECT, 9, area=(5, 6, 45, 26))[1], resources=[(3, 4, "menu.txt")],
                  records=[w.record("UNITREC", fields=[(9, 10, 0)])])


def unit_page():
    kids = [w.shape(w.RECT, 12, area=(0, 0, 10, 10)), w.shape(w.ELLIPSE, 15, area=(0, 0, 5, 5))]
    return w.unit(w.PAGE, w.page(11, kids))


def page_with_back_child():
    # A back inside a page: a child that has resource slots (73 is a frame-local resource id).
    return w.page(1, [(w.BACK, w.back(2, rids=(0xFFFF, 73))), w.shape(w.RECT, 3)], script="' p")


def road_frame():
    # The frame the road test opens: a back, two pages and a frame script.
    return w.frame_text(("VR", "2", "0"), ("FR", 0, 1, 0, 0, 400, 300), ("WT", "Road test"),
                        ("BK", "ROADBK.ZVS", 1), ("PG", "ROADPG1.ZVS", 2), ("PG", "ROADPG2.ZVS", 3),
                        ("SR", "ROAD.TXT", 4))


def road_back():
    kids = [w.shape(w.RECT, 2, area=(0, 0, 400, 40), draw=0xF1, fore=0x00804020, back=0x00E0C0A0)]
    return w.back(1, kids, color=0x00F4ECE0)


def road_page(oid_base, record_name, flick):
    state = 0x10 | (0x20 if flick else 0)
    kids = [w.shape(w.RECT, oid_base, name="box", area=(20, 60, 180, 140), draw=0xF1, fore=0x00000000,
                    back=0x0000C0FF, acts={1: [(8, "VBOP ask %d" % oid_base)]}),
            w.shape(w.ELLIPSE, oid_base + 1, name="blink", area=(220, 60, 380, 140), draw=0xF1,
                    state=state, back=0x0040A040)]
    recs = [w.record(record_name, mode=0x40, interval=1, fields=[(oid_base, 28, 0)])]
    return w.page(1, kids, records=recs)


FIXTURES = {
    "TEST.ZVS": road_frame,
    "ROADBK.ZVS": road_back,
    "ROADPG1.ZVS": lambda: road_page(10, "ROADPOLL1", False),
    "ROADPG2.ZVS": lambda: road_page(20, "ROADPOLL2", False),
    "ROAD.TXT": lambda: (
        b'Sub OnOpNotify(text, a, b)\r\nTrace "op " & text\r\nEnd Sub\r\n'
        b'Sub OnEnterObject\r\nTrace "script"\r\nEnd Sub\r\n'),
    "page_shapes.zvs": all_shapes,
    "page_texts.zvs": texts_and_curves,
    "back_groups.zvs": nested_groups,
    "page_records.zvs": records,
    "page_actions.zvs": actions_and_script,
    "page_empty.zvs": lambda: w.page(1),
    "bad_unknown_type.zvs": unknown_type,
    "bad_arc_corner.zvs": arc_without_corner,
    "page_nested_64.zvs": lambda: nested(64),
    "bad_nested_65.zvs": lambda: nested(65),
    "PAGE_CHILD.ZVS": page_with_back_child,
    "UNIT_RECT.OCL": unit_rect,
    "UNIT_PAGE.OCL": unit_page,
    "UNIT_EMPTY.OCL": lambda: w.unit(w.RECT, w.shape(w.RECT, 4)[1]),
    "bad_unit_truncated.ocl": lambda: unit_rect()[:-9],
    "bad_unit_type.ocl": lambda: w.unit(0x1234, w.shape(w.RECT, 4)[1]),
    # The presentation-service control's pages: a page with a picture, and the system frames.
    "ZVSHOST.ZVS": lambda: w.frame_text(("VR", "2", "0"), ("FR", 0, 1, 0, 0, 400, 300), ("WT", "Host page"),
                                        ("BK", "ZHBK.ZVS", 1), ("PG", "ZHPG.ZVS", 2), ("IM", "ZHPIC.BMP", 3)),
    "ZHBK.ZVS": lambda: w.back(1, [w.shape(w.RECT, 2, area=(0, 0, 400, 40), draw=0xF1, back=0x00A06020)],
                               color=0x00F4ECE0),
    "ZHPG.ZVS": lambda: w.page(1, [w.text(10, "Host page", area=(20, 8, 380, 32), size=14, fore=0x00FFFFFF),
                                   w.image(11, rid=3, area=(100, 80, 300, 230))]),
    "ZHPIC.BMP": lambda: bmp(200, 150, (0x20, 0xA0, 0x30)),
    "CHANNEL.ZVS": lambda: system_frame("Channel", 10),
    "PAGER.ZVS": lambda: system_frame("Pager", 100),
    "ENDLOGO.ZVS": lambda: system_frame("End", 190),
    "DEFIT.ZVS": lambda: system_frame("Information", 280),
    # The default menu's object units: a filled text for button entries and a plain one for list
    # entries, each sending the bare command "MU" when clicked (the menu adds the entry's page code);
    # and a node's second picture (its name followed by "00").
    "DEFBTNMU.OCL": lambda: menu_unit(0xF2, 0x00FFFFFF, MENU_BUTTON_FACE),
    "DEFLSTMU.OCL": lambda: menu_unit(0xF6, 0x00802040, 0x00FFFFFF),
    "MENUPIC00": lambda: bmp(160, 120, (0xC0, 0x40, 0x40)),
}


MENU_BUTTON_FACE = 0x00C08040  # COLORREF: blue C0, green 80, red 40


def menu_unit(tflags, fore, back):
    return w.unit(w.TEXT, w.text(1, "MENU", area=(0, 0, 130, 24), tflags=tflags, size=12, fore=fore, back=back,
                                 acts={1: [(8, "MU")]})[1])


def bmp(width, height, rgb):
    """A 24-bit BMP of one colour (rows bottom-up, each padded to four bytes)."""
    row = bytes((rgb[2], rgb[1], rgb[0])) * width
    row += b"\0" * (-len(row) % 4)
    pixels = row * height
    header = b"BM" + w.u32(54 + len(pixels)) + w.u32(0) + w.u32(54)
    info = (w.u32(40) + w.u32(width) + w.u32(height) + w.u16(1) + w.u16(24) + w.u32(0) + w.u32(len(pixels)) +
            w.u32(2835) + w.u32(2835) + w.u32(0) + w.u32(0))
    return header + info + pixels


def system_frame(title, top):
    """A small pop-up frame with a title and nothing on it."""
    return w.frame_text(("FR", 0, 1, 20, top, 220, top + 60), ("WT", title))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
