// transfer_notice.h: CTransferNoticeDlg (dialog 295, "Veskaro98 알림판"): while a file transfer runs
// the messenger is disabled and hidden, and memos, buddies' connect and leave reports and talk
// requests become lines of this board instead (read aloud when speech is on). Closing the box only
// hides it. Texts are CP949 bytes.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QPlainTextEdit;

class CTransferNoticeDlg : public QDialog {
public:
    // Speaks a line (when the messenger has a speech engine); hides the messenger when the box shows.
    using Speaker = std::function<void(const std::string& line)>;
    using OnShown = std::function<void()>;

    CTransferNoticeDlg(QWidget* parent, Speaker speak, OnShown shown);

    void AddMemo(const std::string& memoText);
    void AddBuddyState(const std::string& koreanId, const std::string& englishId, bool connected);
    void AddTalkRequest(const std::string& id);
    // The board's text (CP949, lines ending with CR LF).
    std::string Text() const;

private:
    void AddLine(const std::string& line);

    Speaker m_speak;
    OnShown m_shown;
    QPlainTextEdit* m_pEdit;
    std::string m_strText;
};
