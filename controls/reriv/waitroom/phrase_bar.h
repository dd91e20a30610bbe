// phrase_bar.h: CChatPhraseBar (3311), the bar under the room's chat input: ten buttons
// "Alt+1" .. "Alt+0" (3312 .. 3321) that send the quick phrases as if typed, and three picture
// buttons that show or hide the member pictures (3322), open the phrase editor (3323) and fix or
// release the output's scrolling (3324). Hovering a button shows its phrase or purpose in a tip
// (CTipStatic, child 563 of the lobby) below the cursor until the mouse leaves the button.
// Texts are CP949.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <string>

class QAbstractButton;
class QPushButton;
class QToolButton;

namespace reriv {

class CWaitRoomWnd;

// The tip: one line of text centred in a black frame on pale yellow.
class CTipStatic : public QLabel {
public:
    static constexpr unsigned kId = 563;
    CTipStatic(QWidget* parent, const std::string& text);
    const std::string& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

class CChatPhraseBar : public QWidget {
public:
    static constexpr int kTemplate = 3311;
    static constexpr int kFirstPhrase = 3312;
    static constexpr int kPictures = 3322;
    static constexpr int kPhrases = 3323;
    static constexpr int kScroll = 3324;
    static constexpr int kHeight = 26;

    explicit CChatPhraseBar(CWaitRoomWnd& lobby);
    ~CChatPhraseBar() override;

    // A tip at a screen position, unless one is shown.
    void ShowTip(QPoint screen, const std::string& text);
    void HideTip();
    CTipStatic* Tip() const { return tip_; }

    // Phrase index 0 .. 9 (3312 .. 3321).
    void OnPhraseButton(int index);
    void TogglePictures();
    void EditPhrases();
    void ToggleScrollLock();
    // The scroll-lock button's picture follows the output view's scroll lock.
    void UpdateScrollButton();
    void ReleaseButtons();
    QAbstractButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The tip text of a button: its phrase, or the picture button's purpose.
    std::string TipOf(int id) const;
    void PlaceButtons();

    CWaitRoomWnd& lobby_;
    CTipStatic* tip_ = nullptr;
    std::array<QPushButton*, 10> phraseButtons_{};
    QToolButton* pictures_ = nullptr;
    QToolButton* phrases_ = nullptr;
    QToolButton* scroll_ = nullptr;
};

} // namespace reriv
