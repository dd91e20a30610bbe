// forumchangedlg.cpp: the forum-change dialog (forumchangedlg.h).
#include "controls/boardkit/writedlg/forumchangedlg.h"

#include "controls/boardkit/writedlg/write_rules.h"
#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLineEdit>
#include <QPushButton>

using namespace writedlg_text;

// Edits a forum's title, chair and end date as three text fields. The caller's CP949 strings go
// into the widgets in OnInitDialog, and OnOK reads them back into the same members before checking
// them. The checks run in order, title, chair, then date, and the first failure shows a message,
// puts the focus on its field and keeps the dialog open.
CForumChangeDlg::CForumChangeDlg(CProfileEvents&, QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 10), kContentChange, 260, 92);
    listwnd::AddStatic(this, du, 0, kShortTitleLabel, 8, 10, 80, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 90, 8, 160, 12);
    listwnd::AddStatic(this, du, 0, kChairLabel, 8, 28, 80, 10);
    listwnd::AddEdit(this, du, IDC_CHAIR, 90, 26, 160, 12);
    listwnd::AddStatic(this, du, 0, kEndDateLabel, 8, 46, 80, 10);
    // The limit fits an eight-digit date such as 20240131 exactly. QLineEdit also cuts a longer
    // preset to it, so OnOK would read back the shortened text.
    listwnd::AddEdit(this, du, IDC_END_DATE, 90, 44, 60, 12)->setMaxLength(8);
    QPushButton* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 130, 70, 54, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    QPushButton* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 196, 70, 54, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CForumChangeDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    listwnd::ItemAs<QLineEdit>(this, IDC_TITLE)->setText(platform::FromCp949(m_strTitle));
    listwnd::ItemAs<QLineEdit>(this, IDC_CHAIR)->setText(platform::FromCp949(m_strChair));
    listwnd::ItemAs<QLineEdit>(this, IDC_END_DATE)->setText(platform::FromCp949(m_strEndDate));
    return TRUE;
}

void CForumChangeDlg::OnOK() {
    m_strTitle = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_TITLE)->text());
    m_strChair = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_CHAIR)->text());
    m_strEndDate = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_END_DATE)->text());
    // The pairs hold pointers to the members, so the loop checks the strings without copying them.
    // The return inside leaves OnOK itself, not just the loop.
    for (const auto& [text, id] : {std::pair{&m_strTitle, IDC_TITLE}, std::pair{&m_strChair, IDC_CHAIR}}) {
        if (!writedlg::FieldAllowed(*text)) {
            platform::MessageBox(this, kBadCharacters, kNotice,
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
            listwnd::Item(this, static_cast<int>(id))->setFocus();
            return;
        }
    }
    // The date has its own rule in place of FieldAllowed, and is looked at only once both texts
    // have passed.
    if (!writedlg::EndDateValid(m_strEndDate)) {
        platform::MessageBox(this, kBadDate, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
        listwnd::Item(this, IDC_END_DATE)->setFocus();
        return;
    }
    EndDialog(platform::IDOK);
}
