// memo_dialogs.cpp: the talk-ID prompt, the keep dialog and the talk-request question.
#include "controls/memo/memo_dialogs.h"

#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/memo_modal.h"
#include "controls/memo/messenger_dlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The format must hold exactly one "%s". The buffer needs no further check: the value takes the
// place of the two characters "%s", so a 30-byte format with an 8-byte value makes 36 bytes and a
// terminator, in a buffer of 39.
std::string Format(const char* format, const std::string& value) {
    std::vector<char> text(std::strlen(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

} // namespace

// The limit is a number of bytes, but setMaxLength counts characters. With a limit of 8, five
// Hangul syllables fit in the field yet make 10 bytes in CP949, so CTalkIdDlg::OnOK measures the
// converted text again.
CTalkIdEdit::CTalkIdEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName("243");
    setMaxLength(static_cast<int>(memo::kMaxIdBytes));
}

void CTalkIdEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on an empty field ends here, so neither returnPressed nor the dialog's default button
    // reacts to it. With a text, the base class emits returnPressed, which the dialog connects to
    // OnOK.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!text().isEmpty()) {
            QLineEdit::keyPressEvent(event);
        }
        return;
    }
    const QString typed = event->text();
    // Only printable keys are held back at full length. Backspace carries a control character or
    // no text at all and still reaches the base class, so a full field can be shortened.
    if (!typed.isEmpty() && typed.front().isPrint() && text().size() >= static_cast<int>(memo::kMaxIdBytes)) {
        return;
    }
    // This stops the typed character only. A pasted '|' does not come through as key text and is
    // dropped later by WithoutRecordBreakers in OnOK.
    if (typed.contains(QLatin1Char('|'))) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

CTalkIdDlg::CTalkIdDlg(QWidget* parent) : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("292");
    setFixedSize(190, 56);
    auto* prompt = new QLabel(platform::FromCp949(memotext::kTalkIdPrompt), this);
    prompt->setGeometry(8, 6, 176, 16);
    m_pEdit = new CTalkIdEdit(this);
    m_pEdit->setGeometry(8, 26, 120, 20);
    auto* ok = new QPushButton(platform::FromCp949(memotext::kOkText), this);
    ok->setObjectName("1");
    ok->setGeometry(134, 26, 48, 20);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] { OnOK(); });
}

BOOL CTalkIdDlg::OnInitDialog() {
    m_pEdit->setFocus();
    return TRUE;
}

// An ID that is empty after cleaning, or too long in bytes, leaves the dialog open without a
// message. m_strId is set just before the dialog ends with IDOK, so TypedId stays empty until an
// ID has been accepted.
void CTalkIdDlg::OnOK() {
    const std::string id = memo::WithoutRecordBreakers(platform::ToCp949(m_pEdit->text()));
    if (id.empty() || id.size() > memo::kMaxIdBytes) {
        return;
    }
    m_strId = id;
    EndDialog(platform::IDOK);
}

void CTalkIdDlg::paintEvent(QPaintEvent*) {
    PaintSmallPopup(*this);
}

// The record is parsed once, here. Tabs are later added in the order of m_entries, so a tab's
// index is also the index of its entry; keep the two in step.
CMemoKeepDlg::CMemoKeepDlg(const std::string& body, CMessengerDlg& window)
    : CDialog(&window), m_window(window), m_entries(memo::ParsePutRecord(body)) {
    setObjectName("267");
    setWindowTitle(platform::FromCp949(memotext::kKeepCaption));
    setFixedSize(300, 130);
    m_pTabs = new QTabBar(this);
    m_pTabs->setObjectName("211");
    m_pTabs->setGeometry(8, 8, 284, 24);
    m_pReason = new QLabel(this);
    m_pReason->setObjectName("213");
    m_pReason->setGeometry(12, 40, 276, 32);
    m_pReason->setWordWrap(true);
    m_pKeep = new QCheckBox(platform::FromCp949(memotext::kKeepCheck), this);
    m_pKeep->setObjectName("212");
    m_pKeep->setGeometry(12, 74, 200, 20);
    auto* ok = new QPushButton(platform::FromCp949(memotext::kOkText), this);
    ok->setObjectName("1");
    ok->setGeometry(220, 100, 72, 22);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    // This listens to clicked, not toggled, because ShowEntry calls setChecked whenever the tab
    // changes. That call emits no clicked, so showing an entry never writes back into m_entries.
    connect(m_pKeep, &QCheckBox::clicked, this, [this](bool checked) {
        const int index = m_pTabs->currentIndex();
        if (index >= 0 && index < static_cast<int>(m_entries.size())) {
            m_entries[static_cast<std::size_t>(index)].keep = checked;
        }
    });
    connect(m_pTabs, &QTabBar::currentChanged, this, [this](int index) { ShowEntry(index); });
}

