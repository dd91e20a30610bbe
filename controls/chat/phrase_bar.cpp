// phrase_bar.cpp: the quick-phrase bar.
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

namespace {

// Builds a row of phrase and picture buttons and turns clicks into actions on the chat control.
// Phrase buttons have consecutive ids, so an id minus the first one is the index into both the
// button array and the control's quick phrases. The scroll and pane states live in the output view
// and the control; the bar reads them back to choose its pictures. Handlers end the hover state
// first, then act, and those that change the room return the focus to its input line.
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

CChatPhraseBar::CChatPhraseBar(CChatCtrl& control)
    : CHoverBar(control, kHintId, HintFont), control_(control) {
    setObjectName(QString::number(kTemplate));
    const QFont font = listwnd::DialogFont(true, 9);
    setFont(font);
    const DialogUnits du(font);
    for (int i = 0; i < 10; ++i) {
        // The labels follow the keyboard row: i = 0 gives Alt+1 and i = 9 gives Alt+0.
        auto* button = new CHoverButton(*this, QStringLiteral("Alt+%1").arg((i + 1) % 10));
        button->setObjectName(QString::number(kFirstPhrase + i));
        // A step of 33 units for a width of 31 leaves gaps of 2; the tenth button spans 298 to
        // 329, just before the register button at 331.
        button->setGeometry(du.Rect(1 + 33 * i, 0, 31, 16));
        connect(button, &QPushButton::clicked, this, [this, i] { OnPhrase(i); });
        phrases_[static_cast<std::size_t>(i)] = button;
    }
    const auto bitmapButton = [this, &du](int id, int x, int up, int down) {
        auto* button = new CHoverBitmapButton(*this, ChatBitmap, up, down);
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
    // The pane may already be hidden when the bar is made, so the picture is matched to the
    // control's setting at once.
    UpdatePaneButton();
    resize(du.Rect(0, 0, 665, 17).size());
}

// Deletes the buttons here, while the bar they were given a reference to is still whole, instead
// of leaving them to the parent's child cleanup.
CChatPhraseBar::~CChatPhraseBar() {
    DestroyButtons();
}

int CChatPhraseBar::BarHeight() const {
    return DialogUnits(font()).Rect(0, 0, 665, 17).height();
}

// Returns null for an unknown id, and also for a known one after DestroyButtons.
QPushButton* CChatPhraseBar::Button(int id) const {
    if (id >= kFirstPhrase && id < kFirstPhrase + 10) {
        return phrases_[static_cast<std::size_t>(id - kFirstPhrase)];
    }
    return id == kPaneButton       ? pane_
           : id == kRegisterButton ? register_
           : id == kScrollButton   ? scroll_
                                   : nullptr;
}

// Reads the lock from the view, so it must be called after the lock has changed; without a view
// the unlocked picture 1021 is shown.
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
    // Without an output view there is no lock to toggle, and the focus is left where it is.
    if (CChatOutputView* view = control_.OutputView()) {
        // The view brings the button's picture up to date.
        view->ToggleScrollLock();
        control_.FocusInputInRoom();
    }
}

// Each pointer is set to null before its button is deleted, so a second call does nothing and the
// update methods can test for a missing button.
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
        // Phrase hints show the phrase itself: id 2315 gives index 3, the fourth quick phrase.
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

// The entries are null after DestroyButtons, so a caller must allow for that.
std::vector<QAbstractButton*> CChatPhraseBar::HoverButtons() const {
    std::vector<QAbstractButton*> buttons(phrases_.begin(), phrases_.end());
    buttons.insert(buttons.end(), {pane_, register_, scroll_});
    return buttons;
}

void CChatPhraseBar::OnPhrase(int index) {
    ReleaseHover();
    if (control_.IsBusy()) {
        return;
    }
    // An open input box or list window takes precedence: it is brought forward and the phrase is
    // not sent.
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
    // SendInputText takes no argument, so the phrase has to be placed in the shared text before it
    // is called.
    control_.SetSharedText(control_.QuickPhrases()[static_cast<std::size_t>(index)]);
    control_.SendInputText();
    control_.FocusInputInRoom();
}

void CChatPhraseBar::OnPane() {
    ReleaseHover();
    control_.SetParticipantsPane(!control_.HasParticipantsPane());
    UpdatePaneButton();
    // The layout follows the new pane setting and comes before the scroll release, so that
    // scrolling to the last row uses the view's new size.
    control_.LayoutRoom();
    if (CChatOutputView* view = control_.OutputView()) {
        view->ReleaseScrollLock();
    }
    control_.FocusInputInRoom();
    // Stored after the switch, so the saved value is the new state: "1" with the pane, "0"
    // without.
    control_.Session().WriteChatInfo("PIC_STATE", control_.HasParticipantsPane() ? "1" : "0");
}

void CChatPhraseBar::OnRegister() {
    ReleaseHover();
    // Set before the command is posted, so that the settings command finds the phrase page already
    // chosen when it runs.
    control_.SetSettingsChoice(kPhraseSettings);
    control_.PostCommand(kSettingsCommand);
}
