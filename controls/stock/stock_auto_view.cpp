// stock_auto_view.cpp: the auto-view settings sheet and its two pages.
#include "controls/stock/stock_auto_view.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_dialogs.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_profile.h"
#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The texts in stock_text and in the code files are CP949 bytes, so they are converted here before
// a widget shows them; ToCp949 is the way back when typed text is compared.
QString Q(const char* cp949) {
    return platform::FromCp949(cp949);
}

// Each page gets its own pair of buttons, but both pairs act on the sheet, so OK on either tab
// saves both pages. The accepted signal runs OnSave instead of accept, which lets the sheet stay
// open when a check fails.
QDialogButtonBox* PageButtons(QWidget* page, CStockAutoViewSheet* sheet) {
    auto* buttons = new QDialogButtonBox(page);
    buttons->addButton(Q(stock_text::kOk), QDialogButtonBox::AcceptRole)->setObjectName("1");
    buttons->addButton(Q(stock_text::kCancel), QDialogButtonBox::RejectRole)->setObjectName("2");
    QObject::connect(buttons, &QDialogButtonBox::accepted, sheet, [sheet] { sheet->OnSave(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, sheet, &QDialog::reject);
    return buttons;
}

// Splits at spaces alone; a run of spaces counts as one break, so "A1  X" gives "A1" and "X".
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        // Trailing spaces leave i equal to start, and this test keeps them from adding an empty
        // token.
        if (i > start) {
            tokens.push_back(text.substr(start, i - start));
        }
    }
    return tokens;
}

} // namespace

CStockCodeCombo::CStockCodeCombo(QWidget* parent, int codeKind) : QComboBox(parent), m_nCodeKind(codeKind) {
    setEditable(true);
    // Without NoInsert, Enter would add the typed text as a new item, and the box's indexes would
    // no longer match Entry::items.
    setInsertPolicy(QComboBox::NoInsert);
}

void CStockCodeCombo::showPopup() {
    // The length is counted in CP949 bytes, where a Hangul syllable takes two, so a single
    // syllable is enough to search while a single Latin letter is not.
    const std::string text = platform::ToCp949(currentText());
    if (text.size() >= 2 && text.size() <= 25) {
        // The items are display lines, whose name is their last token.
        for (int i = 0; i < count(); ++i) {
            const std::vector<std::string> tokens = Tokens(platform::ToCp949(itemText(i)));
            // The comparison is by bytes and respects case. A token shorter than the typed text is
            // compared whole and so does not match.
            if (!tokens.empty() && tokens.back().compare(0, text.size(), text) == 0) {
                setCurrentIndex(i);
                break;
            }
        }
    }
    QComboBox::showPopup();
}

