// rboarddlg.cpp: the application board's write form (rboarddlg.h).
#include "controls/boardkit/writedlg/rboarddlg.h"

#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"

using namespace writedlg_text;

// Runs a write form with three contact fields that must all be filled in. The constructor lays the
// controls out, ExchangeFields moves text between edits and members, and OnOK reads the edits,
// checks each contact field, then the title, and saves the body before closing.
CRBoardDlg::CRBoardDlg(CProfileEvents& owner, QWidget* parent) : CWriteDlgBase(IDD, owner, parent) {
    const DialogUnits du = SetUpLayout(kBoardWrite, 334, 240);
    listwnd::AddStatic(this, du, 0, kNameLabel, 10, 10, 40, 10);
    listwnd::AddEdit(this, du, IDC_NAME, 52, 8, 90, 12);
    listwnd::AddStatic(this, du, 0, kTelLabel, 150, 10, 26, 10);
    listwnd::AddEdit(this, du, IDC_TELEPHONE, 178, 8, 90, 12);
    listwnd::AddStatic(this, du, 0, kAddressLabel, 10, 26, 40, 10);
    listwnd::AddEdit(this, du, IDC_ADDRESS, 52, 24, 272, 12);
    listwnd::AddStatic(this, du, 0, kTitleLabel, 10, 42, 40, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 52, 40, 212, 12);
    AddBody(du, 10, 58, 314, 152);
    AddCommonButtons(du, 218, 270, 39);
    m_arrFocusIds = {IDC_NAME, IDC_TELEPHONE, IDC_ADDRESS, IDC_TITLE, IDC_BODY};
}

BOOL CRBoardDlg::OnInitDialog() {
    m_strPanicKey = "CRBoardDlg";
    return CWriteDlgBase::OnInitDialog();
}

void CRBoardDlg::ExchangeFields(BOOL save) {
    // The base call carries the shared fields in the same direction; leaving it out would cut them
    // off from their edits.
    CWriteDlgBase::ExchangeFields(save);
    if (save) {
        m_strName = EditText(IDC_NAME);
        m_strTelephone = EditText(IDC_TELEPHONE);
        m_strAddress = EditText(IDC_ADDRESS);
    } else {
        SetEditText(IDC_NAME, m_strName);
        SetEditText(IDC_TELEPHONE, m_strTelephone);
        SetEditText(IDC_ADDRESS, m_strAddress);
    }
}

void CRBoardDlg::OnOK() {
    ExchangeFields(TRUE);
    // The text is held by reference to the members, so the table needs ExchangeFields(TRUE) to
    // have run before its fields are tested.
    struct Field {
        const std::string& text;
        const char* missing;
        UINT id;
    };
    // The table's order is the order of checking and follows the form: with both telephone and
    // address empty, the member is asked for the telephone alone.
    const Field fields[] = {{m_strName, kEnterReceiver, IDC_NAME},
                            {m_strTelephone, kEnterPhone, IDC_TELEPHONE},
                            {m_strAddress, kEnterAddress, IDC_ADDRESS}};
    for (const Field& field : fields) {
        if (field.text.empty()) {
            Notice(field.missing, field.id);
            return;
        }
        if (!FieldChecked(field.text, field.id)) {
            return;
        }
    }
    // The title is tested before anything is written, and a failed save leaves the dialog open
    // with the member's text in it.
    if (CheckTitle() && SaveContentToTemp()) {
        EndDialog(platform::IDOK);
    }
}
