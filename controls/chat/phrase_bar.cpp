// phrase_bar.cpp: the quick-phrase bar, its hover buttons and its hint.
#include "controls/chat/phrase_bar.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_texts.h"
#include "controls/chat/chat_widgets.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/dialogs/list_texts.h"
#include "controls/chat/input_line.h"
#include "controls/chat/output_view.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFirstPhrase = 2312;
constexpr int kPaneButton = 2322;
constexpr int kRegisterButton = 2323;
constexpr int kScrollButton = 2324;
constexpr unsigned kSettingsCommand = 33345;
constexpr int kPhraseSettings = 3;

QFont HintFont(int points) {
    return CChatSession::CreateChatFont(chat_text::kGulimChe, points, 0);
}

} // namespace

// The hint.

CChatHintTip::CChatHintTip(CChatCtrl& control, int id, std::string text)
    : QWidget(&control), text_(std::move(text)) {
    setObjectName(QString::number(id));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(HintFont(9));
}

std::pair<int, int> CChatHintTip::Measure() {
    const QFontMetrics metrics(HintFont(10));
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

void CChatHintTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 223));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, platform::FromCp949(text_));
}

// The buttons.

CHoverButton::CHoverButton(CChatPhraseBar& bar, const QString& text) : QPushButton(text, &bar), bar_(bar) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    installEventFilter(&bar);
}

void CHoverButton::mouseMoveEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        bar_.HideHint();
        releaseMouse();
    }
    QPushButton::mouseMoveEvent(event);
}

CHoverBitmapButton::CHoverBitmapButton(CChatPhraseBar& bar, int upBitmap, int downBitmap)
    : CHoverButton(bar, QString()), up_(upBitmap), down_(downBitmap) {}

void CHoverBitmapButton::SetBitmap(int upBitmap) {
    up_ = upBitmap;
    update();
}

void CHoverBitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap picture = ChatBitmap(isDown() && down_ ? down_ : up_);
    if (picture.isNull()) {
        painter.fillRect(rect(), palette().button());
        return;
    }
    painter.drawPixmap(rect(), picture);
}

// The bar.

CChatPhraseBar::CChatPhraseBar(CChatCtrl& control) : QWidget(&control), control_(control) {
    setObjectName(QString::number(kTemplate));
    const QFont font = listwnd::DialogFont(true, 9);
    setFont(font);
    const DialogUnits du(font);
    setMouseTracking(true);
    for (int i = 0; i < 10; ++i) {
        auto* button = new CHoverButton(*this, QStringLiteral("Alt+%1").arg((i + 1) % 10));
        button->setObjectName(QString::number(kFirstPhrase + i));
        button->setGeometry(du.Rect(1 + 33 * i, 0, 31, 16));
        connect(button, &QPushButton::clicked, this, [this, i] { OnPhrase(i); });
        phrases_[static_cast<std::size_t>(i)] = button;
    }
    const auto bitmapButton = [this, &du](int id, int x, int up, int down) {
        auto* button = new CHoverBitmapButton(*this, up, down);
        button->setObjectName(QString::number(id));
        button->setGeometry(du.Rect(x, 0, 22, 16));
        return button;
    };
    register_ = bitmapButton(kRegisterButton, 331, 1019, 1020);
    scroll_ = bitmapButton(kScrollButton, 353, 1021, 0);
    pane_ = bitmapButton(kPaneButton, 376, 1006, 0);
    connect(register_, &QPushButton::clicked, this, [this] { OnRegister(); });
    connect(scroll_, &QPushButton::clicked, this, [this] { ToggleScrollLock(); });
    connect(pane_, &QPushButton::clicked, this, [this] { OnPane(); });
    UpdatePaneButton();
    resize(du.Rect(0, 0, 665, 17).size());
}

CChatPhraseBar::~CChatPhraseBar() {
    DestroyButtons();
}

int CChatPhraseBar::BarHeight() const {
    return DialogUnits(font()).Rect(0, 0, 665, 17).height();
}

QPushButton* CChatPhraseBar::Button(int id) const {
    if (id >= kFirstPhrase && id < kFirstPhrase + 10) {
        return phrases_[static_cast<std::size_t>(id - kFirstPhrase)];
    }
    return id == kPaneButton       ? pane_
           : id == kRegisterButton ? register_
           : id == kScrollButton   ? scroll_
                                   : nullptr;
}

