#!/usr/bin/env python3
"""make_menutree.py: writes menutree.bin, the archived menu tree that menuitem_test.cpp compares its
own output with. The bytes are laid down here by hand from the node's stored order, so that the
C++ archiving is checked against something it did not produce.

Run: python3 make_menutree.py   (writes menutree.bin beside this script)
"""

import os
import struct

# Stored order of one node: three ints, 19 texts, two ints, the advertisement entries, 7 texts, two
# ints, the open flag (always 0) and the navigator flag (always 1), then the children.
HEAD_TEXTS = ["type", "page", "title", "script", "header", "menu1", "menu2", "pagecode", "item4",
              "item5", "item6", "item7", "goname", "back1", "backimage1", "back3", "backimage2",
              "back5", "admode"]
TAIL_TEXTS = ["ttsad", "cttext0", "cttext1", "itflag", "ittext", "requeststate", "category"]

# Texts of a node made by the default constructor; a node made with (level, open) has none.
DEFAULT_TEXTS = {"menu1": b"0", "menu2": b"1", "pagecode": b"12", "item4": b"0", "item5": b"0",
                 "back1": b"1", "backimage1": b"jbdef.bmp", "backimage2": b"jldef.bmp",
                 "admode": b"0", "itflag": b"0"}


def i32(value):
    return struct.pack("<i", value)


def text(value):
    n = len(value)
    if n < 0xFF:
        prefix = bytes([n])
    elif n < 0xFFFE:
        prefix = b"\xFF" + struct.pack("<H", n)
    else:
        prefix = b"\xFF\xFF\xFF" + struct.pack("<I", n)
    return prefix + value


def node(menu_id=-1, requested=0, level=-1, texts=None, ad_count=0, ad_value=0, ads=(),
         menu_kind=0, has_go_name=0, children=()):
    texts = texts or {}
    out = i32(menu_id) + i32(requested) + i32(level)
    out += b"".join(text(texts.get(name, b"")) for name in HEAD_TEXTS)
    out += i32(ad_count) + i32(ad_value) + i32(len(ads))
    out += b"".join(text(a) + text(b) + text(c) for a, b, c in ads)
    out += b"".join(text(texts.get(name, b"")) for name in TAIL_TEXTS)
    out += i32(menu_kind) + i32(has_go_name) + i32(0) + i32(1)
    out += i32(len(children)) + b"".join(children)
    return out


MENU = "메뉴".encode("cp949")
BOARD = "게시판".encode("cp949")

list_leaf = node(level=2, texts=dict(DEFAULT_TEXTS, type=b"L", page=b"NEWS.MAIN.LIST", title=b"list",
                                     script=b"list.zvs"))
news = node(level=1,
            texts={"type": b"M", "page": b"NEWS.MAIN", "title": MENU, "script": b"news.zvs",
                   "goname": b"NEWS", "ittext": b"line1\r\nline2\r\n", "requeststate": b"NONREQUESTED"},
            ad_count=2, ad_value=7, ads=[(b"a1", b"b1", b"c1"), (b"a2", b"", BOARD)],
            menu_kind=1, has_go_name=1, children=[list_leaf])
stock = node(level=1, texts=dict(DEFAULT_TEXTS, type=b"p", page=b"STOCK.", script=b"stock.zvs",
                                 ittext=b"x" * 300))
root = node(menu_id=5, requested=5, level=0,
            texts={"type": b"M", "title": b"TOP", "script": b"TOP.ZVS", "page": b"TOP"},
            children=[news, stock])

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "menutree.bin"), "wb") as f:
    f.write(root)
