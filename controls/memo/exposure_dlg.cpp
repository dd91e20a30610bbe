// exposure_dlg.cpp: the buddy-exposure settings and their in-place ID editor.
#include "controls/memo/exposure_dlg.h"

#include "controls/memo/core/memo_records.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// "등록할 수 있는 ID는 최대 %d개까지 입니다."
constexpr char kNoteFull[] = "\xB5\xEE\xB7\xCF\xC7\xD2 \xBC\xF6 \xC0\xD6\xB4\xC2 ID\xB4\xC2 \xC3\xD6\xB4\xEB "
                             "%d\xB0\xB3\xB1\xEE\xC1\xF6 "
                             "\xC0\xD4\xB4\xCF\xB4\xD9.";
// "이미 같은 ID가 있습니다."
constexpr char kNoteSame[] = "\xC0\xCC\xB9\xCC \xB0\xB0\xC0\xBA ID\xB0\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
// "목록에 등록된 사람이 없습니다."
constexpr char kNoteEmpty[] = "\xB8\xF1\xB7\xCF\xBF\xA1 \xB5\xEE\xB7\xCF\xB5\xC8 \xBB\xE7\xB6\xF7\xC0\xCC "
                              "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "%s는(은) 일시정지된 ID입니다.", "%s는(은) 없는 ID입니다.", "%s와(과) 동일한 한글(영문) ID가 있습니다.",
// "시스템 사정으로 %s을(를) 등록하지 못했습니다."
constexpr char kNoteSuspended[] =
    "%s\xB4\xC2(\xC0\xBA) \xC0\xCF\xBD\xC3\xC1\xA4\xC1\xF6\xB5\xC8 ID\xC0\xD4\xB4\xCF\xB4\xD9.";
constexpr char kNoteMissing[] = "%s\xB4\xC2(\xC0\xBA) \xBE\xF8\xB4\xC2 ID\xC0\xD4\xB4\xCF\xB4\xD9.";
constexpr char kNoteDuplicate[] =
    "%s\xBF\xCD(\xB0\xFA) \xB5\xBF\xC0\xCF\xC7\xD1 \xC7\xD1\xB1\xDB(\xBF\xB5\xB9\xAE) "
    "ID\xB0\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kNoteSystem[] =
    "\xBD\xC3\xBD\xBA\xC5\xDB \xBB\xE7\xC1\xA4\xC0\xB8\xB7\xCE %s\xC0\xBB(\xB8\xA6) "
    "\xB5\xEE\xB7\xCF\xC7\xCF\xC1\xF6 \xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.";
// "버디 리스트 세부설정", "ID명"
constexpr char kCaption[] = "\xB9\xF6\xB5\xF0 \xB8\xAE\xBD\xBA\xC6\xAE \xBC\xBC\xBA\xCE\xBC\xB3\xC1\xA4";
constexpr char kIdPlaceholder[] = "ID\xB8\xED";

// The index in this table is the mode number kept in m_nMode and used for m_pModes. kModeLetters
// runs in the same order, so an entry moved here must move there as well, or the dialog would send
// a letter for another choice than the one shown.
constexpr const char* kModeTexts[5] = {
    "다른 모든 사람들의 버디리스트에 자신이 등록될 수 있도록 함",
    "자신의 버디리스트에 등록된 사람들에게만 자신이 등록될 수 있도록 함",
    "오른쪽 목록에 속한 사람들에게만 자신이 등록될 수 있도록 함",
    "다른 모든 사람들의 버디리스트에 자신이 등록되지 못하게 함",
    "오른쪽 목록에 속한 사람들에게만 자신이 등록되지 못하게 함",
};
// OnOK puts the letter into the third field of its record: mode 2 gives "BUDDY|P|A|" and mode 4
// gives "BUDDY|P|D|".
constexpr const char* kModeLetters[5] = {"X", "B", "A", "O", "D"};