// Fills the five boxes from the owner's code files, then restores the stored choices. The entries,
// labels and ids below are matched by position, so a box that is added or moved must change in all
// three.
CStockAutoCodePage::CStockAutoCodePage(CStockCtrl* owner, QWidget* sheet)
    : QWidget(sheet),
      m_pOwner(owner), m_entries{{{"comp", 1, stock_text::kBadCompanyCode, nullptr, {}, {}},
                                  {"type", 3, stock_text::kBadSectorCode, nullptr, {}, {}},
                                  {"group", 2, stock_text::kBadGroupCode, nullptr, {}, {}},
                                  {"price", 4, stock_text::kBadPriceCode, nullptr, {}, {}},
                                  {"kosdaq", 8, stock_text::kBadKosdaqCode, nullptr, {}, {}}}} {
    setObjectName("3011");
    auto* group = new QGroupBox(Q(stock_text::kAutoViewGroup), this);
    auto* form = new QFormLayout(group);
    const char* labels[] = {stock_text::kLabelCompanyCode, stock_text::kLabelSectorCode,
                            stock_text::kLabelGroupCode, stock_text::kLabelPriceCode,
                            stock_text::kLabelKosdaqCode};
    const char* ids[] = {"3012", "3013", "3014", "3015", "3016"};
    CStockProfile& profile = owner->Profile();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        auto* box = new CStockCodeCombo(group, entry.codeKind);
        box->setObjectName(ids[i]);
        box->setMinimumWidth(300);
        entry.box = box;
        for (const std::string& line : owner->Util().CodeLines(entry.codeKind)) {
            // Kinds other than 3 pass this test unchanged, so it thins out the sector box alone.
            if (!CStockUtil::IsSelectableSector(line, entry.codeKind)) {
                continue;
            }
            const bool display = entry.codeKind == 1 || entry.codeKind == 8;
            // Company and KOSDAQ lines are shortened for display, the others stay whole. The CP949
            // text is kept in items in the same order as in the box, so an index found in one is
            // valid in the other.
            entry.items.push_back(display ? CStockUtil::FormatCodeLine(line, entry.codeKind, true) : line);
            box->addItem(platform::FromCp949(entry.items.back()));
        }
        // Typed text is raised to capitals in every box but the price one. Characters from 128 up,
        // such as Hangul, are left alone.
        if (entry.codeKind != 4) {
            QLineEdit* edit = box->lineEdit();
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                QString upper;
                for (const QChar c : text) {
                    upper += c.unicode() < 128 ? c.toUpper() : c;
                }
                if (upper != text) {
                    const int cursor = edit->cursorPosition();
                    // textEdited is sent for the user's edits and not for setText, so this does
                    // not call the handler again. setText moves the cursor to the end, hence the
                    // position saved before it and put back after it.
                    edit->setText(upper);
                    edit->setCursorPosition(cursor);
                }
            });
        }
        // The stored value selects the first item that begins with it, or stands as it is.
        const std::string value = profile.GetProfileString("Code", entry.key);
        // Qt makes the first item current when a box gets its first item. Without this reset, a
        // box with no stored value would show that item and OK would save it.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        if (!value.empty()) {
            int found = -1;
            for (std::size_t j = 0; j < entry.items.size() && found < 0; ++j) {
                // Case is ignored, and substr stops at the end of a short item. A stored "A12"
                // selects the first item that begins with "A12" or "a12"; an item "A1" is compared
                // whole and fails.
                if (platform::EqualsNoCase(std::string_view(entry.items[j]).substr(0, value.size()), value)) {
                    found = static_cast<int>(j);
                }
            }
            if (found >= 0) {
                box->setCurrentIndex(found);
            } else {
                // A value that is no longer in the list stays visible as text, and CheckCodes
                // judges it like typed input.
                box->setEditText(platform::FromCp949(value));
            }
        }
        form->addRow(Q(labels[i]), box);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

QComboBox* CStockAutoCodePage::Box(const std::string& key) const {
    for (const Entry& entry : m_entries) {
        if (key == entry.key) {
            return entry.box;
        }
    }
    return nullptr;
}

// Looks up each box's text among its items and keeps the whole matching item, not the typed text,
// as the value to write. An empty box is valid and leaves an empty value.
bool CStockAutoCodePage::CheckCodes() {
    std::vector<const char*> invalid;
    for (Entry& entry : m_entries) {
        const std::string text = platform::ToCp949(entry.box->currentText());
        // Clearing first keeps a value from an earlier press of OK from hiding a text that no
        // longer matches.
        entry.value.clear();
        if (text.empty()) {
            continue;
        }
        // Digits are tried with the letter A in front first, in the company and KOSDAQ boxes.
        const bool prefixed = (entry.codeKind == 1 || entry.codeKind == 8) && CStockUtil::IsDigits(text);
        // Both forms are tried on one item before the next is looked at, so the list order decides
        // which item wins. In the company box, "12345" matches an item with the token "A12345" or
        // the token "12345".
        for (const std::string& item : entry.items) {
            if ((prefixed && CStockUtil::MatchToken(item, "A" + text, entry.codeKind)) ||
                CStockUtil::MatchToken(item, text, entry.codeKind)) {
                entry.value = item;
                break;
            }
        }
        if (entry.value.empty()) {
            invalid.push_back(entry.invalid);
        }
    }
    // The messages wait until all boxes have been checked, so one press of OK reports each wrong
    // box, in box order.
    for (const char* message : invalid) {
        StockMessageBox(this, message);
    }
    return invalid.empty();
}

// Writes what the last CheckCodes left in the entries. Before any check those values are empty, so
// calling this first would write five empty codes.
void CStockAutoCodePage::WriteCodes() {
    for (const char* key : {"comp", "type", "group", "price", "kosdaq"}) {
        for (const Entry& entry : m_entries) {
            if (std::string(key) == entry.key) {
                m_pOwner->Profile().WriteProfileString("Code", key, entry.value);
            }
        }
    }
}

