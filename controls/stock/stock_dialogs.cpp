// stock_dialogs.cpp: the auto-refresh, code-search, code-select and time-input dialogs.
#include "controls/stock/stock_dialogs.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_profile.h"
#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Builds the dialogs' widgets in code, fills them from the owning control and, in each accept(),
// writes the choice back to that control. Texts are CP949 bytes outside the widgets and become
// QString only at them. OK runs the dialog's own accept(), where a return before QDialog::accept()
// keeps the dialog open for a correction. The two list dialogs keep the raw code lines in a vector
// indexed by list row, so the chosen row leads back to its line. Where a choice calls for new
// data, it is stored first, then the screen is reset and the request command posted.
QString Q(const char* cp949) {
    return platform::FromCp949(cp949);
}

// The buttons belong to the dialog through Qt's parent chain, so callers only place the returned
// box in a layout.
QDialogButtonBox* OkCancel(QDialog* dialog, const char* okText) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(Q(okText), QDialogButtonBox::AcceptRole);
    ok->setObjectName("1");
    ok->setDefault(true);
    buttons->addButton(Q(stock_text::kCancel), QDialogButtonBox::RejectRole)->setObjectName("2");
    // QDialog::accept is virtual, so this connection reaches the override of the derived dialog
    // and its checks run before anything closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Letters typed into an edit become upper case, as the templates' upper-case style does.
void UpperCaseEdit(QLineEdit* edit) {
    // textEdited fires for typing but not for setText, so the setText below does not call this
    // handler again. Text put in by the program therefore keeps its case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        QString upper;
        for (const QChar c : text) {
            // Only ASCII letters change; Hangul and other characters pass as they are. Each
            // character gives exactly one, so a cursor position stays valid.
            upper += c.unicode() < 128 ? c.toUpper() : c;
        }
        if (upper != text) {
            // setText moves the cursor to the end, which would disturb typing in the middle of the
            // text, so the position is saved and put back.
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
}

} // namespace

