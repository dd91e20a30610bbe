// contentchangedlg.cpp: the content-change dialog (contentchangedlg.h).
#include "controls/boardkit/writedlg/contentchangedlg.h"

#include "controls/boardkit/writedlg/write_rules.h"
#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace writedlg_text;

// Builds the content-change dialog, loads the caller's values into it and hands the edited ones
// back. The caller fills the public strings and flags first; OnInitDialog converts them from CP949
// to Qt text and picks the full or the content-only layout. OnOK converts the widgets back into
// the same members, checks the short fields and, with the box ticked, writes the description to a
// file and keeps its path in m_strContentPath. OnOK reaches EndDialog only when all of that
// succeeds, so a refusal leaves the dialog open.
CContentChangeDlg::CContentChangeDlg(CProfileEvents&, QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(true, 10), kContentChange, 330, 190);
    listwnd::AddStatic(this, du, 0, kShortTitleLabel, 8, 8, 30, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 40, 6, 280, 12);
    listwnd::AddStatic(this, du, IDC_KEYWORD_LABEL, kShortKeywordLabel, 8, 29, 30, 10);
    listwnd::AddEdit(this, du, IDC_KEYWORD, 40, 27, 280, 12);
    listwnd::AddStatic(this, du, IDC_FILE_LABEL, kFileNameLabel, 8, 47, 30, 10);
    listwnd::AddEdit(this, du, IDC_FILE_NAME, 40, 45, 280, 12);
    listwnd::AddStatic(this, du, IDC_CONTENT_LABEL, kDescriptionLabel, 8, 65, 30, 10);
    QCheckBox* change = listwnd::AddCheckBox(this, du, IDC_CHANGE, kContentChange, 250, 63, 70, 12);
    connect(change, &QCheckBox::toggled, this, [this] { OnChangeTicked(); });
    auto* content = new QPlainTextEdit(this);
    content->setObjectName(QString::number(IDC_CONTENT));
    content->setGeometry(du.Rect(40, 78, 280, 84));
    QPushButton* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 200, 170, 54, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    QPushButton* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 266, 170, 54, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Worked out here because the dialog units are local to the constructor; OnInitDialog uses the
    // result. The top, 27, is the keyword edit's row.
    m_rcContentOnly = du.Rect(40, 27, 280, 118);
}

BOOL CContentChangeDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    listwnd::ItemAs<QLineEdit>(this, IDC_TITLE)->setText(platform::FromCp949(m_strTitle));
    listwnd::ItemAs<QLineEdit>(this, IDC_KEYWORD)->setText(platform::FromCp949(m_strKeyword));
    listwnd::ItemAs<QLineEdit>(this, IDC_FILE_NAME)->setText(platform::FromCp949(m_strFileName));
    auto* content = listwnd::ItemAs<QPlainTextEdit>(this, IDC_CONTENT);
    content->setPlainText(platform::FromCp949(m_strContent));
    listwnd::ItemAs<QCheckBox>(this, IDC_CHANGE)->setChecked(m_nChange != 0);
    // QCheckBox emits toggled only on a change of state, so presetting an unticked box to unticked
    // never reaches OnChangeTicked; the description has to be disabled directly.
    content->setEnabled(m_nChange != 0);
    if (m_nContentOnly) {
        listwnd::ItemAs<QLabel>(this, IDC_KEYWORD_LABEL)->setText(platform::FromCp949(kContentLabel));
        // The keyword label is left out of this list because it now captions the description.
        // Hidden edits keep their text, and OnOK still reads and checks them.
        for (const UINT id : {IDC_KEYWORD, IDC_FILE_LABEL, IDC_FILE_NAME, IDC_CONTENT_LABEL}) {
            listwnd::Item(this, static_cast<int>(id))->hide();
        }
        content->setGeometry(m_rcContentOnly);
    }
    return TRUE;
}

void CContentChangeDlg::OnChangeTicked() {
    listwnd::Item(this, IDC_CONTENT)->setEnabled(listwnd::ItemAs<QCheckBox>(this, IDC_CHANGE)->isChecked());
}

bool CContentChangeDlg::Checked(const std::string& text, UINT id) {
    if (writedlg::FieldAllowed(text)) {
        return true;
    }
    platform::MessageBox(this, kBadCharacters, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
    listwnd::Item(this, static_cast<int>(id))->setFocus();
    return false;
}

void CContentChangeDlg::OnOK() {
    m_strTitle = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_TITLE)->text());
    m_strKeyword = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_KEYWORD)->text());
    m_strFileName = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_FILE_NAME)->text());
    m_strContent = platform::ToCp949(listwnd::ItemAs<QPlainTextEdit>(this, IDC_CONTENT)->toPlainText());
    m_nChange = listwnd::ItemAs<QCheckBox>(this, IDC_CHANGE)->isChecked() ? 1 : 0;
    // The || chain stops at the first refused field, so one click shows at most one message. The
    // members already hold the new text by then, refused or not, so they count as a result only
    // after IDOK.
    if (!Checked(m_strTitle, IDC_TITLE) || !Checked(m_strKeyword, IDC_KEYWORD) ||
        !Checked(m_strFileName, IDC_FILE_NAME)) {
        return;
    }
    if (m_nChange) {
        const std::string path = writedlg::BodyFilePath();
        // An empty path is treated like a failed write: the message appears and the typed text
        // stays in the open dialog for another try.
        if (path.empty() || !writedlg::WriteLinesFile(path, writedlg::SplitLines(m_strContent))) {
            platform::MessageBox(this, kCannotSave, kNotice, platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        m_strContentPath = path;
    }
    EndDialog(platform::IDOK);
}
