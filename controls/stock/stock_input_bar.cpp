// stock_input_bar.cpp: the input bar's painting, layout and the Enter key of its edit.
#include "controls/stock/stock_input_bar.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_input_check.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

// Runs the control's input line: a prompt, a search button for some input kinds, and an edit whose
// Enter key does the work. Enter has CheckStockInput judge the text for the current kind, and the
// result decides whether to page on, show a message, offer the code search or store the value. A
// stored value goes into the control's selections before the screen is reset and a request posted.
// Kind 9 may take two Enters, with the control's time step remembering that the sector is already
// in. A yes to the search question leaves a one-time mark for the search dialog.
CStockInputEdit::CStockInputEdit(CStockCtrl* owner, CStockInputBar* bar)
    : QLineEdit(bar), m_pOwner(owner), m_pBar(bar) {
    setObjectName("505");
    setFont(CStockUtil::MakeFont(StockFace(), 10));
    // The limit counts CP949 bytes, not characters: a longer text is cut at a character boundary.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string bytes = platform::ToCp949(text);
        if (bytes.size() > static_cast<std::size_t>(kMaxBytes)) {
            const int cursor = cursorPosition();
            setText(platform::FromCp949(platform::TruncateDbcs(bytes, kMaxBytes)));
            setCursorPosition(std::min(cursor, static_cast<int>(this->text().size())));
        }
    });
}

// Cuts again because the handler in the constructor runs on typing only; callers can rely on at
// most kMaxBytes bytes.
std::string CStockInputEdit::Text() const {
    return platform::TruncateDbcs(platform::ToCp949(text()), kMaxBytes);
}

// setText does not emit textEdited, so the limit has to be applied here.
void CStockInputEdit::SetText(const std::string& text) {
    setText(platform::FromCp949(platform::TruncateDbcs(text, kMaxBytes)));
}

void CStockInputEdit::ClearText() {
    clear();
}

bool CStockInputEdit::TakeUseTypedText() {
    return std::exchange(m_bUseTyped, false);
}

// Enter from the main keys or the keypad ends here; QLineEdit does not see it and so does not emit
// returnPressed.
void CStockInputEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnEnter();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CStockInputEdit::Ask(const char* question) {
    const int answer = StockMessageBox(this, question, platform::MB_ICONQUESTION | platform::MB_YESNO);
    if (answer == platform::IDYES) {
        // Set before the command goes out, because the search dialog takes the mark while it is
        // being built. The typed text must also still be in the edit then.
        m_bUseTyped = true;
        m_pOwner->SendMessage(WM_COMMAND, ID_STOCK_CODESEARCH, 0);
    } else {
        setFocus();
    }
}

void CStockInputEdit::OnEnter() {
    const int kind = m_pOwner->InputKind();
    static const std::vector<std::string> none;
    // Kinds 6 and 7 ask for a time and a month rather than a code, so they are checked against an
    // empty list.
    const std::vector<std::string>& lines = kind == 6 || kind == 7 ? none : m_pOwner->Util().CodeLines(kind);
    const StockInputResult result =
        CheckStockInput(kind, m_pOwner->TimeStep(), Text(), lines, m_pOwner->Paging().endOfData);
    switch (result.kind) {
    case StockInputResult::Nothing:
        return;
    case StockInputResult::NextPage:
        if (kind == 10) {
            m_pOwner->Paging().lastPagingCommand = ID_STOCK_NEXTLIST;
        }
        // Unlike a completed input, the next page neither stores a selection nor resets the
        // screen.
        m_pOwner->PostMessage(WM_COMMAND, ID_STOCK_REQUEST, 0);
        return;
    case StockInputResult::Message:
        // The text stays in the edit, so the member can correct it.
        StockMessageBox(this, result.message, result.type);
        setFocus();
        return;
    case StockInputResult::WrongCode:
        Ask(stock_text::kWrongCodeAsk);
        return;
    case StockInputResult::SameCode:
        Ask(stock_text::kSameCodeAsk);
        return;
    case StockInputResult::AskTime:
        // First half of kind 9: the sector is kept and time step 9 makes the next Enter count as
        // the time. Nothing is requested yet.
        m_pOwner->Selections().sectorLine = result.line;
        m_pOwner->SetTimeStep(9);
        // The prompt is worked out while painting, so a changed time step shows only after a
        // repaint.
        m_pBar->update();
        ClearText();
        return;
    case StockInputResult::Complete:
        // The selection has to be stored before the request goes out.
        Store(result);
        ClearText();
        m_pOwner->ResetScreen();
        m_pOwner->PostMessage(WM_COMMAND, ID_STOCK_REQUEST, 0);
        return;
    }
}

