// keywordfinddlg.cpp: the find dialog's controls, its keyword history and its commands.
#include "listwnd/keywordfinddlg.h"

#include "listwnd/dialog_layout.h"
#include "listwnd/historycombobox.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/profile_events.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// "찾기" (find), "찾을 문자열:" (text to find), "단어 단위로(&W)" (whole words),
// "대/소문자 및 전자/반자 구분(&C)" (match case and width), "다음 찾기(&F)" (find next), "취소" (cancel)
constexpr char kCaption[] = "\xC3\xA3\xB1\xE2";
constexpr char kLabel[] = "\xC3\xA3\xC0\xBB \xB9\xAE\xC0\xDA\xBF\xAD:";
constexpr char kWholeWord[] = "\xB4\xDC\xBE\xEE \xB4\xDC\xC0\xA7\xB7\xCE(&W)";
constexpr char kMatchCase[] = "\xB4\xEB/\xBC\xD2\xB9\xAE\xC0\xDA \xB9\xD7 \xC0\xFC\xC0\xDA/\xB9\xDD\xC0\xDA "
                              "\xB1\xB8\xBA\xD0(&C)";
constexpr char kFindNext[] = "\xB4\xD9\xC0\xBD \xC3\xA3\xB1\xE2(&F)";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

constexpr char kSection[] = "Search History";
constexpr char kCountKey[] = "Keyword Count";

std::string KeywordKey(int index) {
    return "Keyword " + std::to_string(index);
}

// A history text as one line of at most 255 bytes: control bytes would break the profile's line.
std::string OneLine(std::string_view from) {
    std::string text = platform::TruncateDbcs(from, 255);
    // The cast to unsigned char matters where char is signed: the Korean bytes from 0x80 up would
    // count as negative and turn into blanks. Each byte is replaced in place, so the length stays,
    // and CP949 trail bytes start at 0x41, so no double-byte character is damaged.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

} // namespace

