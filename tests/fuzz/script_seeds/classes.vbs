Dim head, log
Class Node
    Public Link, Value
    Private Sub Class_Initialize: Value = 0: End Sub
    Private Sub Class_Terminate: log = log & "t": End Sub
    Public Default Property Get Item: Item = Value: End Property
    Public Property Let Item(v): Value = v: End Property
    Public Property Set Next_(o): Set Link = o: End Property
    Public Function Self: Set Self = Me: End Function
End Class
Sub Chain
    Set head = Nothing
    For i = 1 To 3000
        Dim n: Set n = New Node
        Set n.Next_ = head
        n.Item = i
        Set head = n
    Next
    Set head = Nothing
End Sub
Sub UseWith
    Dim n: Set n = New Node
    With n
        .Value = 5
        With .Self
            .Item = .Item + 1
        End With
    End With
    log = log & (n + 1)
End Sub
