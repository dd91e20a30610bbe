// host_notice_dlg.cpp: the notice box's buttons in dialog units and its time-out's answer.
#include "client/session/host_dialogs/host_notice_dlg.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QPushButton>

namespace {

// "안내" (information), "예" (yes), "확 인" (OK), "아니오" (no)
constexpr char kCaption[] = "\xBE\xC8\xB3\xBB";
constexpr char kYes[] = "\xBF\xB9";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kNo[] = "\xBE\xC6\xB4\xCF\xBF\xC0";

// Milliseconds, so the box closes itself after 6 seconds.
constexpr int kTimeout = 6000;

} // namespace

CHostNoticeDlg::CHostNoticeDlg(QWidget* parent)
    : CHostBoxDlg(parent, IDD, kTimerId, QRect(30, 7, 245, 28), kTimeout, TRUE) {
    setWindowTitle(platform::FromCp949(kCaption));
    const DialogUnits du(font());
    // One row for each button: the id it ends the dialog with, its caption, its left edge in
    // dialog units and the member that receives it. At 50 units wide the three touch: 65 to 115,
    // 115 to 165, 165 to 215.
    const struct {
        int id;
        const char* text;
        int x;
        QPushButton** button;
    } buttons[] = {
        {platform::IDYES, kYes, 65, &m_pYes},
        {platform::IDOK, kOk, 115, &m_pOk},
        {platform::IDNO, kNo, 165, &m_pNo},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(platform::FromCp949(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setGeometry(du.Rect(b.x, 40, 50, 14));
        // Copied for the lambda, which runs long after the table and the loop's reference are
        // gone.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { EndDialog(id); });
        *b.button = button;
    }
    m_pOk->setDefault(true);
    setFixedSize(du.X(282), du.Y(56));
}

// Shows either OK alone or Yes and No, by m_nMode, which must be set before DoModal. The focus
// goes to a button that is visible in that mode.
void CHostNoticeDlg::ShowButtons() {
    const bool yesNo = m_nMode == kYesNo;
    m_pOk->setVisible(!yesNo);
    m_pYes->setVisible(yesNo);
    m_pNo->setVisible(yesNo);
    (yesNo ? m_pYes : m_pOk)->setFocus();
}

// A question left unanswered counts as No, a plain notice as OK.
int CHostNoticeDlg::TimeoutResult() const {
    return m_nMode == kYesNo ? platform::IDNO : platform::IDOK;
}
