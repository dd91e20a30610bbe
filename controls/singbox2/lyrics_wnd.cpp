// lyrics_wnd.cpp: measuring the lines, setting them, the wipe and painting.
#include "controls/singbox2/lyrics_wnd.h"

#include "controls/singbox2/sing_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstring>

namespace singbox2 {

namespace {

// Shows two lyric lines over a picture and recolours the sung syllable step by step. Create must
// succeed first, since it loads the picture, measures the fonts, allocates the offscreen image and
// starts the timer. SetLine redraws a line's band in its text colour; StartSyllable and the timer
// then feed LyricWipe, whose redraws DrawSyllable paints over that image. Painting only copies the
// image, so each change goes there first and is then repainted.
constexpr UINT_PTR kWipeTimer = 1;
constexpr std::size_t kLineBytes = 32;
const char* const kSongPictures[3] = {"song640.jpg", "song800.jpg", "song1024.jpg"};
constexpr int kBaseHeights[3] = {-24, -31, -40};

// The fixed-pitch Korean face stands in for the fixed-pitch face the lyrics name. Not literals: the
// font cache keeps family names beyond this module's life.
QFont LyricFont(const LOGFONT& lf) {
    QFont font = QFontFromLogFont(lf);
    font.setFamilies({platform::FromCp949(lf.lfFaceName), QString::fromLatin1("NanumGothicCoding"),
                      QString::fromLatin1("NanumGothic")});
    return font;
}

// Any value other than centre or right falls back to left.
Qt::Alignment AlignmentOf(int format) {
    return (format == kAlignCentre  ? Qt::AlignHCenter
            : format == kAlignRight ? Qt::AlignRight
                                    : Qt::AlignLeft) |
           Qt::AlignTop;
}

} // namespace

CLyricsWnd::CLyricsWnd(QWidget* dialog, std::string folder, int layout)
    : QWidget(dialog), folder_(std::move(folder)), layout_(layout) {
    setObjectName("2");
    setGeometry(LyricsRect(layout));
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    baseFont_.lfHeight = kBaseHeights[layout];
    baseFont_.lfWeight = 700;
    baseFont_.lfCharSet = 129;             // Hangul
    baseFont_.lfOutPrecision = 3;          // stroke
    baseFont_.lfClipPrecision = 2;         // stroke
    baseFont_.lfQuality = 1;               // draft
    baseFont_.lfPitchAndFamily = 1 | 0x10; // fixed pitch, roman family
    const std::string face = platform::Utf8ToCp949("굴림체");
    std::strncpy(baseFont_.lfFaceName, face.c_str(), sizeof baseFont_.lfFaceName - 1);
}

CLyricsWnd::~CLyricsWnd() {
    // Stops the wipe ticks before the members they use are destroyed.
    KillTimer(kWipeTimer);
}

bool CLyricsWnd::Create() {
    if (!picture_.Load(folder_, kSongPictures[layout_])) {
        platform::MessageBox(this, "Song1024.jpg Load Fail", "");
        return false;
    }
    fonts_[0] = fonts_[1] = LyricFont(baseFont_);
    const QFontMetrics metrics(fonts_[0]);
    textHeight_ = metrics.height();
    // Sixteen Hangul characters are 32 CP949 bytes, a full line at the base font, so centring this
    // width gives both lines their left edge.
    const int reference = metrics.horizontalAdvance(
        platform::FromCp949(platform::Utf8ToCp949("일이삼사오육칠팔구십일이삼사오육")));
    const int x = (width() - reference) / 2;
    // Equal gaps above, between and below the lines: a height of 120 with 30-pixel text gives a
    // gap of 20 and lines at y 20 and 70.
    const int gap = (height() - 2 * textHeight_) / 3;
    for (int i = 0; i < 2; ++i) {
        lines_[i].x = x;
        lines_[i].y = i == 0 ? gap : textHeight_ + 2 * gap;
        lines_[i].charWidth = metrics.averageCharWidth();
        lines_[i].lineHeight = textHeight_;
    }
    offscreen_ = QImage(size(), QImage::Format_RGB32);
    Render(rect());
    SetTimer(kWipeTimer, kWipeTickMs);
    show();
    return true;
}

// The line's y in the middle of its half of the window, with its font's measures.
void CLyricsWnd::Measure(int line) {
    CLyricLine& record = lines_[line - 1];
    const QFontMetrics metrics(fonts_[line - 1]);
    record.y = (line - 1) * (height() / 2) + height() / 4 - metrics.height() / 2;
    record.charWidth = metrics.averageCharWidth();
    record.lineHeight = metrics.height();
}

void CLyricsWnd::SetLine(int line, const std::string& text, int format, COLORREF textColour,
                         COLORREF wipeColour) {
    if (line != 1 && line != 2) {
        return;
    }
    const std::string cut = platform::TruncateDbcs(text, kMaxLyricBytes);
    const int i = line - 1;
    // Only a text over 32 bytes gets its own smaller font; the next shorter text brings the base
    // font back.
    if (cut.size() > kLineBytes) {
        LOGFONT shrunk = baseFont_;
        shrunk.lfHeight = ShrunkFontHeight(baseFont_.lfHeight, cut.size());
        fonts_[i] = LyricFont(shrunk);
        shrunk_[i] = true;
        Measure(line);
    } else if (shrunk_[i]) {
        fonts_[i] = LyricFont(baseFont_);
        shrunk_[i] = false;
        Measure(line);
    }
    // The running wipe's index may refer to the text being replaced, so it is dropped without
    // completing. This holds for a wipe on either line.
    wipe_.Cancel();
    CLyricLine& record = lines_[i];
    record.text = cut;
    record.format = format;
    record.textColour = textColour;
    record.wipeColour = wipeColour;
    // Taken after Measure, so that the band follows the current font's position and height.
    const QRect band(0, record.y, width(), record.lineHeight);
    Render(band);
    repaint(band);
}

void CLyricsWnd::StartSyllable(int line, std::size_t index, DWORD durationMs) {
    if ((line != 1 && line != 2) || index >= lines_[line - 1].text.size()) {
        return;
    }
    // In CP949 a byte of 0x80 or more starts a two-byte character.
    const int bytes = static_cast<unsigned char>(lines_[line - 1].text[index]) >= 0x80 ? 2 : 1;
    // Start hands back the previous syllable's last redraw; the new one first appears on a later
    // tick.
    if (const auto completed = wipe_.Start(line, index, bytes, durationMs)) {
        DrawSyllable(*completed);
    }
}

LRESULT CLyricsWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kWipeTimer) {
        if (const auto draw = wipe_.Tick()) {
            DrawSyllable(*draw);
        }
    }
    return 0;
}

