// host_exchange.h: what the session's host dialogs share: their font, their place over the main
// window, the request records they send through the service manager, the answer records they take
// out of the service-data ring, and the message target they hold while they run. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QFont>

class QPlainTextEdit;
class QWidget;
#include <string>

class CBufferParser;
class QWidget;

// 9-point "굴림" (a Nanum face stands in).
QFont HostDialogFont();
// The host's caption (kept when empty) and its text, CR LF shown as line breaks.
void ShowHostTexts(QWidget& dialog, QPlainTextEdit& view, const std::string& title, const std::string& text);
// "굴림체", the fixed face, at the given point size.
QFont HostFixedFont(int pointSize);

// The frame, or null before it exists.
QWidget* HostMainWindow();
HWND HostMainHwnd();
// Centres the dialog over the main window (nothing without one).
void CenterOnMainWindow(QWidget& dialog);

// Puts the record and its terminating zero into the command ring and announces it to the driver
// with the letter.
void SendHostRecord(const std::string& record, char letter);
// Takes the pending service-data record (read option 0) and splits it on "|". False when there is
// none; an empty record is consumed and gives false as well.
bool TakeHostRecord(CBufferParser& fields);
// The first character of a field, 0 for an empty one.
char FirstChar(const std::string& field);

// The window that gets the session events addressed to the client, for the life of this object;
// the one before comes back afterwards.
class CScopedMsgTarget {
public:
    explicit CScopedMsgTarget(HWND window);
    ~CScopedMsgTarget();
    CScopedMsgTarget(const CScopedMsgTarget&) = delete;
    CScopedMsgTarget& operator=(const CScopedMsgTarget&) = delete;

private:
    HWND m_hPrevious;
};
