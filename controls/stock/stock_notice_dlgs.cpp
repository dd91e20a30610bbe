// stock_notice_dlgs.cpp: the wait and notice windows and their key subclasses.
#include "controls/stock/stock_notice_dlgs.h"

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Qt reports the main key as Key_Return and the keypad key as Key_Enter.
bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The position is in screen coordinates because the window is a top-level one. Its current size is
// used, so callers resize first: the wait window of 220 by 48 is moved 110 left and 24 up from the
// parent's centre. Without a parent it is not moved.
void CentreOn(QWidget* window, QWidget* parent) {
    if (parent != nullptr) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        window->move(centre - QPoint(window->width() / 2, window->height() / 2));
    }
}

} // namespace

CStockWaitDlg::CStockWaitDlg(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName("3041");
    setFont(CStockUtil::MakeFont(StockFace(), 9));
    // The window has no frame, so this line is its visible edge.
    setStyleSheet("QDialog { border: 1px solid black; }");
    m_pText = new QLabel(platform::FromCp949(stock_text::kWaitText), this);
    m_pText->setObjectName("3042");
    m_pText->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    resize(220, 48);
    CentreOn(this, parent);
}

void CStockWaitDlg::SetText(const std::string& text) {
    if (!text.empty()) {
        m_pText->setText(platform::FromCp949(text));
    }
}

std::string CStockWaitDlg::Text() const {
    return platform::ToCp949(m_pText->text());
}

CStockKeyButton::CStockKeyButton(const QString& text, CStockNoticeBase* owner, int mode)
    : QPushButton(text, owner), m_pOwner(owner), m_nMode(mode) {}

// Enter is consumed in every mode and other modes than 1 and 2 merely ignore it. If it were passed
// on, it could reach the dialog's own key handler, which sends OK as well. Space still goes to Qt
// and arrives as a click.
void CStockKeyButton::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        if (m_nMode == 1 || m_nMode == 2) {
            m_pOwner->OnOK();
        }
        return;
    }
    QPushButton::keyPressEvent(event);
}

CStockKeyEdit::CStockKeyEdit(CStockNoticeBase* owner, int mode)
    : QPlainTextEdit(owner), m_pOwner(owner), m_nMode(mode) {}

// Only mode 1 makes Enter an OK here; in another mode the key is swallowed.
void CStockKeyEdit::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        if (m_nMode == 1) {
            m_pOwner->OnOK();
        }
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

CStockKeyStatic::CStockKeyStatic(CStockNoticeBase* owner, int mode)
    : QLabel(owner), m_pOwner(owner), m_nMode(mode) {
    // A QLabel takes no focus by default, and without focus the key handler below would get no
    // keys.
    setFocusPolicy(Qt::StrongFocus);
}

void CStockKeyStatic::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        // The label answers to mode 2, where the edit answers to mode 1.
        if (m_nMode == 2) {
            m_pOwner->OnOK();
        }
        return;
    }
    QLabel::keyPressEvent(event);
}

// The command id is what tells the parent which of the notices was confirmed. m_pOk stays null
// until the derived constructor creates the button.
CStockNoticeBase::CStockNoticeBase(CStockCtrl* parent, UINT okCommand)
    : QDialog(parent, Qt::Dialog), m_pParent(parent), m_nOkCommand(okCommand) {
    setWindowTitle(platform::FromCp949(stock_text::kNoticeCaption));
    setFont(CStockUtil::MakeFont(StockFace(), 9));
    setModal(false);
}

// Only reports to the control. The window neither hides nor closes itself here, so that is up to
// whoever handles the command.
void CStockNoticeBase::OnOK() {
    if (m_pParent != nullptr) {
        m_pParent->SendMessage(WM_COMMAND, m_nOkCommand, 0);
    }
}

// QDialog would answer Escape by rejecting, which hides the window without telling the parent.
// Sending OK instead lets the control learn of either key.
void CStockNoticeBase::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event) || event->key() == Qt::Key_Escape) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

CStockNoticeDlg::CStockNoticeDlg(CStockCtrl* parent) : CStockNoticeBase(parent, ID_STOCK_NOTICEOK) {
    setObjectName("3043");
    m_pEdit = new CStockKeyEdit(this, 1);
    m_pEdit->setObjectName("3044");
    m_pEdit->setReadOnly(true);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pOk = new CStockKeyButton(platform::FromCp949(stock_text::kNoticeOk), this, 1);
    m_pOk->setObjectName("1");
    m_pOk->setDefault(true);
    // The mouse and Space come through this signal, Enter through the key handlers; all end in
    // OnOK.
    connect(m_pOk, &QPushButton::clicked, this, &CStockNoticeDlg::OnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit);
    layout->addWidget(m_pOk, 0, Qt::AlignHCenter);
    resize(500, 330);
    // Must follow the resize, since the centring uses the window's size.
    CentreOn(this, parent);
    // With the focus on the button, Enter confirms the notice straight away.
    m_pOk->setFocus();
}

// Adds no line break of its own, so notices run together unless the text brings one. Being
// read-only stops the user's typing, not this insertion.
void CStockNoticeDlg::AppendText(const std::string& text) {
    // textCursor returns a copy. The insertion goes to the end wherever the user has clicked, and
    // setTextCursor then drops any selection and lets the view scroll to the new text.
    QTextCursor cursor = m_pEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(platform::FromCp949(text).replace("\r\n", "\n"));
    m_pEdit->setTextCursor(cursor);
    m_pEdit->ensureCursorVisible();
}

// Reverses the conversion of AppendText: "a\r\nb" is held with one line break and comes back
// unchanged. A lone "\n" also comes back as "\r\n".
std::string CStockNoticeDlg::Text() const {
    return platform::ToCp949(m_pEdit->toPlainText().replace("\n", "\r\n"));
}

// Disabled widgets receive neither keys nor clicks, so the text and the button can no longer send
// OK.
void CStockNoticeDlg::ReleaseKeys() {
    m_pEdit->setEnabled(false);
    m_pOk->setEnabled(false);
}

// Both children get mode 2, the one that the label and the button each take as OK.
CStockShortNoticeDlg::CStockShortNoticeDlg(CStockCtrl* parent)
    : CStockNoticeBase(parent, ID_STOCK_SHORTNOTICEOK) {
    setObjectName("3045");
    m_pStatic = new CStockKeyStatic(this, 2);
    m_pStatic->setObjectName("3046");
    m_pStatic->setAlignment(Qt::AlignCenter);
    m_pStatic->setMinimumWidth(460);
    m_pOk = new CStockKeyButton(platform::FromCp949(stock_text::kNoticeOk), this, 2);
    m_pOk->setObjectName("1");
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &CStockShortNoticeDlg::OnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStatic);
    layout->addWidget(m_pOk, 0, Qt::AlignHCenter);
    resize(480, 100);
    CentreOn(this, parent);
    m_pOk->setFocus();
}

// Replaces the previous notice, where the long window appends.
void CStockShortNoticeDlg::SetText(const std::string& text) {
    m_pStatic->setText(platform::FromCp949(text));
}

std::string CStockShortNoticeDlg::Text() const {
    return platform::ToCp949(m_pStatic->text());
}

void CStockShortNoticeDlg::ReleaseKeys() {
    m_pStatic->setEnabled(false);
    m_pOk->setEnabled(false);
}
