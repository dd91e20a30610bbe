Option Explicit
Dim s
Sub Dates
    s = DateAdd("m", 1, "2001-01-31") & DateDiff("ww", "2001-01-06", "2001-01-07", vbMonday)
    s = s & DatePart("ww", "2005-01-02", vbMonday, vbFirstFourDays) & MonthName(2) & WeekdayName(3, True)
    s = s & FormatDateTime(Now, vbLongDate) & FormatNumber(-1234.5, 1, 0, -1) & FormatCurrency(5)
    s = s & IsDate("2001-02-29") & Weekday(Date, vbMonday)
End Sub
Sub Bytes
    s = LenB("ab") & MidB("abcd", 3) & Escape(Unescape("%u00E9%41")) & Join(Filter(Split("a b c"), "b"))
    s = s & TypeName(CByte(1) + CByte(2)) & CCur(1.23456) * CSng(2) & RGB(1, 2, 3)
    s = s & MsgBox("x", vbAbortRetryIgnore + vbCritical + vbDefaultButton3)
End Sub
Sub Errors
    On Error Resume Next
    If 1 / 0 Then s = Err.Number
    Err.Raise 1000, "Mine", "text"
    s = s & Err.Source
    For Each c In "abc": Next
End Sub
