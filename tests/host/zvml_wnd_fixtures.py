"""zvml_wnd_fixtures.py: writes the window-object fixtures of the presentation engine into a folder.

    python3 zvml_wnd_fixtures.py <folder>

CTL.ZVS is a frame whose page holds a button of every kind, a list box filled by its LB resource, an
edit box, a password box and a field filled by its text resource.
"""

import os
import sys

import zvml_writer as w
import zvml_wnd_writer as ww

KOREAN = "\uac00\ub098\ub2e4"  # 가나다


def frame():
    return w.frame_text(("VR", "2", "0"), ("FR", 0, 1, 0, 0, 460, 300), ("WT", "Controls"),
                        ("BK", "CTLBK.ZVS", 1), ("PG", "CTLPG.ZVS", 2), ("LB", "CTL.LB", 5),
                        ("FL", "CTL.FL", 6))


def back():
    return w.back(1, [], color=0x00E8E0D8)


def page():
    kids = [
        ww.button(ww.PUSH, 10, "Push", name="push", area=(10, 10, 90, 34), acts={1: [(8, "VBOP pushed")]}),
        ww.button(ww.CHECK, 11, "Check " + KOREAN, name="check", area=(100, 10, 220, 30)),
        ww.button(ww.RADIO, 12, "One", name="one", area=(230, 10, 300, 30)),
        ww.button(ww.RADIO, 13, "Two", name="two", area=(310, 10, 380, 30), battr=0x5448 | 0x0200),
        ww.listbox(14, name="list", area=(10, 44, 210, 144), rid=5),
        ww.editbox(15, "edit " + KOREAN, name="edit", area=(220, 44, 450, 70), eattr=0x20, sattr=0x10),
        ww.editbox(16, "secret", name="password", area=(220, 78, 450, 104), eattr=0x60, sattr=0x0C),
        ww.field(17, name="field", area=(220, 112, 450, 200), rid=6, fattr=0x80, sattr=0x48),
        ww.field(18, "info", name="INFO", area=(10, 150, 210, 200)),
    ]
    return w.page(1, kids)


FIXTURES = {
    "CTL.ZVS": frame,
    "CTLBK.ZVS": back,
    "CTLPG.ZVS": page,
    "CTL.LB": lambda: ww.list_text(["item %d" % i for i in range(30)] +
                                   [("go, quoted", "GOTOPAGE", "2"), (KOREAN, "NP", "x", (200, 0, 0))]),
    "CTL.FL": lambda: ("A field filled by its text resource, long enough to wrap at its width.\r\n"
                       "Second line\r\n" + KOREAN).encode("cp949"),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in FIXTURES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
