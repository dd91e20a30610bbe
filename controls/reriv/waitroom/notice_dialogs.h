// notice_dialogs.h: the lobby's own notices: the notice board (3405 "바둑 알림판": a read-only text
// area to which notices are appended; "확 인" posts 33406), the short notice (3406 "바둑 알림판": one
// centred line; "확 인" posts 33408) and the input box (3408 "입력창": a host prompt and an edit;
// "확인" with a text posts 33409, "취소", Esc and the close box post 33410). The lobby window creates
// each on demand, fills it, and destroys it when it posts its command. Texts are CP949.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace reriv {

class CWaitRoomWnd;

class CRerivNoticeBoardDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 3405;
    static constexpr int kTextId = 3411;

    explicit CRerivNoticeBoardDlg(CWaitRoomWnd& owner);
    // Appends text at the end and scrolls it into view.
    void AppendText(const std::string& text);
    std::string Text() const;
    QPlainTextEdit* TextArea() const { return text_; }

    void OnOK() override;
    void OnCancel() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    CWaitRoomWnd& owner_;
    QPlainTextEdit* text_;
};

class CRerivNoticeDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 3406;
    static constexpr int kTextId = 3410;

    explicit CRerivNoticeDlg(CWaitRoomWnd& owner);
    void SetText(const std::string& text);
    std::string Text() const;

    void OnOK() override;
    void OnCancel() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    CWaitRoomWnd& owner_;
    QLabel* text_;
};

class CRerivInputDlg : public QDialog, public CKeyDialog {
public:
    static constexpr int kTemplate = 3408;
    static constexpr int kEditId = 3414;
    static constexpr int kPromptId = 3413;

    explicit CRerivInputDlg(CWaitRoomWnd& owner);
    void SetPrompt(const std::string& text);
    std::string Prompt() const;
    // The typed text, read by "확인".
    const std::string& Text() const { return typed_; }
    QLineEdit* Edit() const { return edit_; }

    void OnOK() override;
    void OnCancel() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCancel(); }

private:
    CWaitRoomWnd& owner_;
    std::string typed_;
    QLabel* prompt_;
    QLineEdit* edit_;
};

} // namespace reriv