// A longer entry sorts after its own prefix, so typing "AB" stops at "ABC" if no earlier entry
// sorts higher. The result is the first match only if entries are in ascending byte order. An
// empty text gives the first entry that is not empty.
int FirstEntryAfter(const std::vector<std::string>& entries, const std::string& text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Byte-wise, as the class library compares CP949 texts.
        if (std::string_view(entries[i]).substr(0, 14).compare(text) > 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A row of -1, as FirstEntryAfter returns when nothing sorts after the text, leaves selection and
// scroll position alone.
void ShowEntryAfter(QListWidget* list, int row) {
    if (row < 0 || row >= list->count()) {
        return;
    }
    list->setCurrentRow(row);
    // Comes after setCurrentRow, which may scroll by itself. Row 5 puts row 3 on top; rows 0 to 2
    // all put row 0 there.
    list->scrollToItem(list->item(std::max(0, row - 2)), QAbstractItemView::PositionAtTop);
}

// Call it last in a constructor: adjustSize needs the finished layout, and the move needs the
// final size. Without an owner the dialog is only sized.
void CentreOnOwner(QDialog* dialog, QWidget* owner) {
    dialog->adjustSize();
    if (owner != nullptr) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
}

// --- auto refresh ---

CStockAutoRefreshDlg::CStockAutoRefreshDlg(CStockCtrl* owner) : QDialog(owner), m_pOwner(owner) {
    setObjectName("3027");
    setWindowTitle(Q(stock_text::kAutoRefreshCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 9));
    auto* group = new QGroupBox(Q(stock_text::kAutoRefreshAsk), this);
    m_pYes = new QRadioButton(Q(stock_text::kYes), group);
    m_pYes->setObjectName("3028");
    m_pNo = new QRadioButton(Q(stock_text::kNo), group);
    m_pNo->setObjectName("3029");
    m_pMinutes = new QSpinBox(group);
    m_pMinutes->setObjectName("3030");
    m_pMinutes->setRange(1, 60);
    m_pMinutes->setAlignment(Qt::AlignCenter);
    m_pSeconds = new QSpinBox(group);
    m_pSeconds->setObjectName("3031");
    m_pSeconds->setRange(0, 300);
    m_pSeconds->setAlignment(Qt::AlignCenter);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pYes, 0, 0);
    grid->addWidget(m_pNo, 0, 1);
    grid->addWidget(new QLabel(Q(stock_text::kIntervalLabel), group), 1, 0);
    grid->addWidget(m_pMinutes, 1, 1);
    grid->addWidget(new QLabel(Q(stock_text::kMinuteUnit), group), 1, 2);
    grid->addWidget(m_pSeconds, 1, 3);
    grid->addWidget(new QLabel(Q(stock_text::kSecondUnit), group), 1, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(OkCancel(this, stock_text::kOk));

    // The ranges are already set, since setValue clamps to them: a stored minute value of 0 would
    // show as 1.
    m_pMinutes->setValue(owner->AutoMinutes());
    m_pSeconds->setValue(owner->AutoSeconds());
    (owner->AutoRefresh() ? m_pYes : m_pNo)->setChecked(true);
    // Radio buttons with one parent exclude each other, so choosing No also toggles Yes and this
    // one connection covers both directions.
    connect(m_pYes, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    // The initial setChecked ran before the connection existed, so the spin boxes are brought in
    // line by hand.
    UpdateEnabling();
    CentreOnOwner(this, owner);
}

void CStockAutoRefreshDlg::UpdateEnabling() {
    const bool on = m_pYes->isChecked();
    m_pMinutes->setEnabled(on);
    m_pSeconds->setEnabled(on);
}

// Both values are checked before either is stored, so a refused input leaves control and profile
// as they were. On success the control is updated first, then the profile.
void CStockAutoRefreshDlg::accept() {
    CStockProfile& profile = m_pOwner->Profile();
    if (m_pYes->isChecked()) {
        // The text is kept beside the number because the profile stores it as shown in the box. An
        // emptied box gives an empty text, which atoi reads as 0.
        const std::string minutesText = platform::ToCp949(m_pMinutes->cleanText());
        const std::string secondsText = platform::ToCp949(m_pSeconds->cleanText());
        const int minutes = std::atoi(minutesText.c_str());
        const int seconds = std::atoi(secondsText.c_str());
        if (minutesText.empty() || minutes <= 0 || minutes > 60) {
            StockMessageBox(this, stock_text::kMinuteRange);
            return;
        }
        // The spin box lets values up to 300 through, so 75, for example, gets as far as this
        // message.
        if (seconds >= 60) {
            StockMessageBox(this, stock_text::kSecondRange);
            return;
        }
        m_pOwner->SetAutoRefresh(true, minutes, seconds);
        profile.WriteProfileString("Auto", "Minute", minutesText);
        profile.WriteProfileString("Auto", "Sec", secondsText);
    } else if (m_pOwner->AutoRefresh()) {
        // Switching off passes the current interval back unchanged, so it is there when the dialog
        // opens again.
        m_pOwner->SetAutoRefresh(false, m_pOwner->AutoMinutes(), m_pOwner->AutoSeconds());
    }
    // Written on both paths and read back from the control, so the profile holds the state the
    // control really has.
    profile.WriteProfileString("Auto", "Set", m_pOwner->AutoRefresh() ? "1" : "0");
    QDialog::accept();
}

// --- code search ---

CStockCodeSearchDlg::CStockCodeSearchDlg(CStockCtrl* owner)
    : QDialog(owner), m_pOwner(owner), m_nKind(owner->InputKind() == 10 ? 1 : owner->InputKind()) {
    setObjectName("3701");
    setWindowTitle(Q(stock_text::kCodeSearchCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 10));
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName("3703");
    UpperCaseEdit(m_pSearch);
    m_pList = new QListWidget(this);
    m_pList->setObjectName("3702");
    m_pList->setFont(CStockUtil::MakeFont(StockFace(), 10));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Q(stock_text::kCompanyNameLabel), this), 0, 0);
    layout->addWidget(m_pSearch, 0, 1);
    layout->addWidget(new QLabel(Q(stock_text::kCodeSearchHeading), this), 1, 0, 1, 2);
    layout->addWidget(m_pList, 2, 0, 1, 2);
    layout->addWidget(OkCancel(this, stock_text::kChoose), 3, 0, 1, 2);
    resize(420, 360);

    // Each line goes into m_lines, m_entries and the list in the same step. The three must keep
    // the same order and length, since Search finds a row in m_entries and accept() uses it in
    // m_lines.
    for (const std::string& line : owner->Util().CodeLines(m_nKind)) {
        char entry[512];
        // The name is padded to 17 bytes, so the 14 bytes that the search compares come from the
        // name column alone. An entry over 511 bytes is cut.
        std::snprintf(entry, sizeof entry, "%-17s%s", CStockUtil::GetLineName(line, m_nKind).c_str(),
                      CStockUtil::FormatCodeLine(line, m_nKind, false).c_str());
        m_lines.push_back(line);
        m_entries.emplace_back(entry);
        m_pList->addItem(platform::FromCp949(entry));
    }
    if (m_pList->count() > 0) {
        m_pList->setCurrentRow(0);
    }
    // Connected before the setText below, so a text taken over from the input bar is searched at
    // once.
    connect(m_pSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { Search(platform::ToCp949(text)); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    m_pSearch->setFocus();
    // The mark is set when the member answers yes to the input bar's question. Taking it also
    // clears it, so a later opening by the button starts with an empty search.
    if (owner->InputBar() != nullptr && owner->InputBar()->Edit()->TakeUseTypedText()) {
        m_pSearch->setText(platform::FromCp949(owner->InputBar()->Edit()->Text()));
    }
    CentreOnOwner(this, owner);
}

void CStockCodeSearchDlg::Search(const std::string& text) {
    ShowEntryAfter(m_pList, FirstEntryAfter(m_entries, text));
}

// With no row selected, as in an empty list, the dialog closes without storing or requesting
// anything.
void CStockCodeSearchDlg::accept() {
    const int row = m_pList->currentRow();
    if (row >= 0 && static_cast<std::size_t>(row) < m_lines.size()) {
        const std::string& line = m_lines[static_cast<std::size_t>(row)];
        CStockSelections& s = m_pOwner->Selections();
        // Goes by the control's input kind, not m_nKind: kind 10 shows the list of kind 1 but
        // stores its choice in disclosure.
        switch (m_pOwner->InputKind()) {
        case 1:
            s.company.Set(line);
            break;
        case 8:
            s.kosdaq.Set(line);
            break;
        case 10:
            s.disclosure.Set(line);
            // CStockInputEdit::Store makes the same settings for kind 10; keep the two in step.
            m_pOwner->Paging().lastPagingCommand = ID_STOCK_NEXTLIST;
            s.listKey = "0000";
            break;
        default:
            break;
        }
        m_pOwner->ResetScreen();
        m_pOwner->PostMessage(WM_COMMAND, ID_STOCK_REQUEST, 0);
    }
    QDialog::accept();
}

// --- code select ---

CStockCodeSelectDlg::CStockCodeSelectDlg(CStockCtrl* owner) : QDialog(owner), m_pOwner(owner) {
    setObjectName("3731");
    setWindowTitle(Q(stock_text::kCodeSelectCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 10));
    // Kinds 3 and 9 share the sector heading.
    const int kind = owner->InputKind();
    m_pHeading = new QLabel(Q(kind == 4   ? stock_text::kHeadingPrice
                              : kind == 2 ? stock_text::kHeadingGroup
                                          : stock_text::kHeadingSector),
                            this);
    m_pHeading->setObjectName("3733");
    m_pList = new QListWidget(this);
    m_pList->setObjectName("3732");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pHeading);
    layout->addWidget(m_pList);
    layout->addWidget(OkCancel(this, stock_text::kChoose));
    resize(300, 320);
    // Kind 9 chooses from the code lines of kind 3, and the filter below must be given that kind
    // too.
    const int codeKind = kind == 9 ? 3 : kind;
    for (const std::string& line : owner->Util().CodeLines(codeKind)) {
        // Lines that fail the test are left out of both m_lines and the list, so row numbers still
        // match.
        if (CStockUtil::IsSelectableSector(line, codeKind)) {
            m_lines.push_back(line);
            m_pList->addItem(platform::FromCp949(line));
        }
    }
    if (m_pList->count() > 0) {
        m_pList->setCurrentRow(0);
    }
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    CentreOnOwner(this, owner);
}

// Reads the input kind again when accepting and stores the raw line for it; no selected row means
// no change.
void CStockCodeSelectDlg::accept() {
    const int row = m_pList->currentRow();
    const int kind = m_pOwner->InputKind();
    if (row >= 0 && static_cast<std::size_t>(row) < m_lines.size()) {
        const std::string& line = m_lines[static_cast<std::size_t>(row)];
        CStockSelections& s = m_pOwner->Selections();
        switch (kind) {
        case 4:
            s.price.Set(line);
            break;
        case 2:
            s.group.Set(line);
            break;
        case 3:
            s.sector.Set(line);
            break;
        case 9:
            s.sectorLine = line;
            break;
        default:
            break;
        }
        // Kind 9 needs a time as well, which CStockTimeDlg stores separately, so the sector alone
        // starts no request.
        if (kind != 9) {
            m_pOwner->ResetScreen();
            m_pOwner->PostMessage(WM_COMMAND, ID_STOCK_REQUEST, 0);
        }
    }
    QDialog::accept();
}

// --- time input ---

CStockTimeDlg::CStockTimeDlg(CStockCtrl* owner) : QDialog(owner), m_pOwner(owner) {
    setObjectName("3051");
    setWindowTitle(Q(stock_text::kTimeCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 9));
    auto* label = new QLabel(Q(stock_text::kTimeLabel), this);
    label->setObjectName("3052");
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName("3053");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addWidget(OkCancel(this, stock_text::kOk));
    CentreOnOwner(this, owner);
}

void CStockTimeDlg::accept() {
    const std::string text = platform::ToCp949(m_pEdit->text());
    if (text.empty()) {
        StockMessageBox(this, stock_text::kEmptyTime);
        return;
    }
    // The length is tested first, so IsValidTime only sees texts of exactly four bytes.
    if (text.size() != 4 || !CStockUtil::IsValidTime(text)) {
        StockMessageBox(this, stock_text::kWrongTime, platform::MB_ICONQUESTION | platform::MB_OK);
        m_pEdit->setFocus();
        return;
    }
    // Only the time is stored; this dialog neither resets the screen nor posts a request.
    m_pOwner->Selections().sectorTime = text;
    QDialog::accept();
}
