// lyrics_wnd.h: CLyricsWnd, the karaoke dialog's two lines of text over the song picture: the line
// being sung and the next, or information texts and scores. While a syllable is sung it is painted
// over in the line's wipe colour from left to right, in step with its duration, on a 50 ms timer.
// Everything is drawn into a retained image that painting copies to the screen.
#pragma once

#include "controls/singbox2/lyric_wipe.h"
#include "controls/singbox2/song_picture.h"
#include "libs/veskutil/log_font.h"
#include "platform/core/messages.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <string>

namespace singbox2 {

constexpr std::size_t kMaxLyricBytes = 231;

enum LineFormat : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

struct CLyricLine {
    std::string text; // CP949
    int format = kAlignLeft;
    int x = 0;
    int y = 0;
    int charWidth = 0;
    int lineHeight = 0;
    COLORREF textColour = 0xFFFFFF;
    COLORREF wipeColour = 0xFFFF00;
};

class CLyricsWnd : public QWidget, public MessageWindow {
public:
    CLyricsWnd(QWidget* dialog, std::string folder, int layout);
    ~CLyricsWnd() override;

    // Loads the song picture and measures the lines; FALSE after its message when that fails.
    bool Create();
    // Lines 1 and 2; a text over 231 bytes is cut (never inside a double-byte character).
    void SetLine(int line, const std::string& text, int format, COLORREF textColour, COLORREF wipeColour);
    void StartSyllable(int line, std::size_t index, DWORD durationMs);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const CLyricLine& Line(int line) const { return lines_[line - 1]; }
    const QFont& LineFont(int line) const { return fonts_[line - 1]; }
    int BaseHeight() const { return baseFont_.lfHeight; }
    const QImage& rendered() const { return offscreen_; }
    // The rectangle the last wipe step recoloured (empty before any).
    QRect LastWipeRect() const { return lastWipe_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Measure(int line);
    void Render(const QRect& band);
    void DrawSyllable(const WipeDraw& draw);
    int TextWidth(int line, std::size_t bytes) const;

    std::string folder_;
    int layout_;
    CSongPicture picture_;
    LOGFONT baseFont_;
    QFont fonts_[2];
    bool shrunk_[2] = {false, false};
    CLyricLine lines_[2];
    LyricWipe wipe_;
    QImage offscreen_;
    QRect lastWipe_;
    int textHeight_ = 0;
};

} // namespace singbox2
