Dim a
Sub Nest
    a = Array(1)
    For i = 1 To 5000: a = Array(a, i): Next
    a = Empty
End Sub
Sub NestKept
    ReDim b(1, 2)
    b(1, 2) = Array(Array(Array(b)))
    For Each x In b: a = Array(x, a): Next
End Sub
