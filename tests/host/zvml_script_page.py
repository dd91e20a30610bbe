"""zvml_script_page.py: the files of a presentation page whose button script uses the language's
larger parts: a class with a property and Class_Initialize, With, date functions (DateAdd, DateDiff,
FormatDateTime, Weekday), InputBox and MsgBox with its named constants. On a click it asks for a
name (the edit box's text as the default), asks Yes/No with the second button as default, and on
Yes writes the greeting into the title and the edit box and sends the record FORM. Written with the
test host's writers.
"""

import zvml_writer as w
import zvml_wnd_writer as ww

GO_SCRIPT = "\r\n".join([
    "Class Greeting",
    "  Private mName, mWhen",
    "  Private Sub Class_Initialize",
    "    mWhen = DateAdd(\"m\", 1, #2001-01-31#)",
    "  End Sub",
    "  Public Property Let Name(v)",
    "    mName = v",
    "  End Property",
    "  Public Property Get Text",
    "    Text = mName & \" \" & FormatDateTime(mWhen, vbShortDate) & \" \" & _",
    "      DateDiff(\"d\", #2001-01-01#, mWhen) & \" \" & Weekday(mWhen, vbMonday)",
    "  End Property",
    "End Class",
    "",
    "Sub OnClick",
    "  Dim g",
    "  Set g = New Greeting",
    "  With g",
    "    .Name = InputBox(\"Name?\", \"Script page\", frame.GetObject(\"name\").GetText())",
    "    If MsgBox(\"Send \" & .Text & \"?\", vbYesNo + vbQuestion + vbDefaultButton2, \"Script page\") = vbYes Then",
    "      frame.GetObject(\"title\").Data = .Text",
    "      frame.GetObject(\"name\").SetText .Text",
    "      OnSendBrowser \"RECORD FORM\"",
    "    End If",
    "  End With",
    "End Sub",
    ""])


def frame():
    return w.frame_text(("VR", "2", "0"), ("FR", 0, 1, 0, 0, 400, 300), ("WT", "Script page"),
                        ("BK", "SCRIPTBK.ZVS", 1), ("PG", "SCRIPT1.ZVS", 2))


def back():
    kids = [w.shape(w.RECT, 2, area=(0, 0, 400, 40), draw=0xF1, fore=0x00406020, back=0x00A0D0B0)]
    return w.back(1, kids, color=0x00E0F4EC)


def first_page():
    kids = [
        w.text(10, "Script page", name="title", area=(10, 50, 390, 80), size=12),
        ww.editbox(11, "guest", name="name", area=(10, 90, 200, 114), eattr=0x20),
        ww.button(ww.PUSH, 12, "Go", name="go", area=(210, 90, 300, 114), script=GO_SCRIPT),
    ]
    return w.page(1, kids, records=[w.record("FORM", fields=[(11, 193, 0)])])


FILES = {
    "SCRIPT.ZVS": frame,
    "SCRIPTBK.ZVS": back,
    "SCRIPT1.ZVS": first_page,
}
