// phrase_bar.h: CChatPhraseBar (3311), the bar under the room's chat input: ten buttons
// "Alt+1" .. "Alt+0" (3312 .. 3321) that send the quick phrases as if typed, and three picture
// buttons that show or hide the member pictures (3322), open the phrase editor (3323) and fix or
// release the output's scrolling (3324). Hovering a button shows its phrase or purpose in a tip
// (child 563 of the lobby) below the cursor until the mouse leaves the button; the hover buttons and
// the tip are the chat control's (chatcommon/hover_buttons.h). Texts are CP949.
#pragma once

#include "chatcommon/hover_buttons.h"

#include <array>
#include <string>

namespace reriv {

class CWaitRoomWnd;

// The tip the bar shows.
using CTipStatic = chatcommon::CChatHintTip;

class CChatPhraseBar : public chatcommon::CHoverBar {
public:
    static constexpr int kTemplate = 3311;
    static constexpr int kFirstPhrase = 3312;
    static constexpr int kPictures = 3322;
    static constexpr int kPhrases = 3323;
    static constexpr int kScroll = 3324;
    static constexpr int kHeight = 26;
    static constexpr int kTipId = 563;

    explicit CChatPhraseBar(CWaitRoomWnd& lobby);
    ~CChatPhraseBar() override;

    CTipStatic* Tip() const { return Hint(); }
    // The tip text of a button: its phrase, or the picture button's purpose.
    std::string HintText(int id) const override;

    // Phrase index 0 .. 9 (3312 .. 3321).
    void OnPhraseButton(int index);
    void TogglePictures();
    void EditPhrases();
    void ToggleScrollLock();
    // The scroll-lock button's picture follows the output view's scroll lock.
    void UpdateScrollButton();
    QAbstractButton* Button(int id) const;

protected:
    std::vector<QAbstractButton*> HoverButtons() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();

    CWaitRoomWnd& lobby_;
    std::array<chatcommon::CHoverButton*, 10> phraseButtons_{};
    chatcommon::CHoverBitmapButton* pictures_ = nullptr;
    chatcommon::CHoverBitmapButton* phrases_ = nullptr;
    chatcommon::CHoverBitmapButton* scroll_ = nullptr;
};

} // namespace reriv
