// clipboard.cpp: the clipboard's text over QClipboard, converted at the boundary.
#include "platform/clipboard/clipboard.h"

#include "platform/text/cp949.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {
namespace {

// Moves text between CP949 byte strings and Qt's Unicode clipboard. Both public functions obtain
// the clipboard here first, and get null unless the application instance is a QGuiApplication, so
// a missing or console-only application yields false or an empty string.
QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

bool SetClipboardCp949(std::string_view text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) {
        return false;
    }
    clipboard->setText(FromCp949(text));
    return true;
}

std::string GetClipboardCp949() {
    QClipboard* clipboard = Clipboard();
    return clipboard ? ToCp949(clipboard->text()) : std::string();
}

} // namespace platform
