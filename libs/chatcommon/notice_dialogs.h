// notice_dialogs.h: the small modeless notices that the chat control and the Go lobby share: the
// wait notice (template 3403, "잠시 기다려 주십시오", no buttons), the self-closing flash note (3407:
// one centred line; one second after it is shown it posts its close command to its owner) and
// the chat notice board (3422: a read-only text 3423 and "확 인", which posts its confirm command),
// and CKeyStatic, the key subclass of a notice's static text (Enter or Esc with kind 4 or 5 confirm
// the notice; other keys and kinds take the default handling). The owner creates each notice,
// keeps its pointer and destroys it when the notice posts its command; a notice never destroys
// itself. Also how both controls place and bring forward a modeless dialog. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace chatcommon {

class CKeyStatic : public QObject {
public:
    // Attaches to text, which the dialog owns; confirm runs on Enter or Esc for kinds 4 and 5.
    CKeyStatic(QWidget& text, int kind, std::function<void()> confirm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int kind_;
    std::function<void()> confirm_;
};

class CChatWaitDlg : public QDialog {
public:
    static constexpr int kTemplate = 3403;
    explicit CChatWaitDlg(QWidget* owner);
};

class CChatFlashNoteDlg : public QDialog, public MessageWindow {
public:
    static constexpr int kTemplate = 3407;
    static constexpr int kTextId = 3412;
    static constexpr UINT_PTR kTimer = 561;
    static constexpr UINT kElapseMs = 1000;

    // closeCommand is posted (WM_COMMAND) to ownerWindow at the first tick.
    CChatFlashNoteDlg(QWidget* owner, HWND ownerWindow, UINT closeCommand);
    void SetText(const std::string& text);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    HWND ownerWindow_;
    UINT closeCommand_;
    QLabel* text_;
};

class CChatNoticeDlg : public QDialog {
public:
    static constexpr int kTemplate = 3422;
    static constexpr int kTextId = 3423;

    // The confirm command is posted (WM_COMMAND) to ownerWindow by "확 인", Enter and Esc.
    CChatNoticeDlg(QWidget* owner, HWND ownerWindow, UINT confirmCommand);
    void SetText(const std::string& text);
    std::string Text() const;
    void OnOK();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnOK(); }

private:
    HWND ownerWindow_;
    UINT confirmCommand_;
    QPlainTextEdit* text_;
};

// Centres window on its parent widget (or the screen) as a notice's initialisation does.
void CenterOnOwner(QWidget& window);
// Shows window, brings it to the front and activates it: a modeless dialog opened or opened again.
void Present(QWidget* window);

} // namespace chatcommon
