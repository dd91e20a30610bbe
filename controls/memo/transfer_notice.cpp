// transfer_notice.cpp: the board of what arrived during a file transfer.
#include "controls/memo/transfer_notice.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_icons.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdio>
#include <vector>

namespace {

// Turns memos, buddy reports and talk requests into lines of a read-only board and passes each
// line to the speech callback. The public Add methods only word their lines; AddLine shows the
// box, speaks, stores and displays, so every kind of news is treated alike. m_strText holds the
// whole board in CP949, and the edit box is refilled from it after each line.
std::string Format(const char* format, const std::string& value) {
    // The format's length already counts the two characters of %s, so one %s fits: a 10-character
    // format with a 4-byte value needs 13 of the 15 bytes.
    std::vector<char> text(std::char_traits<char>::length(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

} // namespace

CTransferNoticeDlg::CTransferNoticeDlg(QWidget* parent, Speaker speak, OnShown shown)
    : QDialog(parent, Qt::Dialog), m_speak(std::move(speak)), m_shown(std::move(shown)) {
    setObjectName("295");
    setWindowTitle(platform::FromCp949(memotext::kNoticeCaption));
    setFixedSize(300, 150);
    auto* icon = new QLabel(this);
    icon->setPixmap(MemoIcon(memoid::kIconNoticeA).pixmap(32, 32));
    icon->setGeometry(8, 8, 32, 32);
    auto* fixed = new QLabel(platform::FromCp949(memotext::kNoticeFixed), this);
    fixed->setWordWrap(true);
    fixed->setGeometry(48, 4, 244, 40);
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName("260");
    m_pEdit->setReadOnly(true);
    m_pEdit->setFocusPolicy(Qt::NoFocus);
    m_pEdit->setStyleSheet("background: rgb(255,255,189);");
    m_pEdit->setGeometry(8, 48, 284, 94);
}

std::string CTransferNoticeDlg::Text() const {
    return m_strText;
}

void CTransferNoticeDlg::AddLine(const std::string& line) {
    // m_shown runs at each change from hidden to visible, so a line that arrives after the box was
    // closed calls it again. The earlier lines are still in m_strText.
    if (!isVisible()) {
        show();
        if (m_shown) {
            m_shown();
        }
    }
    if (m_speak) {
        m_speak(line);
    }
    m_strText += line + "\r\n";
    m_pEdit->setPlainText(platform::FromCp949(m_strText));
    // setPlainText puts the view back at the top, so it is scrolled down to keep the newest line
    // in sight.
    m_pEdit->verticalScrollBar()->setValue(m_pEdit->verticalScrollBar()->maximum());
    update();
}

void CTransferNoticeDlg::AddMemo(const std::string& memoText) {
    if (!memo::IsMemoBlock(memoText)) {
        const memo::ReceivedMemo memo = memo::ParseSingleMemo(memoText);
        AddLine("[Fr:" + memo.sender + "] " + memo.text);
        return;
    }
    // Each memo of a block gets its own line; a block that yields no memo neither adds a line nor
    // shows the box.
    for (const memo::ReceivedMemo& memo : memo::ParseMemoBlock(memoText)) {
        AddLine("[Fr:" + memo.sender + "] " + memo.text);
    }
}

void CTransferNoticeDlg::AddBuddyState(const std::string& koreanId, const std::string& englishId,
                                       bool connected) {
    const std::string& name = koreanId.empty() ? englishId : koreanId;
    AddLine(Format(connected ? memotext::kNoticeBuddyCame : memotext::kNoticeBuddyLeft, name));
}

void CTransferNoticeDlg::AddTalkRequest(const std::string& id) {
    AddLine(Format(memotext::kNoticeTalkRequest, id));
}