// Puts value in place of the single %s in format. The two characters of "%s" are counted in the
// length although they disappear, so the buffer is two bytes larger than needed: "%s!" with "ab"
// reserves 3 + 2 + 1 = 6 bytes for the 4 of "ab!" and its terminator.
std::string Format(const char* format, const std::string& value) {
    std::vector<char> text(std::strlen(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

// Refuses the blank and the four ASCII punctuation ranges, which include the underscore. Digits,
// Latin letters and everything above ASCII, Hangul among them, get through. So do control
// characters, which lets Backspace reach the line edit.
bool RefusedIdChar(QChar c) {
    const ushort u = c.unicode();
    return u == ' ' || (u >= '!' && u <= '/') || (u >= ':' && u <= '@') || (u >= '[' && u <= '`') ||
           (u >= '{' && u <= '~');
}

} // namespace

CInlineIdEdit::CInlineIdEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName("125");
    // The limit counts UTF-16 units, not CP949 bytes, so eight Hangul syllables fit although they
    // take sixteen bytes once converted.
    setMaxLength(8);
    setStyleSheet("background: rgb(255,255,189);");
}

// Records the decision in m_nResult before emitting editingFinished, because EndEdit reads
// Result() and ignores the signal while it is 0. Enter, Escape and refused characters return
// without calling the base class. The event stays accepted, so Enter and Escape don't travel on to
// the dialog and press its buttons.
void CInlineIdEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on an empty field is swallowed: the result stays 0 and the editor stays open.
        if (!text().isEmpty()) {
            m_nResult = 1;
            emit editingFinished();
        }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_nResult = 2;
        emit editingFinished();
        return;
    }
    // Keys that produce no text, such as the arrows, skip the character test and go to the base
    // class.
    const QString typed = event->text();
    if (!typed.isEmpty() && RefusedIdChar(typed.front())) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Builds the controls and keeps the two list texts as they came. The rows, the checked mode and
// the enabled states are set later in OnInitDialog.
CBuddyExposureDlg::CBuddyExposureDlg(int mode, const std::string& allow, const std::string& deny,
                                     CMessengerDlg& window, QWidget* parent)
    : CDialog(parent), m_window(window), m_nMode(mode), m_strAllow(allow), m_strDeny(deny) {
    setObjectName("293");
    setWindowTitle(platform::FromCp949(kCaption));
    setFixedSize(560, 250);
    for (int i = 0; i < 5; ++i) {
        m_pModes[i] = new QRadioButton(QString::fromUtf8(kModeTexts[i]), this);
        m_pModes[i]->setObjectName(QString::number(245 + i));
        m_pModes[i]->setGeometry(10, 10 + i * 30, 380, 24);
        // The mode number is captured by value, since i is gone by the time a button is clicked.
        connect(m_pModes[i], &QRadioButton::clicked, this, [this, i] { SetMode(i); });
    }
    for (int list = 0; list < 2; ++list) {
        m_pLists[list] = new QListWidget(this);
        m_pLists[list]->setObjectName(QString::number(250 + list));
        m_pLists[list]->setGeometry(400 + list * 78, 10, 72, 160);
        for (int b = 0; b < 2; ++b) {
            QPushButton* button = new QPushButton(b == 0 ? "+" : "-", this);
            // The ids and the array slots follow the same formula: "-" of the deny list is list 1,
            // b 1, so id 252 + 2 + 1 = 255 in slot 3. SetMode relies on the pair of a list sitting
            // at list * 2 and list * 2 + 1.
            button->setObjectName(QString::number(252 + list * 2 + b));
            button->setGeometry(400 + list * 78 + b * 38, 174, 34, 22);
            m_pButtons[list * 2 + b] = button;
            connect(button, &QPushButton::clicked, this,
                    [this, list, b] { b == 0 ? AddRow(list) : DeleteRow(list); });
        }
    }
    auto* ok = new QPushButton(QString::fromUtf8("확인"), this);
    ok->setObjectName("1");
    ok->setGeometry(390, 216, 76, 26);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = new QPushButton(QString::fromUtf8("취소"), this);
    cancel->setObjectName("2");
    cancel->setGeometry(474, 216, 76, 26);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CBuddyExposureDlg::~CBuddyExposureDlg() = default;

// Splits a stored list into IDs at either separator. "aa/bb|" gives "aa" and "bb"; the closing bar
// moves at to 6, the text's size, and the loop ends. Empty pieces are skipped and IDs beyond
// kMaxRows are dropped. Searching byte by byte is sound in CP949, where neither separator can be
// the second byte of a character.
std::vector<std::string> CBuddyExposureDlg::Rows(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("/|", at);
        const std::string row = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!row.empty() && rows.size() < static_cast<std::size_t>(kMaxRows)) {
            rows.push_back(row);
        }
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    return rows;
}

