// phrase_bar.cpp: the quick-phrase bar.
#include "controls/reriv/waitroom/phrase_bar.h"

#include "controls/reriv/lobbychat/chat_font.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/room_chat_texts.h"
#include "controls/reriv/waitroom/room_panes.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include <QLineEdit>

namespace reriv {

namespace {

// Runs the bar of phrase and picture buttons under the chat input. The constructor makes the
// buttons, resizeEvent places them, and each click handler first releases the hover and then acts
// through lobby_. The phrases, the picture setting and the scroll lock live in the lobby and its
// output view; the bar only reflects them. A scroll lock changed elsewhere therefore needs a call
// of UpdateScrollButton to show.
constexpr int kPictureBitmapShown = 1055;
constexpr int kPictureBitmapHidden = 1056;
constexpr int kPhrasesBitmap = 1058;
constexpr int kScrollingBitmap = 1005;
constexpr int kLockedBitmap = 1006;

constexpr int kPhrasesDownBitmap = 1059;

chatcommon::CHoverBitmapButton* PictureButton(chatcommon::CHoverBar& bar, int id, int up, int down) {
    auto* button = new chatcommon::CHoverBitmapButton(bar, RerivBitmap, up, down);
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

CChatPhraseBar::CChatPhraseBar(CWaitRoomWnd& lobby)
    : CHoverBar(lobby, kTipId,
                [&lobby](int points) { return CreateChatFont(lobby, reriv_ui::kListFace, points, 0); }),
      lobby_(lobby) {
    setObjectName(QString::number(kTemplate));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    for (int i = 0; i < 10; ++i) {
        // The label follows the keyboard's digit row: i = 0 gives "Alt+1" and i = 9 gives "Alt+0".
        auto* button = new chatcommon::CHoverButton(*this, QStringLiteral("Alt+%1").arg((i + 1) % 10));
        button->setObjectName(QString::number(kFirstPhrase + i));
        // The index is captured by value, as i has changed by the time a click comes.
        connect(button, &QPushButton::clicked, this, [this, i] { OnPhraseButton(i); });
        phraseButtons_[static_cast<std::size_t>(i)] = button;
    }
    // The first bitmap is taken from the lobby's current setting, so the button is right before
    // any click.
    pictures_ = PictureButton(*this, kPictures,
                              lobby_.PicturesShown() ? kPictureBitmapShown : kPictureBitmapHidden, 0);
    phrases_ = PictureButton(*this, kPhrases, kPhrasesBitmap, kPhrasesDownBitmap);
    scroll_ = PictureButton(*this, kScroll, kScrollingBitmap, 0);
    connect(pictures_, &QPushButton::clicked, this, [this] { TogglePictures(); });
    connect(phrases_, &QPushButton::clicked, this, [this] { EditPhrases(); });
    connect(scroll_, &QPushButton::clicked, this, [this] { ToggleScrollLock(); });
    setFixedHeight(kHeight);
    // Must come after scroll_ is made, since it sets that button's bitmap at once.
    UpdateScrollButton();
}

CChatPhraseBar::~CChatPhraseBar() = default;

// Gives nullptr for an ID that is not one of the bar's buttons, so callers must test the result.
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

// At the fixed height of 26, h is 22. The phrase buttons start at x = 2, 48 and so on up to 416,
// which leaves x at 462; the square picture buttons then stand at 466, 490 and 514. The 4 added to
// x sets them apart from the phrases.
void CChatPhraseBar::PlaceButtons() {
    const int h = height() - 4;
    int x = 2;
    for (chatcommon::CHoverButton* button : phraseButtons_) {
        button->setGeometry(x, 2, 44, h);
        x += 46;
    }
    for (chatcommon::CHoverBitmapButton* button : {pictures_, phrases_, scroll_}) {
        button->setGeometry(x + 4, 2, h, h);
        x += h + 2;
    }
}

// Lists the buttons from left to right, in the order PlaceButtons sets them.
std::vector<QAbstractButton*> CChatPhraseBar::HoverButtons() const {
    std::vector<QAbstractButton*> buttons(phraseButtons_.begin(), phraseButtons_.end());
    buttons.insert(buttons.end(), {pictures_, phrases_, scroll_});
    return buttons;
}

// A phrase is read from the lobby at each call, so an edited phrase shows in the next tip. Any ID
// not handled above the default gets the scroll tip.
std::string CChatPhraseBar::HintText(int id) const {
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

void CChatPhraseBar::OnPhraseButton(int index) {
    // Comes before the early returns, so the hover is released even when the click sends nothing.
    ReleaseHover();
    if (lobby_.IsBusy() || index < 0 || index > 9) {
        return;
    }
    // A window that waits for the member's answer comes first.
    if (CRerivInputDlg* box = lobby_.InputBox()) {
        // The click only brings the waiting box forward with its edit ready; the phrase is not
        // sent later either.
        box->activateWindow();
        box->raise();
        box->Edit()->setFocus();
        return;
    }
    // The phrase goes out through the lobby's own input-line sending. It has to be handed over
    // before SendInputLine is called, and the focus then returns to the input line for further
    // typing.
    lobby_.SetHandOver(lobby_.Phrases()[static_cast<std::size_t>(index)]);
    lobby_.SendInputLine();
    lobby_.FocusInputLine();
}

void CChatPhraseBar::TogglePictures() {
    ReleaseHover();
    const bool shown = !lobby_.PicturesShown();
    lobby_.SetPicturesShown(shown);
    pictures_->SetBitmap(shown ? kPictureBitmapShown : kPictureBitmapHidden);
    // The layout runs after the new setting is stored, so that it can take the setting into
    // account.
    lobby_.LayoutRoom();
    if (CLobbyOutputView* output = lobby_.OutputView()) {
        // The new layout may change the output's size, so the view is scrolled back to its newest
        // lines.
        output->ScrollToEnd();
    }
    lobby_.FocusInputLine();
    // Stores the choice as "1" or "0" under PIC_STATE through the session.
    lobby_.Session().WriteInfo("PIC_STATE", shown ? "1" : "0");
}

// The kind is set before the command is posted, because the command itself carries no field to say
// which settings are wanted.
void CChatPhraseBar::EditPhrases() {
    ReleaseHover();
    // The lobby's settings command 33387 with kind 3 opens the phrase editor.
    lobby_.SetSettingsFields(3, {});
    lobby_.PostMessage(WM_COMMAND, LobbyCommand::Settings);
}

void CChatPhraseBar::ToggleScrollLock() {
    ReleaseHover();
    // Without an output view there is no lock to change, and the click only returns the focus to
    // the input line.
    if (CLobbyOutputView* output = lobby_.OutputView()) {
        output->SetScrollLock(!output->ScrollLock());
        UpdateScrollButton();
    }
    lobby_.FocusInputLine();
}

// A missing output view counts as scrolling, which also covers the call from the constructor.
void CChatPhraseBar::UpdateScrollButton() {
    const CLobbyOutputView* output = lobby_.OutputView();
    scroll_->SetBitmap(output && output->ScrollLock() ? kLockedBitmap : kScrollingBitmap);
}

} // namespace reriv