CKeywordFindDlg::CKeywordFindDlg(QWidget* view) : CDialog(view) {
    // A null view or one that is no MessageWindow gives an empty handle here; Create can still set
    // it later.
    auto* window = dynamic_cast<MessageWindow*>(view);
    m_hView = window ? window->GetSafeHwnd() : HWND();
    setObjectName(QString::number(IDD));
    // With this attribute off, Qt does not delete the object on close, so the fields and the
    // history box outlive it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 269, 65);
    listwnd::AddStatic(this, du, 0, kLabel, 7, 9, 50, 8);
    m_pHistory = new CHistoryComboBox(this);
    m_pHistory->setObjectName(QString::number(IDC_TEXT));
    m_pHistory->setGeometry(du.Rect(60, 7, 140, 13));
    m_pWholeWord = listwnd::AddCheckBox(this, du, IDC_WHOLE_WORD, kWholeWord, 7, 28, 120, 10);
    m_pMatchCase = listwnd::AddCheckBox(this, du, IDC_MATCH_CASE, kMatchCase, 7, 42, 140, 10);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kFindNext, 207, 7, 55, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 207, 25, 55, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CKeywordFindDlg::~CKeywordFindDlg() = default;

// A view that is no MessageWindow leaves the handle from the constructor in place. The control is
// stored before show() because LoadHistory, run by OnInitDialog, reads the history through it.
BOOL CKeywordFindDlg::Create(QWidget* view, CProfileEvents* control) {
    if (auto* window = dynamic_cast<MessageWindow*>(view)) {
        m_hView = window->GetSafeHwnd();
    }
    m_pControl = control;
    setModal(false);
    show();
    return TRUE;
}

BOOL CKeywordFindDlg::OnInitDialog() {
    m_pHistory->AttachEdit();
    LoadHistory();
    m_pHistory->setFocus();
    return TRUE;
}

void CKeywordFindDlg::UpdateData() {
    m_strText = m_pHistory->Text();
    m_bWholeWord = m_pWholeWord->isChecked() ? TRUE : FALSE;
    m_bMatchCase = m_pMatchCase->isChecked() ? TRUE : FALSE;
}

// Reads the field as it stands now, not m_strText, which is only as fresh as the last UpdateData.
// The text is not cut to 255 bytes as a history entry is.
std::string CKeywordFindDlg::GetText() const {
    return m_pHistory->Text();
}

BOOL CKeywordFindDlg::MatchCase() const {
    return m_pMatchCase->isChecked() ? TRUE : FALSE;
}

BOOL CKeywordFindDlg::WholeWord() const {
    return m_pWholeWord->isChecked() ? TRUE : FALSE;
}

// Entries are appended in stored order without clearing the box, so it should be empty beforehand.
// Index 0 is the entry added last, as AddToHistory inserts at the top.
void CKeywordFindDlg::LoadHistory() {
    if (!m_pControl) {
        return;
    }
    // The count comes from the profile and may hold anything: -3 becomes 0 and 500 becomes 20.
    const int count = std::clamp(m_pControl->GetProfileInt(kSection, kCountKey, 0), 0, kMaxHistory);
    for (int i = 0; i < count; ++i) {
        m_pHistory->InsertItem(m_pHistory->Count(),
                               OneLine(m_pControl->GetProfileString(kSection, KeywordKey(i), "")));
    }
    if (m_pHistory->Count() > 0) {
        m_pHistory->setCurrentIndex(0);
    }
}

// Compares and stores the text in its OneLine form, so a text of 300 bytes is matched by its cut
// version. A text already in the list leaves the list as it is; the entry is not moved to the top.
void CKeywordFindDlg::AddToHistory() {
    UpdateData();
    const std::string text = OneLine(m_strText);
    for (int i = 0; i < m_pHistory->Count(); ++i) {
        if (m_pHistory->Item(i) == text) {
            return;
        }
    }
    m_pHistory->InsertItem(0, text);
    // Inserting changed the field when the list was empty; the member's text stays.
    m_pHistory->SetText(m_strText);
    // LoadHistory brings in at most 20 entries and each call adds one, so removing a single entry
    // is enough: with 21 the last one, index 20, goes.
    if (m_pHistory->Count() > kMaxHistory) {
        m_pHistory->DeleteItem(m_pHistory->Count() - 1);
    }
}

// Writes the count, then that many numbered keys: three entries give a count of 3 and "Keyword 0"
// to "Keyword 2". Higher keys from a longer list are not erased, but LoadHistory stops at the
// count.
void CKeywordFindDlg::SaveHistory() {
    UpdateData();
    if (!m_pControl) {
        return;
    }
    const int count = std::min(m_pHistory->Count(), kMaxHistory);
    m_pControl->WriteProfileInt(kSection, kCountKey, count);
    for (int i = 0; i < count; ++i) {
        m_pControl->WriteProfileString(kSection, KeywordKey(i), m_pHistory->Item(i));
    }
}

// Replaces the usual OK handling: nothing here ends the dialog, so the member can go on to the
// next match. The command goes straight to the view and does not pass through WindowProc.
void CKeywordFindDlg::OnOK() {
    AddToHistory();
    ::PostMessage(m_hView, WM_FINDCOMMAND, 1, 2);
}

// Posts to the dialog itself, not to the view: WindowProc then records the text, saves the history
// and passes the command on.
void CKeywordFindDlg::OnCancel() {
    PostMessage(WM_FINDCOMMAND, 2, 2);
}

// Only wParam 2 saves to the profile; a wParam of 1 just updates the list in memory. The command
// is forwarded with its parameters unchanged.
LRESULT CKeywordFindDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_FINDCOMMAND) {
        AddToHistory();
        if (wParam == 2) {
            SaveHistory();
        }
        ::PostMessage(m_hView, msg, wParam, lParam);
    }
    return 0;
}