BOOL CBuddyExposureDlg::OnInitDialog() {
    const std::string texts[2] = {m_strAllow, m_strDeny};
    for (int list = 0; list < 2; ++list) {
        for (const std::string& row : Rows(texts[list])) {
            m_pLists[list]->addItem(platform::FromCp949(row));
        }
    }
    // The mode indexes m_pModes and later kModeLetters, so a value outside 0 to 4 is replaced by 0
    // before its first use.
    if (m_nMode < 0 || m_nMode > 4) {
        m_nMode = 0;
    }
    m_pModes[m_nMode]->setChecked(true);
    // setChecked does not emit clicked, so the lists' enabled state has to be set by a call here.
    SetMode(m_nMode);
    return TRUE;
}

// Enables the allow list in mode 2 and the deny list in mode 4, each with its two buttons. A
// disabled list loses its selection but keeps its rows, so switching back and forth loses nothing
// and AllowText and DenyText still return them.
void CBuddyExposureDlg::SetMode(int mode) {
    m_nMode = mode;
    for (int list = 0; list < 2; ++list) {
        const bool enabled = (list == 0 && mode == 2) || (list == 1 && mode == 4);
        m_pLists[list]->setEnabled(enabled);
        m_pButtons[list * 2]->setEnabled(enabled);
        m_pButtons[list * 2 + 1]->setEnabled(enabled);
        m_pLists[list]->setCurrentRow(enabled && m_pLists[list]->count() > 0 ? 0 : -1);
        if (!enabled) {
            m_pLists[list]->clearSelection();
        }
    }
}

// Appends an empty row and lays an editor over it; EndEdit later fills or removes that row. One
// editor serves both lists, so a second "+" does nothing while it is open. EndEdit takes the last
// row to be the one under edit.
void CBuddyExposureDlg::AddRow(int list) {
    QListWidget* rows = m_pLists[list];
    if (m_pEditor) {
        return;
    }
    if (rows->count() >= kMaxRows) {
        char note[128];
        std::snprintf(note, sizeof note, kNoteFull, kMaxRows);
        ShowNote(this, note);
        return;
    }
    // Escape brings this selection back in EndEdit; -1 means there was none.
    m_nPrevious = rows->currentRow();
    rows->addItem(QString());
    QListWidgetItem* item = rows->item(rows->count() - 1);
    // Scrolling must come before the row is measured, because visualItemRect answers in viewport
    // coordinates. The editor is a child of the viewport for the same reason.
    rows->scrollToItem(item);
    rows->clearSelection();
    m_pEditor = new CInlineIdEdit(rows->viewport());
    const QRect r = rows->visualItemRect(item);
    m_pEditor->setGeometry(r.x(), r.y(), r.width(), r.height() + 4);
    m_pEditor->setText(platform::FromCp949(kIdPlaceholder));
    m_pEditor->selectAll();
    m_pEditor->show();
    m_pEditor->setFocus();
    connect(m_pEditor, &QLineEdit::editingFinished, this, [this, list] { EndEdit(list); });
}

// Finishes the edit begun by AddRow. QLineEdit also emits editingFinished when it loses focus; the
// result is then still 0 if neither Enter nor Escape was taken, and the editor stays open.
void CBuddyExposureDlg::EndEdit(int list) {
    if (!m_pEditor || m_pEditor->Result() == 0) {
        return;
    }
    QListWidget* rows = m_pLists[list];
    const int last = rows->count() - 1;
    if (m_pEditor->Result() == 2) {
        // takeItem hands the item over to the caller, which has to delete it.
        delete rows->takeItem(last);
        rows->setCurrentRow(m_nPrevious);
        // The call comes from the editor's own signal, so deleting it directly would destroy the
        // object still emitting. Clearing the pointer at once lets AddRow open a new editor
        // without waiting for the deferred deletion.
        m_pEditor->deleteLater();
        m_pEditor = nullptr;
        return;
    }
    const std::string id = memo::WithoutRecordBreakers(platform::ToCp949(m_pEditor->text()));
    // The loop stops before the last row, which is the one being edited. The comparison ignores
    // case, so "Ab" is refused when "ab" is listed.
    for (int i = 0; i < last; ++i) {
        if (platform::EqualsNoCase(platform::ToCp949(rows->item(i)->text()), id)) {
            ShowNote(this, kNoteSame);
            // The editor starts again.
            if (m_pEditor) {
                m_pEditor->setFocus();
                m_pEditor->selectAll();
                m_pEditor->setProperty("again", true);
            }
            return;
        }
    }
    rows->item(last)->setText(platform::FromCp949(id));
    rows->setCurrentRow(last);
    m_pEditor->deleteLater();
    m_pEditor = nullptr;
}

