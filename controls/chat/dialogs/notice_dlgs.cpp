// notice_dlgs.cpp: the notices, laid out in dialog units of the 9-point "굴림체".
#include "controls/chat/dialogs/notice_dlgs.h"

#include "controls/chat/chat_resources.h"
#include "controls/chat/dialogs/dialog_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace chat_dlg_text;

namespace {

// Shows texts from the host in six dialogs that differ mainly in size and text widget. Text comes
// in as CP949, is converted for Qt and is converted back by Text(). Five of them have an OK button
// that starts with the focus and leads to OnOK, which sends the dialog's close command; the popup
// has no button and sends it from its close box. Sending stays the last statement in these
// methods, because the control answers the command by destroying the dialog.
constexpr int kOkId = 1;
constexpr int kBackgroundBitmap = 1024;

// The caller connects the click and passes x so that the 50-unit button is centred: a width of 312
// gives (312 - 50) / 2 = 131, and 333 gives 141.
QPushButton* OkButton(QWidget* dialog, const DialogUnits& du, const char* text, int x, int y) {
    QPushButton* ok = listwnd::AddButton(dialog, du, kOkId, text, x, y, 50, 14);
    ok->setAutoDefault(false);
    return ok;
}

// A template without close box keeps its caption bar.
void WithoutCloseBox(QWidget& dialog) {
    // CustomizeWindowHint turns off Qt's default decorations, so only the title named here
    // remains. Changing the flags hides a visible window, so this belongs in construction, before
    // the dialog is shown.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace

CChatBitmapEdit::CChatBitmapEdit(CKeyDialog& owner, QWidget* parent) : QTextEdit(parent), owner_(owner) {
    setReadOnly(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Neither the viewport's own fill nor an opaque base colour may cover the picture that
    // paintEvent draws beneath the text.
    viewport()->setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void CChatBitmapEdit::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before the base class opens its own on the same
        // viewport; Qt allows one active painter per device.
        QPainter painter(viewport());
        const QPixmap picture = ChatBitmap(kBackgroundBitmap);
        // Without the bitmap a white ground keeps the black text readable.
        if (picture.isNull()) {
            painter.fillRect(viewport()->rect(), Qt::white);
        } else {
            painter.drawPixmap(viewport()->rect(), picture);
        }
    }
    QTextEdit::paintEvent(event);
}

// With the focus in the text, Enter on either part of the keyboard and Escape still reach the
// dialog. The start notice routes OnCloseDialog to OnOK, so both keys send the same close command;
// other keys, such as those for scrolling, go to the text field.
void CChatBitmapEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        owner_.OnOK();
        return;
    case Qt::Key_Escape:
        owner_.OnCloseDialog();
        return;
    default:
        QTextEdit::keyPressEvent(event);
    }
}

// 2401.

CChatStartNoticeDlg::CChatStartNoticeDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, nullptr, 312, 209) {
    text_ = new CChatBitmapEdit(*this, this);
    text_->setObjectName(QStringLiteral("2409"));
    text_->setGeometry(Units().Rect(4, 4, 304, 179));
    text_->setFont(listwnd::DialogFont(true, 9));
    QPushButton* ok = OkButton(this, Units(), kOk, 131, 188);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    ok->setFocus();
}

void CChatStartNoticeDlg::SetText(const std::string& text) {
    // Set as plain text, so markup characters in a notice appear as they are instead of being
    // interpreted.
    text_->setPlainText(platform::FromCp949(text));
}

std::string CChatStartNoticeDlg::Text() const {
    return platform::ToCp949(text_->toPlainText());
}

void CChatStartNoticeDlg::OnOK() {
    SendCommand(kCloseCommand);
}

// 2405.

CChatLongNoticeDlg::CChatLongNoticeDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, kNoticeCaption, 333, 207) {
    WithoutCloseBox(*this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("2411"));
    text_->setReadOnly(true);
    // A permanent scroll bar keeps the line width constant, so the wrapping does not shift when
    // appended text outgrows the field.
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setGeometry(Units().Rect(4, 4, 326, 179));
    QPushButton* ok = OkButton(this, Units(), kOkSpaced, 141, 188);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyEdit(*this, kTemplate, false, *text_);
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    ok->setFocus();
}

// Moves the cursor to the end first, because insertPlainText writes at the cursor and would
// replace text the member has selected. No line break is added: "A" followed by "B" shows "AB", so
// the texts must bring their own.
void CChatLongNoticeDlg::AppendText(const std::string& text) {
    QTextCursor end = text_->textCursor();
    end.movePosition(QTextCursor::End);
    text_->setTextCursor(end);
    text_->insertPlainText(platform::FromCp949(text));
}

std::string CChatLongNoticeDlg::Text() const {
    return platform::ToCp949(text_->toPlainText());
}

