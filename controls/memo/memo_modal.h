// memo_modal.h: how the memo control runs its modal dialogs and notes. Every such dialog is listed
// while it runs, so that the control's end (logout, line loss) can close them all; a test installs
// a hook that answers a dialog in place of the member (the dialog is shown and initialised first,
// and the hook clicks its buttons or ends it).
#pragma once

#include <QPointer>
#include <functional>

class CDialog;
class QWidget;

using MemoModalHook = std::function<void(CDialog& dialog)>;
// Installs hook (an empty one restores the real modal runs) and returns the one it replaces.
MemoModalHook SetMemoModalHook(MemoModalHook hook);

// Runs the dialog modally and gives the id it ended with (IDCANCEL when it was rejected or closed
// from outside). The dialog may be destroyed meanwhile: callers keep it in a QPointer.
int RunMemoModal(CDialog& dialog);

// Ends every memo dialog that runs now, as cancelled.
void EndAllMemoModals();

// The light-yellow of the small pop-ups and the one-pixel frame of their background.
void PaintSmallPopup(QWidget& widget);
