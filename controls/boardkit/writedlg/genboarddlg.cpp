// genboarddlg.cpp: the general write form (genboarddlg.h).
#include "controls/boardkit/writedlg/genboarddlg.h"

#include "controls/boardkit/writedlg/write_rules.h"
#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/pathutil.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace writedlg_text;

// Runs the general write form on top of CWriteDlgBase, adding an optional attachment. OnInitDialog
// turns the mode and the allowed kinds into m_bAttachable, which decides both the layout and
// whether a dropped file may attach. OnOK pulls the fields into the members, checks them and
// closes only after the body has been saved.
CGenBoardDlg::CGenBoardDlg(CProfileEvents& owner, QWidget* parent)
    : CWriteDlgBase(IDD, owner, parent), m_strCaption(kBoardWrite) {
    const DialogUnits du = SetUpLayout(kBoardWrite, 334, 240);
    listwnd::AddStatic(this, du, IDC_TITLE_LABEL, kGenTitleLabel, 10, 12, 34, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 45, 10, 218, 12);
    AddBody(du, 10, 30, 314, 150);
    AddAttachment(du, 10, 186, 68, 256);
    AddCommonButtons(du, 218, 270, 9);
    m_arrFocusIds = {IDC_TITLE, IDC_BODY, IDC_ATTACH_PATH};
}

BOOL CGenBoardDlg::OnInitDialog() {
    m_strPanicKey = "CGenBoardDlg";
    if (m_nMode > 1) {
        Edit(IDC_TITLE)->setEnabled(false);
    }
    m_bAttachable = m_nMode <= 0 && writedlg::KindsAllowAttachment(m_strAttachKinds);
    if (!m_bAttachable) {
        listwnd::Item(this, IDC_ATTACH_BUTTON)->hide();
        Edit(IDC_ATTACH_PATH)->hide();
        // The body takes over the hidden attachment row: it now ends at 30 + 177 = 207 instead of
        // 180, still above the buttons at 218.
        PlaceInDialogUnits(Body(), 10, 30, 314, 177);
    }
    setWindowTitle(platform::FromCp949(m_strCaption));
    return CWriteDlgBase::OnInitDialog();
}

void CGenBoardDlg::OnOK() {
    ExchangeFields(TRUE);
    if (!CheckTitle() || !FieldChecked(m_strAttachPath, IDC_ATTACH_PATH)) {
        return;
    }
    // An attachment is optional, so an empty path skips the existence check.
    if (!m_strAttachPath.empty() && !CheckFileExist(m_strAttachPath)) {
        Notice(kNoChosenFile, IDC_ATTACH_PATH);
        return;
    }
    // A path typed into the field attaches like a chosen one.
    m_nAttached = m_strAttachPath.empty() ? 0 : 1;
    if (SaveContentToTemp()) {
        EndDialog(platform::IDOK);
    }
}

void CGenBoardDlg::OnDropFile(const std::string& path) {
    if (m_bAttachable && writedlg::DropAttaches(path, m_strAttachKinds)) {
        m_strAttachPath = path;
        m_nAttached = 1;
        // The edit must be updated along with the member, because OnOK reads the path from the
        // edit again.
        SetEditText(IDC_ATTACH_PATH, path);
        return;
    }
    CWriteDlgBase::OnDropFile(path);
}
