// stock_multi_select.cpp: the company chooser, its search edit and the multi-company select dialog.
#include "controls/stock/stock_multi_select.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_dialogs.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

QString Q(const char* cp949) {
    return platform::FromCp949(cp949);
}

} // namespace

// The two signals divide the work. textEdited comes only from the user's editing and upper-cases
// the text; textChanged comes from setText as well and runs the search. Since setText does not
// emit textEdited, the upper-casing cannot call itself.
CStockSearchEdit::CStockSearchEdit(CStockCompanyOwner* owner, QWidget* parent)
    : QLineEdit(parent), m_pOwner(owner) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        QString upper;
        for (const QChar c : text) {
            // Only ASCII letters are changed, one character for one, so the text keeps its length
            // and the saved cursor position still fits.
            upper += c.unicode() < 128 ? c.toUpper() : c;
        }
        if (upper != text) {
            // setText puts the cursor at the end, which would disturb typing in the middle of the
            // text.
            const int cursor = cursorPosition();
            setText(upper);
            setCursorPosition(cursor);
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_pOwner->FindCompany(platform::TruncateDbcs(platform::ToCp949(text), 100));
    });
}

void CStockSearchEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const int selected = m_pOwner->SelectedCompany();
        if (selected >= 0) {
            m_pOwner->AddCompany(selected);
            // After a successful add the picker has already emptied the edit. With four companies
            // chosen it returns before doing so, and this clear, whose signals are not blocked,
            // also runs the search for the empty text.
            clear();
        }
        return; // Enter does not reach the dialog
    }
    QLineEdit::keyPressEvent(event);
}

// The caller passes the object names, so each chooser can give the same widgets its own ids. The
// panel is the parent of the widgets and the context of the connections, which end with it; the
// slots use this, so the picker must exist while the panel can still signal.
CStockCompanyPicker::CStockCompanyPicker(CStockCtrl* owner, QWidget* parent, const char* allId,
                                         const char* chosenId, const char* addId, const char* removeId,
                                         const char* editId)
    : m_pParent(parent), m_pPanel(new QWidget(parent)) {
    m_pEdit = new CStockSearchEdit(this, m_pPanel);
    m_pEdit->setObjectName(editId);
    m_pAll = new QListWidget(m_pPanel);
    m_pAll->setObjectName(allId);
    m_pChosen = new QListWidget(m_pPanel);
    m_pChosen->setObjectName(chosenId);
    m_pAdd = new QToolButton(m_pPanel);
    m_pAdd->setObjectName(addId);
    m_pAdd->setIcon(QIcon(owner->Bitmap(1003)));
    m_pAdd->setToolTip(Q(stock_text::kAdd));
    m_pRemove = new QToolButton(m_pPanel);
    m_pRemove->setObjectName(removeId);
    m_pRemove->setIcon(QIcon(owner->Bitmap(1005)));
    m_pRemove->setToolTip(Q(stock_text::kCancel));
    for (QListWidget* list : {m_pAll, m_pChosen}) {
        list->setFont(CStockUtil::MakeFont(StockFace(), 9));
    }
    auto* nameBox = new QGroupBox(Q(stock_text::kCompanyName), m_pPanel);
    (new QVBoxLayout(nameBox))->addWidget(m_pEdit);
    auto* chosenBox = new QGroupBox(Q(stock_text::kChosenCompanies), m_pPanel);
    (new QVBoxLayout(chosenBox))->addWidget(m_pChosen);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(Q(stock_text::kAllCompanies), m_pPanel));
    buttons->addStretch();
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pRemove);
    auto* layout = new QVBoxLayout(m_pPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameBox);
    layout->addLayout(buttons);
    // The stretch factors share the spare height two to one between the full list and the chosen
    // box.
    layout->addWidget(m_pAll, 2);
    layout->addWidget(chosenBox, 1);
    QObject::connect(m_pAdd, &QToolButton::clicked, m_pPanel, [this] {
        // currentRow is -1 when no row is selected. AddCompany tests for four companies before the
        // index, so without this check a full picker would show its message even with nothing
        // selected.
        if (SelectedCompany() >= 0) {
            AddCompany(SelectedCompany());
        }
    });
    QObject::connect(m_pAll, &QListWidget::itemDoubleClicked, m_pPanel, [this] {
        if (SelectedCompany() >= 0) {
            AddCompany(SelectedCompany());
        }
    });
    const auto remove = [this] {
        if (m_pChosen->currentRow() >= 0) {
            RemoveCompany(m_pChosen->currentRow());
        }
    };
    QObject::connect(m_pRemove, &QToolButton::clicked, m_pPanel, remove);
    QObject::connect(m_pChosen, &QListWidget::itemDoubleClicked, m_pPanel, remove);
}