CStockAutoMultiPage::CStockAutoMultiPage(CStockCtrl* owner, QWidget* sheet)
    : QWidget(sheet), m_pOwner(owner), m_picker(owner, this, "3023", "3024", "3025", "3026", "3022") {
    setObjectName("3021");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker.Panel());
    CStockProfile& profile = owner->Profile();
    const std::string count = profile.GetProfileString("Code", "mccode");
    if (!count.empty()) {
        // The stored count is capped at four and a count of zero or less reads nothing. A stored
        // "6" reads mccode0 to mccode3, stopping early at the first empty line.
        const int n = std::min(std::atoi(count.c_str()), 4);
        for (int i = 0; i < n; ++i) {
            const std::string line = profile.GetProfileString("Code", "mccode" + std::to_string(i));
            if (line.empty()) {
                break;
            }
            m_picker.AddChosenLine(line);
        }
    }
    m_picker.LoadAll(owner->Util());
}

// Compares each pair of chosen lines once, as exact text; three lines give the pairs 0-1, 0-2 and
// 1-2. The first equal pair is reported and ends the check.
bool CStockAutoMultiPage::CheckCompanies() {
    const std::vector<std::string>& lines = m_picker.ChosenLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[i] == lines[j]) {
                StockMessageBox(this, stock_text::kSameCompanyTwice);
                return false;
            }
        }
    }
    return true;
}

void CStockAutoMultiPage::WriteCompanies() {
    CStockProfile& profile = m_pOwner->Profile();
    const std::vector<std::string>& lines = m_picker.ChosenLines();
    // The count bounds what is read back. Going from three companies to one writes "1" and
    // mccode0; mccode1 and mccode2 are not touched here, and the readers stop before them.
    profile.WriteProfileString("Code", "mccode", std::to_string(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        profile.WriteProfileString("Code", "mccode" + std::to_string(i), lines[i]);
    }
}

CStockAutoViewSheet::CStockAutoViewSheet(CStockCtrl* owner) : QDialog(owner), m_pOwner(owner) {
    setObjectName("3002");
    setWindowTitle(Q(stock_text::kAutoViewCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 9));
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName("3003");
    m_pTabs->tabBar()->setFont(CStockUtil::MakeFont(StockFace(), 10));
    m_pCodePage = new CStockAutoCodePage(owner, this);
    m_pMultiPage = new CStockAutoMultiPage(owner, this);
    for (QWidget* page : {static_cast<QWidget*>(m_pCodePage), static_cast<QWidget*>(m_pMultiPage)}) {
        // The cast relies on both page constructors having set a QVBoxLayout as their layout; a
        // page with another layout type would break it.
        static_cast<QVBoxLayout*>(page->layout())->addWidget(PageButtons(page, this));
    }
    // The bitmap holds the two tab icons side by side, each 16 by 15 pixels, at x 0 and x 16.
    const QPixmap images = owner->Bitmap(1010);
    m_pTabs->addTab(m_pCodePage, QIcon(images.copy(0, 0, 16, 15)), Q(stock_text::kAutoViewCaption));
    m_pTabs->addTab(m_pMultiPage, QIcon(images.copy(16, 0, 16, 15)), Q(stock_text::kAutoViewMultiTab));
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Turning to the companies page puts the cursor in its search field, ready for typing.
        if (index != 0) {
            m_pMultiPage->Picker().SearchEdit()->setFocus();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    resize(520, 520);
    CentreOnOwner(this, owner);
}

void CStockAutoViewSheet::OnSave() {
    // Both pages are checked before anything is written.
    if (!m_pCodePage->CheckCodes() || !m_pMultiPage->CheckCompanies()) {
        // The sheet stays open with its input. The company check does not run while a code is
        // wrong, so its message can first appear at a later press of OK.
        return;
    }
    // WriteCodes depends on the values that CheckCodes has just prepared, so it must not move
    // above the check.
    m_pCodePage->WriteCodes();
    m_pMultiPage->WriteCompanies();
    StockMessageBox(this, stock_text::kAutoViewSaved);
    accept();
}
