// phrase_bar.h: CChatPhraseBar, the one-line bar below a room's input line: ten buttons that send
// the member's quick phrases (Alt+1 to Alt+0) and three picture buttons that show or hide the
// picture pane (the participant list in a conference), open the quick-phrase registration and lock
// or release the output view's scrolling. While the mouse rests on a button a small yellow hint
// (id 513, a child of the control) shows what the button would send or do; the hover buttons and
// the hint are the ones the Go lobby's bar uses too (chatcommon/hover_buttons.h).
#pragma once

#include "chatcommon/hover_buttons.h"

#include <QPushButton>
#include <array>
#include <string>

class CChatCtrl;

using chatcommon::CChatHintTip;
using chatcommon::CHoverBitmapButton;
using chatcommon::CHoverButton;

class CChatPhraseBar : public chatcommon::CHoverBar {
public:
    static constexpr int kTemplate = 2311;
    static constexpr int kHintId = 513;
    // Made as a child of the control; the pane button follows the control's pane setting.
    explicit CChatPhraseBar(CChatCtrl& control);
    ~CChatPhraseBar() override;

    // Bar height in pixels (17 dialog units).
    int BarHeight() const;
    void UpdateScrollButton();
    void UpdatePaneButton();
    void ToggleScrollLock();
    void DestroyButtons();

    // The text of button id's hint (2312-2324).
    std::string HintText(int id) const override;

    void OnPhrase(int index);
    void OnPane();
    void OnRegister();
    QPushButton* Button(int id) const;

protected:
    std::vector<QAbstractButton*> HoverButtons() const override;

private:
    CChatCtrl& control_;
    std::array<CHoverButton*, 10> phrases_{};
    CHoverBitmapButton* pane_ = nullptr;
    CHoverBitmapButton* register_ = nullptr;
    CHoverBitmapButton* scroll_ = nullptr;
};