// The name is padded to 17 bytes, not characters: four Hangul syllables take 8 bytes in CP949 and
// get 9 blanks, and a name of 17 bytes or more gets none. snprintf cuts the item at 511 bytes.
std::string CStockCompanyPicker::ItemText(const std::string& line) {
    char item[512];
    std::snprintf(item, sizeof item, "%-17s%s", CStockUtil::GetLineName(line, 1).c_str(),
                  CStockUtil::FormatCodeLine(line, 1, false).c_str());
    return item;
}

// Lines, item texts and list rows are filled in step, so one index serves all three. FindCompany
// and AddCompany rely on this; sorting the list alone would add the wrong company. The lines are
// appended to what is there, so a second call would list each company twice.
void CStockCompanyPicker::LoadAll(CStockUtil& util) {
    for (const std::string& line : util.CodeLines(1)) {
        m_allLines.push_back(line);
        m_allItems.push_back(ItemText(line));
        m_pAll->addItem(platform::FromCp949(m_allItems.back()));
    }
}

// Applies neither the limit of four nor a duplicate check; it only keeps the chosen rows and
// m_chosenLines in step.
void CStockCompanyPicker::AddChosenLine(const std::string& line) {
    m_chosenLines.push_back(line);
    m_pChosen->addItem(platform::FromCp949(ItemText(line)));
}

// Returns the number of chosen companies whether or not one was added, so a caller sees a refusal
// only by comparing counts. A company chosen twice is accepted here and refused by the dialog's
// accept.
int CStockCompanyPicker::AddCompany(int index) {
    if (Count() >= 4) {
        StockMessageBox(m_pParent, stock_text::kFourCompaniesOnly);
        return Count();
    }
    if (index < 0 || static_cast<std::size_t>(index) >= m_allLines.size()) {
        return Count();
    }
    AddChosenLine(m_allLines[static_cast<std::size_t>(index)]);
    // With signals on, the clear would search for the empty text and could move the selection away
    // from the company just added.
    m_pEdit->blockSignals(true);
    m_pEdit->clear();
    m_pEdit->blockSignals(false);
    return Count();
}

int CStockCompanyPicker::RemoveCompany(int index) {
    if (index >= 0 && index < Count()) {
        // takeItem hands the item over to the caller, so it must be deleted here. The line at the
        // same index goes with it.
        delete m_pChosen->takeItem(index);
        m_chosenLines.erase(m_chosenLines.begin() + index);
    }
    return Count();
}

// The search runs over the item texts, which begin with the company name, and the index found is
// also the list row.
void CStockCompanyPicker::FindCompany(const std::string& text) {
    ShowEntryAfter(m_pAll, FirstEntryAfter(m_allItems, text));
}

int CStockCompanyPicker::SelectedCompany() const {
    return m_pAll->currentRow();
}

CStockMultiSelectDlg::CStockMultiSelectDlg(CStockCtrl* owner)
    : QDialog(owner), m_pOwner(owner), m_picker(owner, this, "2011", "2012", "2013", "2014", "2010") {
    setObjectName("2009");
    setWindowTitle(Q(stock_text::kMultiSelectCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 10));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Q(stock_text::kOk), QDialogButtonBox::AcceptRole)->setObjectName("1");
    buttons->addButton(Q(stock_text::kCancel), QDialogButtonBox::RejectRole)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker.Panel());
    layout->addWidget(buttons);
    resize(420, 440);
    // The list must be filled before the typed text is set below, because setting it starts the
    // search at once.
    m_picker.LoadAll(owner->Util());
    m_picker.SearchEdit()->setFocus();
    // Taking the flag clears it, so the typed text is carried over for one opening only. setText
    // does not emit textEdited, so the text is searched as it stands, without upper-casing.
    if (owner->InputBar() != nullptr && owner->InputBar()->Edit()->TakeUseTypedText()) {
        m_picker.SearchEdit()->setText(platform::FromCp949(owner->InputBar()->Edit()->Text()));
    }
    CentreOnOwner(this, owner);
}

// All checks come before the first change. A refusal returns without calling QDialog::accept, so
// the dialog stays open and the owner's selections are untouched.
void CStockMultiSelectDlg::accept() {
    if (m_picker.Count() == 0) {
        StockMessageBox(this, stock_text::kNoCodeChosen);
        return;
    }
    // Slots beyond the chosen count stay empty strings; companyCount tells how many are in use.
    std::array<std::string, 4> companies;
    const std::vector<std::string>& lines = m_picker.ChosenLines();
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i) {
        companies[i] = lines[i];
    }
    // Each pair is compared once, six comparisons for four lines. Whole lines are compared, not
    // only codes.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (lines[i] == lines[j]) {
                StockMessageBox(this, stock_text::kSameCompanyTwice);
                return;
            }
        }
    }
    m_pOwner->DestroyMultiView();
    CStockSelections& s = m_pOwner->Selections();
    s.companies = companies;
    s.companyCount = m_picker.Count();
    s.companiesSet = true;
    QDialog::accept();
}
