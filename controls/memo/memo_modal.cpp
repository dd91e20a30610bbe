// memo_modal.cpp: the list of running memo dialogs and the test hook.
#include "controls/memo/memo_modal.h"

#include "platform/dialog/dialog.h"
#include "platform/prompt/prompt.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// Runs dialogs and keeps each in a shared list of guarded pointers meanwhile, so that one
// destroyed during its run reads as null and gives IDCANCEL. RunMemoModal adds its dialog, lets
// the hook or DoModal end it, then takes it off the list. EndAllMemoModals rejects the listed
// dialogs that are still visible.
MemoModalHook& Hook() {
    static MemoModalHook hook;
    return hook;
}

std::vector<QPointer<CDialog>>& Running() {
    static std::vector<QPointer<CDialog>> running;
    return running;
}

} // namespace

MemoModalHook SetMemoModalHook(MemoModalHook hook) {
    MemoModalHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int RunMemoModal(CDialog& dialog) {
    QPointer<CDialog> guard(&dialog);
    Running().push_back(guard);
    int result = platform::IDCANCEL;
    // The hook is copied, so it survives its own call even if it installs another one.
    if (const MemoModalHook hook = Hook()) {
        dialog.setResult(0);
        dialog.show();
        if (guard && dialog.isVisible()) {
            hook(dialog);
        }
        if (guard && dialog.isVisible()) {
            dialog.done(QDialog::Rejected);
        }
        if (guard) {
            result = dialog.result() == QDialog::Rejected ? platform::IDCANCEL : dialog.result();
        }
    } else {
        const int ended = dialog.DoModal();
        result = guard ? ended : platform::IDCANCEL;
    }
    auto& running = Running();
    // Entries whose dialogs were destroyed are swept out along with this one.
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [&](const QPointer<CDialog>& d) { return d.isNull() || d == guard; }),
                  running.end());
    return result;
}

void EndAllMemoModals() {
    // Works on a copy, because ending a dialog can run code that changes the list during the loop.
    const std::vector<QPointer<CDialog>> running = Running();
    for (const QPointer<CDialog>& dialog : running) {
        if (dialog && dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
        }
    }
}

void PaintSmallPopup(QWidget& widget) {
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), QColor(255, 255, 189));
    painter.setPen(Qt::black);
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}
