// toboarddlg.cpp: the write form with a receiver (toboarddlg.h).
#include "controls/boardkit/writedlg/toboarddlg.h"

#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/pathutil.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace writedlg_text;

// Runs a write form whose text goes to a named receiver, in a plain, an attaching or a mail
// layout. The constructor builds the controls for all of them with the attachment row hidden, and
// OnInitDialog adapts them to the mode members the caller has set by then. OnOK checks the fields
// and the chosen file, then saves the body.
CToBoardDlg::CToBoardDlg(CProfileEvents& owner, QWidget* parent)
    : CWriteDlgBase(IDD, owner, parent), m_strCaption(kBoardWrite) {
    const DialogUnits du = SetUpLayout(kBoardWrite, 335, 240);
    listwnd::AddStatic(this, du, 0, kReceiverLabel, 10, 10, 40, 10);
    listwnd::AddEdit(this, du, IDC_RECEIVER, 52, 8, 120, 12);
    listwnd::AddStatic(this, du, 0, kTitleLabel, 10, 28, 40, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 52, 26, 212, 12);
    AddBody(du, 10, 45, 315, 168);
    // This row starts at 196, inside the full body, which runs from 45 to 213; it must stay hidden
    // until the body is made shorter.
    AddAttachment(du, 10, 196, 68, 257);
    listwnd::Item(this, IDC_ATTACH_BUTTON)->hide();
    Edit(IDC_ATTACH_PATH)->hide();
    AddCommonButtons(du, 220, 271, 25);
    m_arrFocusIds = {IDC_RECEIVER, IDC_TITLE, IDC_BODY};
}

void CToBoardDlg::ExchangeFields(BOOL save) {
    CWriteDlgBase::ExchangeFields(save);
    if (save) {
        m_strReceiver = EditText(IDC_RECEIVER);
    } else {
        SetEditText(IDC_RECEIVER, m_strReceiver);
    }
}

BOOL CToBoardDlg::OnInitDialog() {
    m_strPanicKey = "CGenBoardDlg";
    setWindowTitle(platform::FromCp949(m_strCaption));
    CWriteDlgBase::OnInitDialog();
    // Mail mode returns before the test of m_nMode, so a mail form keeps the attachment row
    // hidden. FALSE follows the MFC custom for a dialog that has placed the focus itself.
    if (m_nMailMode) {
        listwnd::ItemAs<QPushButton>(this, platform::IDOK)->setText(platform::FromCp949(kSend));
        FocusControl(IDC_TITLE);
        return FALSE;
    }
    if (m_nMode == 1) {
        listwnd::Item(this, IDC_ATTACH_BUTTON)->show();
        Edit(IDC_ATTACH_PATH)->show();
        // The shorter body ends at 190 (45 + 145), which frees the row at 196.
        PlaceInDialogUnits(Body(), 10, 45, 315, 145);
    }
    return TRUE;
}

void CToBoardDlg::OnOK() {
    ExchangeFields(TRUE);
    if (m_strReceiver.empty()) {
        Notice(kEnterReceiver, IDC_RECEIVER);
        return;
    }
    if (!FieldChecked(m_strReceiver, IDC_RECEIVER) || !CheckTitle() ||
        !FieldChecked(m_strAttachPath, IDC_ATTACH_PATH)) {
        return;
    }
    // An empty path means no attachment and passes; only a path that is given has to name an
    // existing file.
    if (!m_strAttachPath.empty() && !CheckFileExist(m_strAttachPath)) {
        Notice(kNoChosenFile, IDC_ATTACH_PATH);
        return;
    }
    if (SaveContentToTemp()) {
        EndDialog(platform::IDOK);
    }
}
