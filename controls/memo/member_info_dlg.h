// member_info_dlg.h: CMemberInfoDlg (dialog 291), the small yellow pop-up with a member's profile
// (from the ID tree's member-information reply): seven fields, the short-term remark, the
// self-introduction and the status line. It closes after 20 seconds on the process clock, or on a
// click anywhere on it. Texts are CP949 bytes.
#pragma once

#include "controls/memo/core/member_profile.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QPlainTextEdit>

class QLabel;

// Edit 230: read-only, arrow cursor, light yellow; a released left button goes to the dialog.
class CInfoEdit : public QPlainTextEdit {
public:
    explicit CInfoEdit(QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class CMemberInfoDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT kCloseMs = 20'000;

    CMemberInfoDlg(bool shortTerm, const std::string& text, QWidget* parent);
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    const memo::MemberProfile& Profile() const { return m_profile; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    memo::MemberProfile m_profile;
};

// Runs the pop-up modally over owner.
void ShowMemberInfo(QWidget* owner, bool shortTerm, const std::string& text);