void CStockInputEdit::Store(const StockInputResult& result) {
    CStockSelections& s = m_pOwner->Selections();
    switch (m_pOwner->InputKind()) {
    case 1:
        s.company.Set(result.line);
        break;
    case 2:
        s.group.Set(result.line);
        break;
    case 3:
        s.sector.Set(result.line);
        break;
    case 4:
        s.price.Set(result.line);
        break;
    case 8:
        s.kosdaq.Set(result.line);
        break;
    case 5:
        // The multi view goes before the companies are replaced.
        m_pOwner->DestroyMultiView();
        // Emptied first, so that two companies entered after four leave nothing old in the last
        // two slots.
        s.companies = {};
        for (std::size_t i = 0; i < result.companies.size() && i < 4; ++i) {
            s.companies[i] = result.companies[i];
        }
        // Capped at 4 like the loop above, so the count never exceeds the slots filled.
        s.companyCount = static_cast<int>(std::min<std::size_t>(result.companies.size(), 4));
        s.companiesSet = true;
        break;
    case 6:
        s.time.Set(result.text);
        break;
    case 7:
        s.month.Set(result.text);
        break;
    case 9:
        // An empty line means the sector came with an earlier Enter and is already stored, so it
        // must not be overwritten.
        if (!result.line.empty()) {
            s.sectorLine = result.line;
        }
        s.sectorTime = result.text;
        s.sectorTimeSet = true;
        // Back to step 0, so that the next input asks for sector and time together again.
        m_pOwner->SetTimeStep(0);
        m_pBar->update();
        break;
    case 10:
        s.disclosure.Set(result.line);
        m_pOwner->Paging().lastPagingCommand = ID_STOCK_NEXTLIST;
        s.listKey = "0000";
        break;
    default:
        break;
    }
}

CStockInputBar::CStockInputBar(CStockCtrl* owner) : QFrame(owner), m_pOwner(owner) {
    setObjectName(QString::number(CStockCtrl::kInputBarId));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pEdit = new CStockInputEdit(owner, this);
    const int kind = owner->InputKind();
    // Kinds 6 and 7 get no button, as they have no code list to search.
    if ((kind >= 1 && kind <= 5) || (kind >= 8 && kind <= 10)) {
        m_pButton = new QToolButton(this);
        m_pButton->setObjectName("508");
        m_pButton->setIcon(QIcon(owner->Bitmap(1008)));
        m_pButton->setGeometry(3, 4, 17, 18);
        connect(m_pButton, &QToolButton::clicked, this, [this] {
            // Clicks are ignored while the control is busy.
            if (!m_pOwner->Busy()) {
                m_pOwner->PostMessage(WM_COMMAND, ID_STOCK_CODESEARCH, 0);
            }
        });
    }
}

std::string CStockInputBar::Prompt() const {
    switch (m_pOwner->InputKind()) {
    case 1:
    case 5:
    case 8:
    case 10:
        return stock_text::kPromptCompany;
    case 2:
        return stock_text::kPromptGroup;
    case 3:
        return stock_text::kPromptSector;
    case 4:
        return stock_text::kPromptPrice;
    case 6:
        return stock_text::kPromptTime;
    case 7:
        return stock_text::kPromptMonth;
    case 9:
        return m_pOwner->TimeStep() == 9 ? stock_text::kPromptTimeOnly : stock_text::kPromptSectorTime;
    default:
        return {};
    }
}

void CStockInputBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(CStockUtil::MakeFont(StockFace(), 10));
    // The button ends at 3 + 17 = 20, so a prompt starting at 25 clears it by 5 pixels.
    const int left = HasButton() ? 25 : 3;
    painter.drawText(rect().adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     platform::FromCp949(Prompt()));
    // Called last, so the frame is drawn over the filled background.
    QFrame::paintEvent(event);
}

void CStockInputBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The edit starts at a fixed place for each kind and takes the rest of the width less 2
    // pixels: a bar 400 wide gives kind 9 an edit of 400 - 266 - 2 = 132.
    const int x = m_pOwner->InputKind() == 9 ? 266 : HasButton() ? 216 : 200;
    m_pEdit->setGeometry(x, 2, width() - x - 2, height() - 4);
}
