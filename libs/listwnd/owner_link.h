// owner_link.h: how a list window reaches the control that owns it: by posting to the owner's
// window handle, which is safe after the owner is gone; and the user's double-click time, which
// decides when a right click counts as single.
#pragma once

#include "platform/core/messages.h"

class QWidget;

namespace listwnd {

// The handle of the widget's nearest ancestor (itself excluded) that receives messages; null when
// none does.
HWND OwnerHandle(const QWidget* widget);
// Posts to that owner; FALSE when there is none or it is gone.
BOOL PostToOwner(const QWidget* widget, UINT msg, WPARAM wParam, LPARAM lParam);

// HKEY_CURRENT_USER "Control Panel\Mouse" "DoubleClickSpeed" in milliseconds; 400 when the value
// is missing or not a positive decimal number.
int ReadDoubleClickTime();

} // namespace listwnd
