// phrase_bar.cpp: the quick-phrase bar and its tip.
#include "controls/reriv/waitroom/phrase_bar.h"

#include "controls/reriv/lobbychat/chat_font.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/room_chat_texts.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/text/cp949.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace reriv {

namespace {

constexpr int kPictureBitmapShown = 1055;
constexpr int kPictureBitmapHidden = 1056;
constexpr int kPhrasesBitmap = 1058;
constexpr int kScrollingBitmap = 1005;
constexpr int kLockedBitmap = 1006;

QToolButton* PictureButton(QWidget* parent, int id, int bitmap) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::number(id));
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    button->setIcon(QIcon(RerivBitmap(bitmap)));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CTipStatic::CTipStatic(QWidget* parent, const std::string& text) : QLabel(parent), text_(text) {
    setObjectName(QString::number(kId));
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 9, 0));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CTipStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor paleYellow(255, 255, 223);
    painter.fillRect(rect(), paleYellow);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, platform::FromCp949(text_));
}

CChatPhraseBar::CChatPhraseBar(CWaitRoomWnd& lobby) : QWidget(&lobby), lobby_(lobby) {
    setObjectName(QString::number(kTemplate));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(QStringLiteral("Alt+%1").arg((i + 1) % 10), this);
        button->setObjectName(QString::number(kFirstPhrase + i));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { OnPhraseButton(i); });
        phraseButtons_[static_cast<std::size_t>(i)] = button;
    }
    pictures_ =
        PictureButton(this, kPictures, lobby_.PicturesShown() ? kPictureBitmapShown : kPictureBitmapHidden);
    phrases_ = PictureButton(this, kPhrases, kPhrasesBitmap);
    scroll_ = PictureButton(this, kScroll, kScrollingBitmap);
    connect(pictures_, &QToolButton::clicked, this, [this] { TogglePictures(); });
    connect(phrases_, &QToolButton::clicked, this, [this] { EditPhrases(); });
    connect(scroll_, &QToolButton::clicked, this, [this] { ToggleScrollLock(); });
    for (QObject* child : children()) {
        child->installEventFilter(this);
    }
    setFixedHeight(kHeight);
    UpdateScrollButton();
}

CChatPhraseBar::~CChatPhraseBar() {
    HideTip();
}

QAbstractButton* CChatPhraseBar::Button(int id) const {
    if (id >= kFirstPhrase && id < kFirstPhrase + 10) {
        return phraseButtons_[static_cast<std::size_t>(id - kFirstPhrase)];
    }
    switch (id) {
    case kPictures:
        return pictures_;
    case kPhrases:
        return phrases_;
    case kScroll:
        return scroll_;
    default:
        return nullptr;
    }
}

void CChatPhraseBar::resizeEvent(QResizeEvent*) {
    PlaceButtons();
}

void CChatPhraseBar::PlaceButtons() {
    const int h = height() - 4;
    int x = 2;
    for (QPushButton* button : phraseButtons_) {
        button->setGeometry(x, 2, 44, h);
        x += 46;
    }
    for (QToolButton* button : {pictures_, phrases_, scroll_}) {
        button->setGeometry(x + 4, 2, h, h);
        x += h + 2;
    }
}

std::string CChatPhraseBar::TipOf(int id) const {
    if (id >= kFirstPhrase && id < kFirstPhrase + 10) {
        return lobby_.Phrases()[static_cast<std::size_t>(id - kFirstPhrase)];
    }
    switch (id) {
    case kPictures:
        return reriv_ui::kPicturesTip;
    case kPhrases:
        return reriv_ui::kPhrasesTip;
    default:
        return reriv_ui::kScrollTip;
    }
}

bool CChatPhraseBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        ShowTip(QCursor::pos(), TipOf(watched->objectName().toInt()));
    } else if (event->type() == QEvent::Leave) {
        HideTip();
    }
    return QWidget::eventFilter(watched, event);
}

void CChatPhraseBar::ShowTip(QPoint screen, const std::string& text) {
    if (tip_) {
        return;
    }
    tip_ = new CTipStatic(&lobby_, text);
    const QFontMetrics metrics(CreateChatFont(lobby_, reriv_ui::kListFace, 10, 0));
    const int width = metrics.averageCharWidth() * static_cast<int>(text.size());
    const int height = metrics.height() + metrics.leading();
    const int cursorHeight = style()->pixelMetric(QStyle::PM_LargeIconSize);
    const QPoint at = lobby_.mapFromGlobal(screen) + QPoint(0, cursorHeight / 2);
    tip_->setGeometry(at.x(), at.y(), width, height);
    tip_->show();
    tip_->raise();
}

void CChatPhraseBar::HideTip() {
    delete tip_;
    tip_ = nullptr;
}

void CChatPhraseBar::OnPhraseButton(int index) {
    HideTip();
    if (lobby_.IsBusy() || index < 0 || index > 9) {
        return;
    }
    // A window that waits for the member's answer comes first.
    if (CRerivInputDlg* box = lobby_.InputBox()) {
        box->activateWindow();
        box->raise();
        box->Edit()->setFocus();
        return;
    }
    lobby_.SetHandOver(lobby_.Phrases()[static_cast<std::size_t>(index)]);
    lobby_.SendInputLine();
    lobby_.FocusInputLine();
}

void CChatPhraseBar::TogglePictures() {
    HideTip();
    const bool shown = !lobby_.PicturesShown();
    lobby_.SetPicturesShown(shown);
    pictures_->setIcon(QIcon(RerivBitmap(shown ? kPictureBitmapShown : kPictureBitmapHidden)));
    lobby_.LayoutRoom();
    if (CLobbyOutputView* output = lobby_.OutputView()) {
        output->ScrollToEnd();
    }
    lobby_.FocusInputLine();
    lobby_.Session().WriteInfo("PIC_STATE", shown ? "1" : "0");
}

void CChatPhraseBar::EditPhrases() {
    HideTip();
    // The lobby's settings command 33387 with kind 3 opens the phrase editor.
    lobby_.SetSettingsFields(3, {});
    lobby_.PostMessage(WM_COMMAND, LobbyCommand::Settings);
}

void CChatPhraseBar::ToggleScrollLock() {
    HideTip();
    if (CLobbyOutputView* output = lobby_.OutputView()) {
        output->SetScrollLock(!output->ScrollLock());
        UpdateScrollButton();
    }
    lobby_.FocusInputLine();
}

void CChatPhraseBar::UpdateScrollButton() {
    const CLobbyOutputView* output = lobby_.OutputView();
    scroll_->setIcon(QIcon(RerivBitmap(output && output->ScrollLock() ? kLockedBitmap : kScrollingBitmap)));
    scroll_->update();
}

void CChatPhraseBar::ReleaseButtons() {
    HideTip();
}

} // namespace reriv