void CChatLongNoticeDlg::OnOK() {
    SendCommand(kCloseCommand);
}

// 2406.

CChatShortNoticeDlg::CChatShortNoticeDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, kNoticeCaption, 315, 61) {
    WithoutCloseBox(*this);
    text_ = listwnd::AddStatic(this, Units(), 2410, "", 5, 8, 305, 30);
    text_->setAlignment(Qt::AlignCenter);
    // Lets a long notice break within the 305 units of the label instead of running out of it.
    text_->setWordWrap(true);
    QPushButton* ok = OkButton(this, Units(), kOkSpaced, 132, 42);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyStatic(*this, kTemplate, *text_);
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    ok->setFocus();
}

void CChatShortNoticeDlg::SetText(const std::string& text) {
    text_->setText(platform::FromCp949(text));
}

std::string CChatShortNoticeDlg::Text() const {
    return platform::ToCp949(text_->text());
}

void CChatShortNoticeDlg::OnOK() {
    SendCommand(kCloseCommand);
}

// 2422.

CChatNoticeDlg::CChatNoticeDlg(CChatCtrl& owner) : CChatDialog(owner, kTemplate, kNoticeCaption, 334, 115) {
    text_ = listwnd::AddStatic(this, Units(), 2423, "", 6, 6, 322, 84);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setWordWrap(true);
    // A label takes no focus by default; this lets the member reach the text by click or Tab.
    text_->setFocusPolicy(Qt::StrongFocus);
    QPushButton* ok = OkButton(this, Units(), kOkSpaced, 142, 96);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyStatic(*this, kTemplate, *text_);
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    ok->setFocus();
}

void CChatNoticeDlg::SetText(const std::string& text) {
    text_->setText(platform::FromCp949(text));
}

std::string CChatNoticeDlg::Text() const {
    return platform::ToCp949(text_->text());
}

void CChatNoticeDlg::OnOK() {
    SendCommand(kCloseCommand);
}

// 2420.

CChatSurveyNoticeDlg::CChatSurveyNoticeDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, kSurveyCaption, 278, 55) {
    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("2421"));
    text_->setReadOnly(true);
    text_->setGeometry(Units().Rect(6, 5, 265, 29));
    QPushButton* ok = OkButton(this, Units(), kOk, 114, 37);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyEdit(*this, kTemplate, false, *text_);
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    ok->setFocus();
}

// setAlignment affects only the paragraphs touched by the selection, so the whole text is selected
// before centring. Moving the cursor to the start then drops the selection, which would otherwise
// stay highlighted. Each new text needs the same steps.
void CChatSurveyNoticeDlg::SetText(const std::string& text) {
    text_->setPlainText(platform::FromCp949(text));
    text_->selectAll();
    text_->setAlignment(Qt::AlignCenter);
    text_->moveCursor(QTextCursor::Start);
}

std::string CChatSurveyNoticeDlg::Text() const {
    return platform::ToCp949(text_->toPlainText());
}

void CChatSurveyNoticeDlg::OnOK() {
    SendCommand(kCloseCommand);
}

// 2424.

CChatTextPopupDlg::CChatTextPopupDlg(CChatCtrl& owner)
    : CChatDialog(owner, kTemplate, kNoticeCaption, 180, 95) {
    // Lifts the limits on the window's size, as the popup is resized after construction;
    // QWIDGETSIZE_MAX is Qt's value for no maximum.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("2425"));
    text_->setReadOnly(true);
    // The margin is 10 pixels on each side, not dialog units: a window of 300 by 200 leaves 280 by
    // 180 for the text. resizeEvent must use the same margins.
    text_->setGeometry(rect().adjusted(10, 10, -10, -10));
}

void CChatTextPopupDlg::ReplaceText(const std::string& text) {
    text_->setPlainText(platform::FromCp949(text));
    text_->moveCursor(QTextCursor::Start);
    // Puts the view back at the first line, however far the previous text had been scrolled.
    text_->verticalScrollBar()->setValue(0);
}

std::string CChatTextPopupDlg::Text() const {
    return platform::ToCp949(text_->toPlainText());
}

// Measured in pixels with the dialog's own font, not that of text_. The 10-pixel margins around
// the text are not included.
QSize CChatTextPopupDlg::CharacterSize() const {
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth(), metrics.height()};
}

void CChatTextPopupDlg::OnCloseBox() {
    SendCommand(kCloseCommand);
}

// No layout manages text_, so it keeps its old size unless it is fitted here whenever the window
// changes.
void CChatTextPopupDlg::resizeEvent(QResizeEvent* event) {
    CChatDialog::resizeEvent(event);
    text_->setGeometry(rect().adjusted(10, 10, -10, -10));
}
