// host_dialog_session.h: what the session's host dialogs share. The session as they see it:
// requests into the host-command ring, the host's records out of the service-data ring, and the
// frame, which gets every event a dialog does not take (the service manager serves it in the
// program; tests put a recorder behind it). The scope in which a dialog is the service manager's
// message target. Their fixed face, the host's texts as they show them, and their place over the
// main window. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QFont>
#include <QString>
#include <string>

class CBufferParser;
class QWidget;

class CHostDialogSession {
public:
    virtual ~CHostDialogSession() = default;

    // Puts the request (with its terminating zero) into the host-command ring and announces it
    // with SendMsg(1, WM_HOSTCOMMAND, letter, option, 0).
    virtual void SendHostCommand(const std::string& text, char letter, LONG option) = 0;
    // The pending service-data record (null when none) and its consumption.
    virtual LPARAM GetSvcData(char** data, LONG* length, short option) = 0;
    virtual void UpdateSvcData(LONG count) = 0;
    // The frame's window.
    virtual HWND GetMainWnd() = 0;

    // Sends the event to the frame and gives its answer.
    LRESULT PassToFrame(UINT msg, WPARAM wParam, LPARAM lParam);
    // Takes one record (read option 0) and splits it on "|" into fields. FALSE when none is
    // pending; an empty record is consumed and also gives FALSE. Otherwise the record stays in the
    // ring until Consume, so that a caller may leave it to the frame.
    bool PeekRecord(CBufferParser& fields);
    void Consume();
    // PeekRecord, the record consumed.
    bool TakeRecord(CBufferParser& fields);

private:
    LONG m_nPending = 0;
};

// The session of the running program, over g_pServiceManager and the application's main window.
CHostDialogSession& ProgramHostDialogSession();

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

// "굴림체", the fixed face, at the given point size.
QFont HostFixedFont(int pointSize);
// A text of the host for a widget, its CR LF pairs as line breaks.
QString HostText(const std::string& text);
// The first character of a field, 0 for an empty one.
char FirstChar(const std::string& field);

// The frame, or null before it exists.
QWidget* HostMainWindow();
// Centres the dialog over the owner's window (nothing without an owner).
void CenterOver(QWidget& dialog, QWidget* owner);
void CenterOnMainWindow(QWidget& dialog);
