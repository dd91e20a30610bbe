// away_dlg.cpp: the away messages and the away mode.
#include "controls/memo/away_dlg.h"

#include "controls/memo/core/memo_texts.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/text/cp949.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <cstdio>

namespace {

// Keeps a list of away messages in step with a combo box, lets the user edit it and switches the
// away mode on and off. OnInitDialog parses the list from the settings into m_entries, whose order
// matches the rows of m_pList, so one index serves both and every change must be made to both.
// SelectEntry copies an entry into the label and the edits, and OnSave and OnDelete find their
// entry by the title typed there. A timer keeps the buttons' enabled state current. The changed
// list goes back to the settings in OnCancel.
constexpr UINT_PTR kTimer = 1;
constexpr int kWidth = 230;
constexpr int kCompactHeight = 110;
constexpr int kNormalHeight = 150;
constexpr int kFullHeight = 340;

bool DropsAwayChar(const QString& text) {
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('|'));
}

// A break disappears without a space: "a\r\nb" becomes "ab". Erasing single bytes cannot split a
// character, because the second byte of a CP949 pair is 0x41 or higher.
std::string WithoutLineEnds(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

} // namespace

void CAwayMsgEdit::keyPressEvent(QKeyEvent* event) {
    // The event stays accepted on this early return, so Enter does not travel on to the dialog and
    // press a default button there.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || DropsAwayChar(event->text())) {
        return;
    }
    // The base class pastes first and the whole line is cleaned afterwards: pasting "a/b|c" leaves
    // "abc". setText puts the cursor at the end.
    if (event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        QString cleaned = text();
        cleaned.remove(QLatin1Char('/'));
        cleaned.remove(QLatin1Char('|'));
        setText(cleaned);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CAwayMessageEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || DropsAwayChar(event->text())) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// QPlainTextEdit sends both pasted and dropped content through here, so keyPressEvent needs no
// paste case. Line breaks are kept at this point; OnSave removes them.
void CAwayMessageEdit::insertFromMimeData(const QMimeData* source) {
    QString text = source->text();
    text.remove(QLatin1Char('/'));
    text.remove(QLatin1Char('|'));
    insertPlainText(text);
}

// Creates the controls at fixed places. Those from y 156 down lie below the normal height of 150
// and come into view when OnToggleEdit grows the dialog to 340.
CAwayMsgDlg::CAwayMsgDlg(CMessengerDlg& window) : CDialog(&window), m_window(window) {
    setObjectName("283");
    setWindowTitle(platform::FromCp949(memotext::kAwayCaption));
    const auto label = [this](const char* text, QRect where) {
        auto* widget = new QLabel(platform::FromCp949(text), this);
        widget->setGeometry(where);
        widget->setWordWrap(true);
        return widget;
    };
    label(memotext::kAwayExplain, QRect(8, 4, 214, 30));
    label(memotext::kAwayListLabel, QRect(8, 36, 80, 16));
    m_pList = new QComboBox(this);
    m_pList->setObjectName("225");
    m_pList->setGeometry(8, 54, 180, 22);
    m_pToggle = new QPushButton(">>", this);
    m_pToggle->setObjectName("226");
    m_pToggle->setGeometry(192, 54, 30, 22);
    m_pChosen = new QLabel(this);
    m_pChosen->setObjectName("223");
    m_pChosen->setAlignment(Qt::AlignCenter);
    m_pChosen->setWordWrap(true);
    m_pChosen->setGeometry(8, 36, 214, 36);
    m_pChosen->setStyleSheet("background: rgb(255,255,189);");
    m_pAwayButton = new QPushButton(platform::FromCp949(memotext::kAwayStart), this);
    m_pAwayButton->setObjectName("224");
    m_pAwayButton->setGeometry(8, 80, 214, 24);
    label(memotext::kAwayEditLabel, QRect(8, 156, 100, 16));
    label(memotext::kAwayTitleLabel, QRect(8, 176, 40, 20));
    m_pTitle = new CAwayMsgEdit(this);
    m_pTitle->setObjectName("227");
    m_pTitle->setGeometry(50, 176, 172, 20);
    label(memotext::kAwayMessageLabel, QRect(8, 200, 60, 16));
    m_pMessage = new CAwayMessageEdit(this);
    m_pMessage->setObjectName("228");
    m_pMessage->setGeometry(8, 218, 214, 80);
    m_pSave = new QPushButton(platform::FromCp949(memotext::kAwaySave), this);
    m_pSave->setObjectName("229");
    m_pSave->setGeometry(8, 306, 70, 24);
    m_pDelete = new QPushButton(platform::FromCp949(memotext::kAwayDelete), this);
    m_pDelete->setObjectName("230");
    m_pDelete->setGeometry(152, 306, 70, 24);
    connect(m_pList, &QComboBox::currentIndexChanged, this, [this](int index) { SelectEntry(index); });
    connect(m_pToggle, &QPushButton::clicked, this, [this] { OnToggleEdit(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pAwayButton, &QPushButton::clicked, this, [this] { OnAwayButton(); });
    // This also fires when SetEdits fills the edit, which is why SelectEntry clears the flag after
    // that call. Changing the title does not set it.
    connect(m_pMessage, &QPlainTextEdit::textChanged, this, [this] { m_bModified = true; });
}

BOOL CAwayMsgDlg::OnInitDialog() {
    m_entries = memo::ParseAwayList(m_window.Settings().away);
    {
        // The first item added becomes current and would run SelectEntry through the signal; the
        // blocker leaves that to the call below.
        const QSignalBlocker block(m_pList);
        for (const memo::AwayMessage& entry : m_entries) {
            m_pList->addItem(platform::FromCp949(entry.title));
        }
    }
    m_pChosen->hide();
    SelectEntry(0);
    SetTimer(kTimer, 100);
    setFixedSize(kWidth, kNormalHeight);
    return TRUE;
}

// An index outside the list, such as the -1 of an empty combo box, changes nothing.
void CAwayMsgDlg::SelectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        return;
    }
    {
        // Without the blocker, setCurrentIndex would call this method again through
        // currentIndexChanged.
        const QSignalBlocker block(m_pList);
        m_pList->setCurrentIndex(index);
    }
    const memo::AwayMessage& entry = m_entries[static_cast<std::size_t>(index)];
    m_pChosen->setText("\n" + platform::FromCp949(entry.message));
    SetEdits(entry.title, entry.message);
    m_bModified = false;
}

