// balloon_banner.h: the banner that greets a buddy's arrival in the middle of the screen: his ID
// spelled as a row of balloons (CBalloonLetter, one frameless topmost window per letter, shaped
// like its balloon), bobbing at three heights in one of 13 colour schemes, with the buttons
// (CBannerButton) "메모", "1:1 대화" and "확인" under them. A balloon can be dragged; the others
// regroup around it. CBalloonBanner runs until a button, its 10-second timer (on the process
// clock) or its owner ends it, and reports how: 1 memo, 2 talk, 3 confirmed or timed out, 4
// cancelled. Texts are CP949 bytes.
#pragma once

#include "controls/memo/buddy/balloon_rules.h"
#include "platform/core/messages.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <array>
#include <memory>

class QEventLoop;

namespace banner {
// The balloon's outline (the window's shape), body and highlight, in tile coordinates.
QPolygon OutlinePolygon();
QPolygon BodyPolygon();
QPolygon HighlightPolygon();
// Replaces the random source of the banners made from now on (empty: seeded from the time).
void SetRandomSourceForTests(RandomSource random);
} // namespace banner

class CBalloonBanner;

class CBalloonLetter : public QWidget {
public:
    CBalloonLetter(CBalloonBanner& banner, int index, const std::string& letter);
    void Paint(const banner::BalloonScheme& scheme, const banner::PaintStyle& body);
    const QImage& Picture() const { return m_picture; }
    const std::string& Letter() const { return m_strLetter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CBalloonBanner& m_banner;
    int m_nIndex;
    std::string m_strLetter;
    QImage m_picture;
    bool m_bDragging = false;
    QPoint m_last;
    QRect m_start;
    QRect m_rect;
    int m_nMoves = 0;
};

class CBannerButton : public QWidget {
public:
    CBannerButton(CBalloonBanner& banner, int kind);
    void Paint(bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CBalloonBanner& m_banner;
    int m_nKind;
    std::string m_strText;
    QImage m_picture;
    bool m_bPressed = false;
};

class CBalloonBanner : public MessageWindow {
public:
    static constexpr UINT kMsgHold = WM_USER + 5;     // 0x405: a drag or press began
    static constexpr UINT kMsgRegroup = WM_USER + 6;  // 0x406: letter wParam moved
    static constexpr UINT kMsgReleased = WM_USER + 7; // 0x407: button kind wParam released
    static constexpr UINT kTimeoutMs = 10'000;
    // The platform's timers start at id 1.
    static constexpr UINT_PTR kTimer = 1;

    CBalloonBanner(const std::string& text, bool withButtons);
    ~CBalloonBanner() override;

    bool Show();
    int RunModal();
    void Close() { End(3); }
    void Cancel() { End(4); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    int Result() const { return m_nResult; }
    int Scheme() const { return m_nScheme; }
    int LetterCount() const { return m_nCount; }
    CBalloonLetter* Letter(int index) const;
    CBannerButton* Button(int kind) const;

private:
    void Layout(banner::Point origin, int excepted);
    void End(int result);
    void CloseWindows();

    std::string m_strText;
    bool m_bButtons;
    banner::RandomSource m_random;
    std::array<std::unique_ptr<CBalloonLetter>, 8> m_letters;
    std::array<std::unique_ptr<CBannerButton>, 3> m_buttons;
    int m_nCount = 0;
    int m_nScheme = banner::kNoScheme;
    int m_nResult = 0;
    QEventLoop* m_pLoop = nullptr;
};
