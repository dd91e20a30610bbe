// phrase_bar.h: CChatPhraseBar, the one-line bar below a room's input line: ten buttons that send
// the member's quick phrases (Alt+1 to Alt+0) and three picture buttons that show or hide the
// picture pane (the participant list in a conference), open the quick-phrase registration and lock
// or release the output view's scrolling. While the mouse rests on a button a small yellow
// CChatHintTip shows what the button would send or do; the buttons (CHoverButton,
// CHoverBitmapButton) take it away when the mouse leaves them.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <string>
#include <utility>

class CChatCtrl;
class CChatPhraseBar;

class CChatHintTip : public QWidget {
public:
    // A child of the control with the given id, showing text (CP949).
    CChatHintTip(CChatCtrl& control, int id, std::string text);
    // (average character width, line height) of the hint's 10-point font.
    static std::pair<int, int> Measure();
    const std::string& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

class CHoverButton : public QPushButton {
public:
    CHoverButton(CChatPhraseBar& bar, const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    CChatPhraseBar& bar_;
};

class CHoverBitmapButton : public CHoverButton {
public:
    CHoverBitmapButton(CChatPhraseBar& bar, int upBitmap, int downBitmap);
    void SetBitmap(int upBitmap);
    int Bitmap() const { return up_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int up_;
    int down_;
};

class CChatPhraseBar : public QWidget {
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
    void HideHint();
    void DestroyButtons();

    // The hovered button's hint at a position in global coordinates (none outside the buttons).
    void ShowHintAt(QPoint global);
    CChatHintTip* Hint() const { return hint_; }
    // The text of button id's hint (2312-2324).
    std::string HintText(int id) const;

    void OnPhrase(int index);
    void OnPane();
    void OnRegister();
    QPushButton* Button(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CChatCtrl& control_;
    std::array<CHoverButton*, 10> phrases_{};
    CHoverBitmapButton* pane_ = nullptr;
    CHoverBitmapButton* register_ = nullptr;
    CHoverBitmapButton* scroll_ = nullptr;
    CChatHintTip* hint_ = nullptr;
};