BOOL CMemoKeepDlg::OnInitDialog() {
    // The first addTab makes that tab current and would emit currentChanged halfway through the
    // filling. With the signals blocked, the first entry is shown once, by the explicit ShowEntry
    // call below.
    const QSignalBlocker block(m_pTabs);
    for (const memo::KeepEntry& entry : m_entries) {
        m_pTabs->addTab(platform::FromCp949(entry.id));
    }
    ShowEntry(0);
    return TRUE;
}

void CMemoKeepDlg::ShowEntry(int index) {
    // A record without entries gets here with index 0 and size 0, and a bar without tabs reports
    // -1. Both leave an empty reason and an unticked box.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        m_pReason->clear();
        m_pKeep->setChecked(false);
        return;
    }
    const memo::KeepEntry& entry = m_entries[static_cast<std::size_t>(index)];
    m_pReason->setText(platform::FromCp949(entry.reason));
    m_pKeep->setChecked(entry.keep);
}

std::string CMemoKeepDlg::ReasonShown() const {
    return platform::ToCp949(m_pReason->text());
}

// One answer covers all entries, also those whose tab was never opened; these go out with the keep
// value they got from parsing.
void CMemoKeepDlg::OnOK() {
    m_window.Ctrl().SendHostText(memo::BuildPutAnswer(m_entries).c_str(), SEND_MEMO);
    EndDialog(platform::IDOK);
}

void RunKeepDialog(CMessengerDlg& window, const std::string& body) {
    // The answer for this case needs only the number of entries, so a record with three memos is
    // answered with a keep for three, and no dialog is built.
    if (window.Settings().autoKeep) {
        // The dialog would end at once, unseen.
        const std::size_t count = memo::ParsePutRecord(body).size();
        window.Ctrl().SendHostText(memo::BuildPutAnswerKeepAll(count).c_str(), SEND_MEMO);
        return;
    }
    // The dialog is a child of the window and may be destroyed with it while the modal call runs.
    // The QPointer is then null, and deleting null does nothing.
    QPointer<CMemoKeepDlg> dialog = new CMemoKeepDlg(body, window);
    RunMemoModal(*dialog);
    delete dialog.data();
}

CTalkRequestDlg::CTalkRequestDlg(const std::string& id, QWidget* parent)
    : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_strText(Format(memotext::kTalkRequestText, id)) {
    setObjectName("294");
    setFixedSize(254, 52);
    auto* icon = new QLabel(this);
    icon->setPixmap(MemoIcon(277).pixmap(32, 32));
    icon->setGeometry(6, 10, 32, 32);
    auto* text = new QLabel(platform::FromCp949(m_strText), this);
    text->setObjectName("257");
    text->setGeometry(44, 6, 204, 18);
    m_pAccept = new QCheckBox(platform::FromCp949(memotext::kTalkRequestAccept), this);
    m_pAccept->setObjectName("229");
    m_pAccept->setGeometry(44, 28, 130, 18);
    auto* ok = new QPushButton(platform::FromCp949(memotext::kOkText), this);
    ok->setObjectName("1");
    ok->setGeometry(190, 27, 56, 20);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
}

// The box starts ticked, so pressing OK straight away accepts the talk.
BOOL CTalkRequestDlg::OnInitDialog() {
    m_pAccept->setChecked(true);
    return TRUE;
}

bool CTalkRequestDlg::Accepts() const {
    return m_pAccept->isChecked();
}

void CTalkRequestDlg::paintEvent(QPaintEvent*) {
    PaintSmallPopup(*this);
}

bool AskTalkRequest(const std::string& id, QWidget* owner) {
    QPointer<CTalkRequestDlg> dialog = new CTalkRequestDlg(id, owner);
    const int result = RunMemoModal(*dialog);
    // The pointer is tested first because the dialog may have been destroyed during the modal
    // call. IDOK with the box unticked still counts as a refusal, the same as closing the dialog
    // in another way.
    const bool accepts = dialog && result == platform::IDOK && dialog->Accepts();
    delete dialog.data();
    return accepts;
}
