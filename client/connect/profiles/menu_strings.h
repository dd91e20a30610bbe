// menu_strings.h: the automatic setting of the access network's menu strings, shared by the
// automatic-menu page and the modem settings dialog: "Veskaro" to wait for, answered with "1" on a
// dial-up profile and "2" on any other.
#pragma once

class QLineEdit;

// "자동 설정" clicked: checked fills the wait and response edits with the automatic strings and
// disables them; unchecked enables them with their texts kept.
void OnAutoMenuClick(bool checked, int network, QLineEdit& wait, QLineEdit& reply);
