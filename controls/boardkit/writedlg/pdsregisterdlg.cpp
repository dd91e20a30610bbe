// pdsregisterdlg.cpp: the file room's register dialog (pdsregisterdlg.h).
#include "controls/boardkit/writedlg/pdsregisterdlg.h"

#include "controls/boardkit/writedlg/write_rules.h"
#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/pathutil.h"

#include <QPushButton>

using namespace writedlg_text;

// Collects a title, keyword, description and data file for registration, using CWriteDlgBase for
// the shared fields and the body. The data path can be typed, picked in ChooseDataFile or dropped,
// and each way ends in the same edit. OnOK reads everything through ExchangeFields, then checks
// title, keyword, body and file in that order, stopping at the first problem. The dialog closes
// with IDOK only once the body has been saved.
CPdsRegisterDlg::CPdsRegisterDlg(CProfileEvents& owner, QWidget* parent) : CWriteDlgBase(IDD, owner, parent) {
    const DialogUnits du = SetUpLayout(kDataRegister, 334, 240);
    listwnd::AddStatic(this, du, 0, kTitleLabel, 10, 10, 40, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 52, 8, 212, 12);
    listwnd::AddStatic(this, du, 0, kKeywordLabel, 10, 26, 40, 10);
    listwnd::AddEdit(this, du, IDC_KEYWORD, 52, 24, 212, 12);
    listwnd::AddStatic(this, du, 0, kDataLabel, 10, 42, 40, 10);
    listwnd::AddEdit(this, du, IDC_DATA_PATH, 52, 40, 212, 12);
    QPushButton* find = listwnd::AddButton(this, du, IDC_FIND_DATA, kFindData, 266, 39, 58, 14);
    connect(find, &QPushButton::clicked, this, [this] { ChooseDataFile(); });
    AddBody(du, 10, 58, 314, 152);
    AddCommonButtons(du, 218, 270, 7);
    m_arrFocusIds = {IDC_TITLE, IDC_KEYWORD, IDC_BODY};
}

BOOL CPdsRegisterDlg::OnInitDialog() {
    m_strPanicKey = "CPdsRegisterDlg";
    return CWriteDlgBase::OnInitDialog();
}

void CPdsRegisterDlg::ExchangeFields(BOOL save) {
    // The base moves the shared fields in the same direction first; this override adds just the
    // two extra ones. A nonzero save means widgets to members, zero the reverse.
    CWriteDlgBase::ExchangeFields(save);
    if (save) {
        m_strKeyword = EditText(IDC_KEYWORD);
        m_strDataPath = EditText(IDC_DATA_PATH);
    } else {
        SetEditText(IDC_KEYWORD, m_strKeyword);
        SetEditText(IDC_DATA_PATH, m_strDataPath);
    }
}

void CPdsRegisterDlg::ChooseDataFile() {
    platform::FileOpenRequest request;
    request.title = kFindCaption;
    request.filter = kPdsFilter;
    request.defaultExt = "exe";
    request.initialDir = m_owner.GetProfileString("Path", "UpDir", "");
    const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, request);
    if (chosen) {
        m_strDataPath = *chosen;
        // Setting the member alone would not last, since OnOK overwrites it from the edit.
        SetEditText(IDC_DATA_PATH, m_strDataPath);
    } else {
        // Cancelling the picker keeps the earlier path.
        FocusControl(IDC_DATA_PATH);
    }
}

void CPdsRegisterDlg::OnDropFile(const std::string& path) {
    writedlg::PdsDrop kind = writedlg::ClassifyPdsDrop(path);
    // The question turns Ask into Text or Data, so the code below has two outcomes left: text goes
    // to the base handler, anything else becomes the data file.
    if (kind == writedlg::PdsDrop::Ask) {
        kind = platform::MessageBox(this, kAskFileIsText, kNotice,
                                    platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES
                   ? writedlg::PdsDrop::Text
                   : writedlg::PdsDrop::Data;
    }
    if (kind == writedlg::PdsDrop::Text) {
        CWriteDlgBase::OnDropFile(path);
        return;
    }
    m_strDataPath = path;
    SetEditText(IDC_DATA_PATH, path);
}

void CPdsRegisterDlg::OnOK() {
    ExchangeFields(TRUE);
    if (!CheckTitle()) {
        return;
    }
    if (m_strKeyword.empty()) {
        Notice(kEnterKeyword, IDC_KEYWORD);
        return;
    }
    if (!FieldChecked(m_strKeyword, IDC_KEYWORD)) {
        return;
    }
    if (!HasContent()) {
        Notice(kNoDescription, IDC_BODY);
        return;
    }
    // Unlike the general form's attachment, the data file is required. After the message the
    // picker opens at once, but the return means a new choice is not accepted until OK is pressed
    // again.
    if (m_strDataPath.empty() || !CheckFileExist(m_strDataPath)) {
        platform::MessageBox(this, m_strDataPath.empty() ? kEnterDataFile : kNoDataFile, kNotice,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        ChooseDataFile();
        return;
    }
    if (!FieldChecked(m_strDataPath, IDC_DATA_PATH)) {
        return;
    }
    // The length test must come first: for a two-character path, size() - 3 would wrap to a huge
    // position and substr would throw. A path ending in "notes.txt" gives "TXT" and sets m_nBinary
    // to 0; the upper-casing makes the match ignore case.
    if (m_strDataPath.size() >= 3 &&
        platform::AsciiUpper(m_strDataPath.substr(m_strDataPath.size() - 3)) == "TXT") {
        m_nBinary = 0;
    }
    if (SaveContentToTemp()) {
        EndDialog(platform::IDOK);
    }
}
