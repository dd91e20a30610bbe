"""zvml_sample.py: the files of the sample presentation service, a scripted page that shows a new
user what the engine does: a title text, an edit box, a button whose script changes the title and
sends the record FORM (the edit box's text), a button that asks the host an operand question whose
answer the frame script writes into the title and the edit box and sends back as FORM, a list box whose item moves to the second page, and a
field whose colour follows the host's record NEWS. Written with the test host's writers.

    python3 zvml_sample.py <folder>
"""

import os
import sys

import zvml_writer as w
import zvml_wnd_writer as ww

KOREAN = "\uc0d8\ud50c"  # 샘플

SEND_SCRIPT = ('Sub OnClick\r\n'
               'frame.GetObject("title").Data = "Hello " & frame.GetObject("name").GetText()\r\n'
               'OnSendBrowser "RECORD FORM"\r\n'
               'End Sub\r\n')

FRAME_SCRIPT = ('Sub OnOpNotify(text, a, b)\r\n'
                'frame.GetObject("title").Data = text\r\n'
                'frame.GetObject("name").SetText text\r\n'
                'OnSendBrowser "RECORD FORM"\r\n'
                'End Sub\r\n')


def frame():
    return w.frame_text(("VR", "2", "0"), ("FR", 0, 1, 0, 0, 400, 300), ("WT", "Sample " + KOREAN),
                        ("BK", "SAMPLEBK.ZVS", 1), ("PG", "SAMPLE1.ZVS", 2), ("PG", "SAMPLE2.ZVS", 3),
                        ("SR", "SAMPLE.TXT", 4), ("LB", "SAMPLE.LB", 5))


def back():
    kids = [w.shape(w.RECT, 2, area=(0, 0, 400, 40), draw=0xF1, fore=0x00804020, back=0x00E0C0A0)]
    return w.back(1, kids, color=0x00F4ECE0)


def first_page():
    kids = [
        w.text(10, "Sample " + KOREAN, name="title", area=(10, 50, 390, 80), size=12),
        ww.editbox(11, "guest", name="name", area=(10, 90, 200, 114), eattr=0x20),
        ww.button(ww.PUSH, 12, "Send", name="send", area=(210, 90, 300, 114), script=SEND_SCRIPT),
        ww.button(ww.PUSH, 13, "Ask", name="ask", area=(310, 90, 390, 114), acts={1: [(8, "VBOP ask")]}),
        ww.listbox(14, name="menu", area=(10, 124, 200, 200), rid=5, lattr=0),
        ww.field(15, "News arrives here", name="news", area=(210, 124, 390, 200), fattr=0x80),
    ]
    records = [w.record("FORM", fields=[(11, 193, 0)]), w.record("NEWS", mode=0x40, interval=1, fields=[(15, 28, 0)])]
    return w.page(1, kids, records=records)


def second_page():
    return w.page(1, [w.text(20, "Page two", name="two", area=(10, 50, 390, 80))])


FILES = {
    "SAMPLE.ZVS": frame,
    "SAMPLEBK.ZVS": back,
    "SAMPLE1.ZVS": first_page,
    "SAMPLE2.ZVS": second_page,
    "SAMPLE.TXT": lambda: FRAME_SCRIPT.encode("cp949"),
    "SAMPLE.LB": lambda: ww.list_text([("Next page", "NP", ""), ("Stay", "NONE", "")]),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in FILES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(make())


if __name__ == "__main__":
    main()