// The prefix has to end on a character boundary, because it is converted from CP949 before
// measuring.
int CLyricsWnd::TextWidth(int line, std::size_t bytes) const {
    const std::string& text = lines_[line - 1].text;
    return QFontMetrics(fonts_[line - 1]).horizontalAdvance(platform::FromCp949(text.substr(0, bytes)));
}

void CLyricsWnd::DrawSyllable(const WipeDraw& draw) {
    const CLyricLine& record = lines_[draw.line - 1];
    if (draw.index >= record.text.size()) {
        return;
    }
    int left = record.x;
    if (draw.index > 0) {
        left += TextWidth(draw.line, draw.index) - 1;
    }
    // Render right-aligns within a box at least 32 characters wide, so the wipe shifts by the
    // unused part: at 10 pixels a character, a 200-pixel text moves 320 - 200 = 120.
    if (record.format == kAlignRight) {
        left += static_cast<int>(kLineBytes) * record.charWidth -
                TextWidth(draw.line, std::min(kLineBytes, record.text.size()));
    }
    int wide = draw.bytes * record.charWidth;
    // Two bytes at 12 pixels each make 24, and 50 percent of that is 12. At 0 or 100 the full
    // width stays.
    if (draw.percent >= 1 && draw.percent <= 99) {
        wide = wide * draw.percent / 100;
    }
    const QRect area(left, record.y, wide, record.lineHeight);
    lastWipe_ = area;
    QPainter painter(&offscreen_);
    // The whole syllable is drawn each time; the clip reveals only its sung left part.
    painter.setClipRect(area);
    painter.setFont(fonts_[draw.line - 1]);
    painter.setPen(QColorFromColorRef(record.wipeColour));
    painter.drawText(QRect(left, record.y, width(), record.lineHeight), Qt::AlignLeft | Qt::AlignTop,
                     platform::FromCp949(record.text.substr(draw.index, draw.bytes)));
    // The painter must let go of the image before repaint, which reads it at once.
    painter.end();
    repaint(area);
}

// Both lines are drawn whatever the band, and the clip keeps pixels outside it untouched. Any wipe
// colour inside the band is lost.
void CLyricsWnd::Render(const QRect& band) {
    QPainter painter(&offscreen_);
    painter.setClipRect(band);
    painter.fillRect(band, Qt::black);
    picture_.Paint(painter, offscreen_.rect());
    for (int i = 0; i < 2; ++i) {
        const CLyricLine& record = lines_[i];
        // Shorter texts still get a 32-character box, so centre and right alignment work against a
        // full line's width.
        const int bytes = static_cast<int>(std::max(kLineBytes, record.text.size()));
        const QRect area(record.x, record.y, bytes * record.charWidth, record.lineHeight);
        painter.setFont(fonts_[i]);
        painter.setPen(QColorFromColorRef(record.textColour));
        painter.drawText(area, AlignmentOf(record.format), platform::FromCp949(record.text));
    }
}

void CLyricsWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, offscreen_);
}

} // namespace singbox2
