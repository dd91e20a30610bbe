Dim log, f
Class Box
    Public v, w
    Public Sub Put(x): w = x: End Sub
    Public Function Twice(x): Twice = x * 2: End Function
End Class
Function Add(a, b): Add = a + b: End Function
Sub Hello: log = log & "hi": End Sub
Function Deep(n)
    Dim r: Set r = GetRef("Deep")
    Deep = r(n + 1)
End Function
Sub UseRefs
    Dim a, h
    Set a = GetRef("Add"): Set h = GetRef("hello")
    h: Call h(): h()
    log = log & a(1, 2) & TypeName(a) & (a Is a)
    Set f = GetRef("UseRefs")
End Sub
Sub UseWith
    Dim b: Set b = New Box
    With b
        .v = 5
        .Put .v
        .Put .Twice( .v) + 1
        log = log & .w & b .v
    End With
End Sub
Sub UseTimes
    Dim d: d = #2001-02-03 1:04:05 PM#
    log = log & CStr(d) & FormatDateTime(d, vbLongTime) & TimeValue("¿ÀÈÄ 3:04") & Hour("12:05 AM")
    log = log & CDate(CStr(Now)) & Time & Timer & TypeName(Rnd) & Abs(Empty)
    log = log & InputBox("name?", "t", "guest")
End Sub
