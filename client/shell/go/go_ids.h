// go_ids.h: the resource numbers of Go navigation: its two dialogs with their controls, and the
// command ids and pop-up markers of the back and forward history lists.
#pragma once

#include "platform/core/wintypes.h"

// The Go-name confirmation offered when the host does not know a typed Go name.
constexpr UINT IDD_GO_CONFIRM = 137;
// The Go command's dialog.
constexpr UINT IDD_GO = 145;

constexpr UINT IDC_GO_NAME_EDIT = 1055;
// The list of the confirmation and the combo box of the Go dialog share the id.
constexpr UINT IDC_GO_LIST = 1007;
constexpr UINT IDC_GO_DELETE = 3;

// Items of the back or forward pop-up list: the first id is the newest entry.
constexpr UINT ID_GO_HISTORY_FIRST = 32974;
constexpr UINT ID_GO_HISTORY_LAST = 33005;

// Which history pop-up is open, for the status-bar prompt of its items.
constexpr int kGoPopupNone = -1;
constexpr int kGoPopupBack = 8098;
constexpr int kGoPopupForward = 8099;