void CChatPhraseBar::UpdateScrollButton() {
    const CChatOutputView* view = control_.OutputView();
    if (scroll_) {
        scroll_->SetBitmap(view && view->IsScrollLocked() ? 1022 : 1021);
    }
}

void CChatPhraseBar::UpdatePaneButton() {
    if (pane_) {
        pane_->SetBitmap(control_.HasParticipantsPane() ? 1006 : 1007);
    }
}

void CChatPhraseBar::ToggleScrollLock() {
    HideHint();
    if (CChatOutputView* view = control_.OutputView()) {
        view->ToggleScrollLock();
        UpdateScrollButton();
        control_.FocusInputInRoom();
    }
}

void CChatPhraseBar::HideHint() {
    delete hint_;
    hint_ = nullptr;
}

void CChatPhraseBar::DestroyButtons() {
    HideHint();
    for (CHoverButton*& button : phrases_) {
        delete std::exchange(button, nullptr);
    }
    delete std::exchange(pane_, nullptr);
    delete std::exchange(register_, nullptr);
    delete std::exchange(scroll_, nullptr);
}

std::string CChatPhraseBar::HintText(int id) const {
    using namespace chat_list_text;
    if (id >= kFirstPhrase && id < kFirstPhrase + 10) {
        return control_.QuickPhrases()[static_cast<std::size_t>(id - kFirstPhrase)];
    }
    switch (id) {
    case kPaneButton:
        return control_.GetChatKind() == 2 ? kHintMembers : kHintPictures;
    case kRegisterButton:
        return kHintRegister;
    case kScrollButton:
        return kHintScroll;
    default:
        return {};
    }
}

void CChatPhraseBar::ShowHintAt(QPoint global) {
    QPushButton* hovered = nullptr;
    int hoveredId = 0;
    for (int id : {2312, 2313, 2314, 2315, 2316, 2317, 2318, 2319, 2320, 2321, kPaneButton, kRegisterButton,
                   kScrollButton}) {
        QPushButton* button = Button(id);
        if (button && QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(global)) {
            hovered = button;
            hoveredId = id;
            break;
        }
    }
    if (!hovered) {
        return;
    }
    hovered->grabMouse();
    if (hint_) {
        return;
    }
    const std::string text = HintText(hoveredId);
    const auto [charWidth, lineHeight] = CChatHintTip::Measure();
    hint_ = new CChatHintTip(control_, kHintId, text);
    // Half the system cursor's height (32 pixels) below the cursor.
    const QPoint at = control_.mapFromGlobal(global) + QPoint(0, 16);
    hint_->setGeometry(at.x(), at.y(), charWidth * static_cast<int>(text.size()), lineHeight);
    hint_->show();
    hint_->raise();
}

bool CChatPhraseBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint global = event->type() == QEvent::MouseMove
                                  ? static_cast<QMouseEvent*>(event)->globalPosition().toPoint()
                                  : QCursor::pos();
        const bool inside = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global);
        if (inside) {
            ShowHintAt(global);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CChatPhraseBar::mouseMoveEvent(QMouseEvent* event) {
    ShowHintAt(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CChatPhraseBar::OnPhrase(int index) {
    HideHint();
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    if (control_.IsBusy()) {
        return;
    }
    if (CChatInputBoxDlg* input = control_.Dialogs().InputBox()) {
        input->activateWindow();
        input->Edit()->setFocus();
        return;
    }
    for (const ChatWindow list : {ChatWindow::UserList, ChatWindow::ExpressionList}) {
        if (IChatCommandWindow* window = control_.CommandWindow(list)) {
            window->Activate();
            return;
        }
    }
    control_.SetSharedText(control_.QuickPhrases()[static_cast<std::size_t>(index)]);
    control_.SendInputText();
    control_.FocusInputInRoom();
}

void CChatPhraseBar::OnPane() {
    HideHint();
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    control_.SetParticipantsPane(!control_.HasParticipantsPane());
    UpdatePaneButton();
    control_.LayoutRoom();
    if (CChatOutputView* view = control_.OutputView()) {
        view->ReleaseScrollLock();
        UpdateScrollButton();
    }
    control_.FocusInputInRoom();
    control_.Session().WriteChatInfo("PIC_STATE", control_.HasParticipantsPane() ? "1" : "0");
}

void CChatPhraseBar::OnRegister() {
    HideHint();
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    control_.SetSettingsChoice(kPhraseSettings);
    control_.PostCommand(kSettingsCommand);
}