// Does nothing without a current row. After a removal the first remaining row becomes current, so
// repeated presses empty the list from the top.
void CBuddyExposureDlg::DeleteRow(int list) {
    QListWidget* rows = m_pLists[list];
    const int row = rows->currentRow();
    if (row >= 0) {
        delete rows->takeItem(row);
        rows->setCurrentRow(rows->count() > 0 ? 0 : -1);
    }
}

// The reverse of Rows: "aa" and "bb" become "aa/bb|". An empty list gives an empty string without
// a bar, which is what OnOK tests for. Rows without text are left out, so a row still under the
// editor adds nothing.
std::string CBuddyExposureDlg::ListText(int list) const {
    std::string text;
    for (int i = 0; i < m_pLists[list]->count(); ++i) {
        const std::string row = platform::ToCp949(m_pLists[list]->item(i)->text());
        if (!row.empty()) {
            text += (text.empty() ? "" : "/") + row;
        }
    }
    return text.empty() ? std::string() : text + "|";
}

std::string CBuddyExposureDlg::AllowText() const {
    return ListText(0);
}

std::string CBuddyExposureDlg::DenyText() const {
    return ListText(1);
}

// Sends the choice without closing the dialog. The wait box stays up until OnAnswer takes it down
// and either ends the dialog or reports the refused IDs.
void CBuddyExposureDlg::OnOK() {
    const std::string allow = AllowText();
    const std::string deny = DenyText();
    if ((m_nMode == 2 && allow.empty()) || (m_nMode == 4 && deny.empty())) {
        ShowNote(this, kNoteEmpty);
        return;
    }
    // Mode 2 with "aa" and "bb" gives "BUDDY|P|A|aa/bb|"; modes 0 and 3 end after the letter's
    // bar. Mode 1 carries the IDs of the messenger's tree instead of a list from this dialog.
    std::string record = std::string("BUDDY|P|") + kModeLetters[m_nMode] + "|";
    if (m_nMode == 1) {
        record += m_window.Tree().GetBuddyIdList();
    } else if (m_nMode == 2) {
        record += allow;
    } else if (m_nMode == 4) {
        record += deny;
    }
    m_window.Ctrl().SendHostText(record.c_str(), SEND_BUDDY);
    ShowWaitBox(this, "");
}

// Reached from CMemoCtrl::OnBuddyRecord. An empty body or one starting with a bar means
// acceptance: the result flag goes from 2 to 1 and the dialog ends. Otherwise each entry pairs an
// ID with a code, and the dialog stays open for another try.
void CBuddyExposureDlg::OnAnswer(const std::string& body) {
    HideWaitBox();
    if (body.empty() || body.front() == '|') {
        m_nResultFlag = 1;
        EndDialog(platform::IDOK);
        return;
    }
    // The dialog may be gone after a note has been shown, so the loop tests this pointer before it
    // takes the next entry.
    const QPointer<CBuddyExposureDlg> alive(this);
    std::string rest = body;
    while (!rest.empty() && alive) {
        // From "aa/F|bb/S|" the first pass takes "aa/F" and leaves "bb/S|". Without a bar, substr
        // takes the whole remainder and rest becomes empty, which ends the loop.
        const std::size_t bar = rest.find('|');
        const std::string entry = rest.substr(0, bar);
        rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
        const std::size_t slash = entry.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string id = entry.substr(0, slash);
        const std::string code = platform::AsciiUpper(entry.substr(slash + 1));
        const char* format = code == "S"   ? kNoteSuspended
                             : code == "F" ? kNoteMissing
                             : code == "D" ? kNoteDuplicate
                             : code == "U" ? kNoteSystem
                                           : nullptr;
        // Another code names no reason the member could act on: it shows nothing.
        if (format) {
            ShowNote(this, Format(format, id));
        }
    }
}
