// qnaboarddlg.cpp: the question-and-answer write form (qnaboarddlg.h).
#include "controls/boardkit/writedlg/qnaboarddlg.h"

#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QComboBox>
#include <QLineEdit>

using namespace writedlg_text;

namespace {

// Runs a write form in which the chosen category decides what stands in the title. The constructor
// lays out the controls, OnInitDialog fills the combo from the caller's list and OnCategoryChosen
// then sets the title edit; OnOK reads everything back, checks it and saves the body. The caller
// has to set the categories, the title and the selected index before OnInitDialog runs.
constexpr char kAnswer[] = "\xB4\xE4\xBA\xAF"; // 답변

} // namespace

CQnABoardDlg::CQnABoardDlg(CProfileEvents& owner, QWidget* parent) : CWriteDlgBase(IDD, owner, parent) {
    const DialogUnits du = SetUpLayout(kQnaCaption, 334, 240);
    listwnd::AddStatic(this, du, 0, kTitleLabel, 10, 10, 40, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 52, 8, 212, 12);
    listwnd::AddStatic(this, du, 0, kCategoryLabel, 10, 27, 40, 10);
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(IDC_CATEGORY));
    PlaceInDialogUnits(combo, 52, 25, 100, 14);
    // Qt emits activated for a member's choice and not for setCurrentIndex, so OnInitDialog has to
    // call OnCategoryChosen itself.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this](int) { OnCategoryChosen(); });
    AddBody(du, 10, 44, 314, 166);
    AddCommonButtons(du, 218, 270, 7);
    m_arrFocusIds = {IDC_TITLE, IDC_BODY};
}

BOOL CQnABoardDlg::OnInitDialog() {
    auto* combo = listwnd::ItemAs<QComboBox>(this, IDC_CATEGORY);
    for (const std::string& category : m_arrCategories) {
        combo->addItem(platform::FromCp949(category));
    }
    if (m_nSelected != -1) {
        combo->setCurrentIndex(m_nSelected);
    } else {
        combo->setCurrentIndex(-1);
    }
    // OnCategoryChosen fills the edit from this copy, so the caller's title comes back even after
    // another category has emptied it.
    m_strPresetTitle = m_strTitle;
    m_strPanicKey = "CQnABoardDlg";
    CWriteDlgBase::OnInitDialog();
    OnCategoryChosen();
    return TRUE;
}

void CQnABoardDlg::OnCategoryChosen() {
    const int chosen = listwnd::ItemAs<QComboBox>(this, IDC_CATEGORY)->currentIndex();
    m_nSelected = chosen;
    QLineEdit* title = Edit(IDC_TITLE);
    // The range tests come before the lookup: with nothing chosen the index is -1, the first test
    // fails and the list is not read.
    const bool answer = chosen >= 0 && static_cast<std::size_t>(chosen) < m_arrCategories.size() &&
                        m_arrCategories[static_cast<std::size_t>(chosen)] == kAnswer;
    title->setText(answer ? platform::FromCp949(m_strPresetTitle) : QString());
    title->setEnabled(!answer);
}

void CQnABoardDlg::OnOK() {
    ExchangeFields(TRUE);
    m_nSelected = listwnd::ItemAs<QComboBox>(this, IDC_CATEGORY)->currentIndex();
    if (!CheckTitle()) {
        return;
    }
    // The title is checked first, so a form lacking both asks for the title before the category.
    if (m_nSelected == -1) {
        Notice(kChooseCategory, IDC_CATEGORY);
        return;
    }
    if (SaveContentToTemp()) {
        EndDialog(platform::IDOK);
    }
}