void CAwayMsgDlg::SetEdits(const std::string& title, const std::string& message) {
    m_pTitle->setText(platform::FromCp949(title));
    m_pMessage->setPlainText(platform::FromCp949(message));
}

// Returns the first match, usable as an index into m_entries and m_pList, or -1. Case is ignored,
// so "Lunch" and "lunch" name the same entry.
int CAwayMsgDlg::FindTitle(const std::string& title) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (platform::EqualsNoCase(m_entries[i].title, title)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CAwayMsgDlg::Note(const std::string& text) {
    ShowNote(this, text);
}

// Replaces the message of the entry with the typed title, or adds a new entry. Retitling "A" to
// "B" and saving therefore leaves "A" in the list.
void CAwayMsgDlg::OnSave() {
    m_bModified = false;
    const std::string title = platform::ToCp949(m_pTitle->text());
    if (memo::IsDefaultAwayTitle(title)) {
        Note(memotext::kNoteAwayDefaultFixed);
        SelectEntry(0);
        return;
    }
    const std::string message = WithoutLineEnds(platform::ToCp949(m_pMessage->toPlainText()));
    // Tested after the line ends are gone, so a message of nothing but breaks counts as empty
    // here.
    if (title.empty() || message.empty() || title.find_first_of("/|") != std::string::npos ||
        message.find_first_of("/|") != std::string::npos) {
        return;
    }
    const int existing = FindTitle(title);
    if (existing >= 0) {
        m_entries[static_cast<std::size_t>(existing)].message = message;
        // The typed title may name an entry other than the selected one; the label follows the
        // selected one.
        if (m_pList->currentIndex() == existing) {
            m_pChosen->setText("\n" + platform::FromCp949(message));
        }
        return;
    }
    // The limit applies to new titles alone, so messages can still be replaced in a full list.
    if (m_entries.size() >= memo::kMaxAwayMessages) {
        char note[128];
        std::snprintf(note, sizeof note, memotext::kNoteAwayFull, static_cast<int>(memo::kMaxAwayMessages));
        Note(note);
        return;
    }
    // m_entries grows first, because adding to an empty combo box selects the row and calls
    // SelectEntry at once.
    m_entries.push_back({title, message});
    m_pList->addItem(platform::FromCp949(title));
    SelectEntry(static_cast<int>(m_entries.size()) - 1);
}

void CAwayMsgDlg::OnDelete() {
    const std::string title = platform::ToCp949(m_pTitle->text());
    if (memo::IsDefaultAwayTitle(title)) {
        Note(memotext::kNoteAwayDefaultKept);
        return;
    }
    const int existing = FindTitle(title);
    if (existing < 0) {
        return;
    }
    m_entries.erase(m_entries.begin() + existing);
    {
        // Removing the current row changes the selection; the blocker holds SelectEntry back until
        // both lists match again.
        const QSignalBlocker block(m_pList);
        m_pList->removeItem(existing);
    }
    SelectEntry(0);
}

void CAwayMsgDlg::OnToggleEdit() {
    m_bEditShown = !m_bEditShown;
    m_pToggle->setText(m_bEditShown ? "<<" : ">>");
    setFixedSize(kWidth, m_bEditShown ? kFullHeight : kNormalHeight);
    (m_bEditShown ? static_cast<QWidget*>(m_pTitle) : m_pList)->setFocus();
}

// The first press starts the away mode, the second ends it by closing the dialog through OnCancel.
void CAwayMsgDlg::OnAwayButton() {
    if (m_bAway) {
        OnCancel();
        return;
    }
    m_bAway = true;
    m_window.SetAwayMode(true);
    m_pAwayButton->setText(platform::FromCp949(memotext::kAwayBack));
    // Hiding the list keeps its current index, from which GetAwayReply takes the message.
    m_pList->hide();
    m_pToggle->hide();
    m_pChosen->show();
    m_pAwayButton->move(8, 76);
    setFixedSize(kWidth, kCompactHeight);
}

void CAwayMsgDlg::OnCancel() {
    KillTimer(kTimer);
    m_window.SetAwayMode(false);
    m_window.Settings().away = memo::FormatAwayList(m_entries);
    CDialog::OnCancel();
}

std::string CAwayMsgDlg::GetAwayReply() const {
    const int index = m_pList->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        return {};
    }
    return memo::AwayReply(m_entries[static_cast<std::size_t>(index)]);
}

void CAwayMsgDlg::UpdateButtons() {
    const std::string title = platform::ToCp949(m_pTitle->text());
    const QString message = m_pMessage->toPlainText().trimmed();
    const int existing = FindTitle(title);
    // A new title can be saved at once, a known one after its message was edited. Trimming makes a
    // message of blanks count as empty.
    m_pSave->setEnabled(!title.empty() && !message.isEmpty() && (existing < 0 || m_bModified));
    m_pDelete->setEnabled(existing >= 0);
}

LRESULT CAwayMsgDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kTimer) {
        UpdateButtons();
    }
    return 0;
}

void CAwayMsgDlg::paintEvent(QPaintEvent* event) {
    CDialog::paintEvent(event);
}
