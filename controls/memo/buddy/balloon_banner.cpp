// balloon_banner.cpp: the balloon shapes, the painting of letters and buttons, their drag and press
// handling, and the banner's layout, timer and loop.
#include "controls/memo/buddy/balloon_banner.h"

#include "controls/memo/buddy/buddy_resources.h"
#include "controls/memo/buddy/buddy_texts.h"
#include "platform/text/cp949.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <ctime>
#include <random>

namespace banner {

namespace {

// Shows a text as a row of balloon windows with buttons below and turns the mouse input on them
// into one numeric result. Show creates the windows, has each paint itself into its own image and
// places them; paint events then just copy that image. Letters and buttons report to
// CBalloonBanner by message, and its WindowProc stops the timer, lays the row out again or calls
// End. The first End stores the result, destroys the windows and quits the loop in RunModal. Row
// defines the balloon's shape, from which the mask, the body fill and the outline are built.
RandomSource g_testRandom;

// The balloon's pixels row by row (first and last x, inclusive): the body over x 0 to 49 and y 0
// to 57, widest from y 18 to 32, the knot (x 22 to 27) to y 61, the collar (x 17 to 31) at y 62 to
// 65 and the string (x 24 to 25) down to the tile's bottom.
std::pair<int, int> Row(int y) {
    // The bands are tested from the bottom up, so each test needs just its upper edge.
    if (y >= 66) {
        return {24, 25};
    }
    if (y >= 62) {
        return {17, 31};
    }
    if (y >= 58) {
        return {22, 27};
    }
    double half = 25.0;
    if (y < 18) {
        // Dividing by 18.5 instead of 18 keeps t below 1, so the top row still has a width: at y
        // 0, t is 0.973, half is 5.77 and the row runs from x 20 to 29.
        const double t = (18.0 - y) / 18.5;
        half = 25.0 * std::sqrt(1.0 - t * t);
    } else if (y > 32) {
        // The lower curve is longer, 26.5 against 18.5, which gives the balloon its taper: at y 57
        // the row runs from x 17 to 32.
        const double t = (y - 32.0) / 26.5;
        half = std::max(3.0, 25.0 * std::sqrt(1.0 - t * t));
    }
    // The right end mirrors the left within 50 pixels: a half of 25 gives 0 and 49.
    const int left = std::clamp(static_cast<int>(std::ceil(25.0 - half)), 0, 22);
    return {left, 49 - left};
}

// Goes down the left edge and back up the right one, two points per row, so the points run around
// the shape in order and drawPolygon can close it.
QPolygon RowsPolygon(int lastRow) {
    QPolygon polygon;
    for (int y = 0; y <= lastRow; ++y) {
        polygon << QPoint(Row(y).first, y);
    }
    for (int y = lastRow; y >= 0; --y) {
        polygon << QPoint(Row(y).second, y);
    }
    return polygon;
}

QRegion RowsRegion(int lastRow) {
    QRegion region;
    for (int y = 0; y <= lastRow; ++y) {
        const auto [left, right] = Row(y);
        // Row's ends are inclusive, hence the added 1 in the width.
        region += QRect(left, y, right - left + 1, 1);
    }
    return region;
}

QColor Colour(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// Every second pixel of the rows inside the region, shifted by one on odd rows.
void Checker(QPainter& painter, const QRegion& region, int firstRow, int lastRow, int firstX, int endX,
             QColor colour) {
    painter.setPen(colour);
    for (int y = firstRow; y <= lastRow; ++y) {
        // With firstX 33, row 4 starts at x 33 and row 5 at x 34. lastRow is included, endX is
        // not.
        for (int x = (y % 2) + firstX; x < endX; x += 2) {
            if (region.contains(QPoint(x, y))) {
                painter.drawPoint(x, y);
            }
        }
    }
}

void Fill(QPainter& painter, const QRegion& region, QColor colour) {
    for (const QRect& rect : region) {
        painter.fillRect(rect, colour);
    }
}

QFont BoldFont(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    // A size in pixels keeps the letter fitted to the fixed tile whatever the screen's DPI.
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QPolygon OutlinePolygon() {
    return RowsPolygon(kTileHeight - 1);
}

QPolygon BodyPolygon() {
    // Row 61 is the last of the knot; the collar and the string stay outside the body.
    return RowsPolygon(61);
}

QPolygon HighlightPolygon() {
    // Spans x 33 to 41 and y 4 to 12. CBalloonLetter::Paint passes these bounds to Checker as
    // numbers, so both must change together.
    return QPolygon({{33, 4},
                     {33, 10},
                     {34, 11},
                     {36, 11},
                     {37, 12},
                     {41, 12},
                     {41, 11},
                     {40, 10},
                     {40, 8},
                     {39, 7},
                     {39, 6},
                     {38, 6},
                     {37, 5},
                     {35, 5},
                     {34, 4}});
}

void SetRandomSourceForTests(RandomSource random) {
    g_testRandom = std::move(random);
}

} // namespace banner

using namespace banner;

// CBalloonLetter.

CBalloonLetter::CBalloonLetter(CBalloonBanner& banner, int index, const std::string& letter)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_banner(banner), m_nIndex(index), m_strLetter(letter),
      m_picture(kTileWidth, kTileHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("balloon-%1").arg(index));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kTileWidth, kTileHeight);
    // The mask gives the window the balloon's shape, so clicks beside it reach whatever lies
    // behind.
    setMask(RowsRegion(kTileHeight - 1));
    setCursor(BuddyCursor(290, Qt::PointingHandCursor));
    move(0, 0);
}

// Paints in layers, each over the last: background, body, letter, highlight. The background fill
// also initialises m_picture, so this must run before the window is shown. Within the mask, the
// body leaves the background visible at the collar and the string.
void CBalloonLetter::Paint(const BalloonScheme& scheme, const PaintStyle& body) {
    QPainter painter(&m_picture);
    const PaintStyle& back = scheme.background;
    if (back.pattern) {
        painter.fillRect(m_picture.rect(), Colour(back.patternFill));
        painter.fillRect(m_picture.rect(), QBrush(Colour(back.colour), Qt::CrossPattern));
    } else {
        painter.fillRect(m_picture.rect(), Colour(back.colour));
    }

    const QRegion bodyRegion = RowsRegion(61);
    if (body.pattern) {
        Fill(painter, bodyRegion, Colour(body.patternFill));
        Checker(painter, bodyRegion, 0, 61, 0, kTileWidth, Colour(body.colour));
    } else {
        Fill(painter, bodyRegion, Colour(body.colour));
    }
    if (body.outline) {
        painter.setPen(Colour(body.outlineColour));
        painter.drawPolygon(BodyPolygon());
    }

    // In CP949 a first byte with the high bit set starts a two-byte character: 'A' (0x41) is
    // narrow, 0xB1 is wide. The letter must not be empty, since front() is read.
    const bool wide = (static_cast<unsigned char>(m_strLetter.front()) & 0x80) != 0;
    const QStringList families = wide ? QStringList{platform::FromCp949("\xB1\xBC\xB8\xB2"), "NanumGothic"}
                                      : QStringList{"Comic Sans MS", "Comic Neue"};
    const QRect box(0, 0, kTileWidth, LetterBottom(m_strLetter));
    const QString text = platform::FromCp949(m_strLetter);
    const PaintStyle& style = scheme.text;
    // The outline is the same text drawn larger underneath, 50 against 47 pixels or 36 against 33.
    // Both share the centre and bottom of the box, so the larger one shows as a rim.
    if (style.outline) {
        painter.setFont(BoldFont(families, wide ? 36 : 50));
        painter.setPen(Colour(style.outlineColour));
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, text);
        painter.setFont(BoldFont(families, wide ? 33 : 47));
    } else {
        painter.setFont(BoldFont(families, wide ? 36 : 50));
    }
    painter.setPen(Colour(style.colour));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, text);

    const PaintStyle& gloss = scheme.highlight;
    const QRegion glossRegion(HighlightPolygon(), Qt::WindingFill);
    if (gloss.pattern) {
        Fill(painter, glossRegion, Colour(gloss.patternFill));
        Checker(painter, glossRegion, 4, 12, 33, 42, Colour(gloss.colour));
    } else {
        Fill(painter, glossRegion, Colour(gloss.colour));
    }
    if (gloss.outline) {
        painter.setPen(Colour(gloss.outlineColour));
        painter.drawPolygon(HighlightPolygon());
    }
    update();
}

void CBalloonLetter::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, m_picture);
}

void CBalloonLetter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_banner.SendMessage(CBalloonBanner::kMsgHold);
    m_bDragging = true;
    m_last = event->globalPosition().toPoint();
    m_start = geometry();
    m_rect = m_start;
    m_nMoves = 0;
    // With the mouse grabbed, moves still arrive when a fast drag leaves the balloon.
    grabMouse();
}

void CBalloonLetter::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging) {
        return;
    }
    const QPoint now = event->globalPosition().toPoint();
    // Global positions are used because local ones would shift with the moving window. m_rect
    // follows every step, even those on which the window stays put: after three steps of 5 pixels
    // it is at 15, the window at 10.
    m_rect.translate(now - m_last);
    m_last = now;
    // Moving on every second step keeps the balloon from lagging behind a fast drag.
    if (++m_nMoves % 2 == 0) {
        move(m_rect.topLeft());
    }
}

void CBalloonLetter::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging || event->button() != Qt::LeftButton) {
        return;
    }
    m_bDragging = false;
    releaseMouse();
    // Makes up the step that an odd number of moves leaves undone.
    move(m_rect.topLeft());
    // A click, or a drag that ends where it began, leaves the row as it is.
    if (m_rect != m_start) {
        m_banner.SendMessage(CBalloonBanner::kMsgRegroup, static_cast<WPARAM>(m_nIndex));
    }
}

// CBannerButton.

CBannerButton::CBannerButton(CBalloonBanner& banner, int kind)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_banner(banner), m_nKind(kind), m_strText(kind == 0   ? buddytext::kButtonMemo
                                                 : kind == 1 ? buddytext::kButtonTalk
                                                             : buddytext::kButtonOk),
      m_picture(kButtonWidth, kButtonHeight, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("banner-button-%1").arg(kind));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kButtonWidth, kButtonHeight);
    setCursor(Qt::ArrowCursor);
    move(0, 0);
}

void CBannerButton::Paint(bool pressed) {
    // Remembered so that mouseMoveEvent repaints just when the pointer crosses the button's edge.
    m_bPressed = pressed;
    const QPalette palette = QGuiApplication::palette();
    QPainter painter(&m_picture);
    painter.fillRect(m_picture.rect(), palette.button());
    const QPixmap icon = BuddyPicture("icon", 287 + m_nKind);
    const QColor light = palette.light().color();
    const QColor shadow = palette.dark().color();
    QRect textRect;
    if (!pressed) {
        textRect = QRect(QPoint(29, 1), QPoint(80, 21));
        painter.setPen(light);
        painter.drawLine(1, 1, 79, 1);
        painter.drawLine(1, 1, 1, 29);
        painter.setPen(shadow);
        painter.drawPolyline(QPolygon({{2, 29}, {79, 29}, {79, 2}}));
        painter.setPen(Qt::black);
        painter.drawPolyline(QPolygon({{1, 30}, {80, 30}, {80, 1}}));
        painter.drawPixmap(2, 0, icon);
    } else {
        // Pressed, the text and icon sit one pixel further right and down, and the light and dark
        // edges change sides.
        textRect = QRect(QPoint(30, 1), QPoint(81, 22));
        painter.setPen(Qt::black);
        painter.drawLine(1, 1, 80, 1);
        painter.drawLine(1, 1, 1, 30);
        painter.setPen(shadow);
        painter.drawLine(2, 2, 79, 2);
        painter.drawLine(2, 2, 2, 29);
        painter.setPen(light);
        painter.drawPolyline(QPolygon({{2, 30}, {80, 30}, {80, 2}}));
        painter.drawPixmap(3, 1, icon);
    }
    QFont font;
    font.setFamilies({platform::FromCp949("\xB1\xBC\xB8\xB2"), "NanumGothic"});
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(palette.buttonText().color());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                     platform::FromCp949(m_strText));
    update();
}

void CBannerButton::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, m_picture);
}

void CBannerButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    Paint(true);
    m_banner.SendMessage(CBalloonBanner::kMsgHold);
    grabMouse();
}

void CBannerButton::mouseMoveEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_bPressed) {
        Paint(inside);
    }
}

void CBannerButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    releaseMouse();
    Paint(false);
    // Letting go outside the button cancels the press, though the timer stopped by kMsgHold stays
    // stopped.
    if (rect().contains(event->position().toPoint())) {
        // Posted, not sent: End destroys this button, which must not happen while its own handler
        // is still running.
        m_banner.PostMessage(CBalloonBanner::kMsgReleased, static_cast<WPARAM>(m_nKind));
    }
}

// CBalloonBanner.

CBalloonBanner::CBalloonBanner(const std::string& text, bool withButtons)
    : m_strText(text), m_bButtons(withButtons) {
    if (g_testRandom) {
        m_random = g_testRandom;
    } else {
        // Copies of the lambda share one engine through the pointer, so a copy continues the
        // number sequence instead of repeating it.
        auto engine = std::make_shared<std::mt19937>(static_cast<unsigned>(std::time(nullptr)));
        m_random = [engine] { return static_cast<unsigned>((*engine)()); };
    }
}

CBalloonBanner::~CBalloonBanner() {
    KillTimer(kTimer);
    CloseWindows();
}

// Null for an index out of range and for a slot that is not filled, before Show or after
// CloseWindows; callers must test for it.
CBalloonLetter* CBalloonBanner::Letter(int index) const {
    return index >= 0 && index < 8 ? m_letters[static_cast<std::size_t>(index)].get() : nullptr;
}

CBannerButton* CBalloonBanner::Button(int kind) const {
    return kind >= 0 && kind < 3 ? m_buttons[static_cast<std::size_t>(kind)].get() : nullptr;
}

bool CBalloonBanner::Show() {
    // A filled first slot means the banner is already showing. The loop below indexes m_letters
    // unchecked, so the length limit must keep the letters within its 8 slots.
    if (m_strText.empty() || m_strText.size() >= kMaxTextBytes || m_letters[0]) {
        return false;
    }
    m_nScheme = ChooseScheme(m_random, m_nScheme);
    const BalloonScheme& scheme = kSchemes[m_nScheme];
    const std::vector<std::string> letters = SplitLetters(m_strText);
    m_nCount = static_cast<int>(letters.size());
    for (int n = 0; n < m_nCount; ++n) {
        auto& letter = m_letters[static_cast<std::size_t>(n)];
        letter = std::make_unique<CBalloonLetter>(*this, n, letters[static_cast<std::size_t>(n)]);
        // The three body styles repeat along the row: letters 0, 3 and 6 share one.
        letter->Paint(scheme, scheme.body[n % 3]);
    }
    // Without the full set, the loop starts at kind 2 and creates the OK button alone.
    for (int kind = m_bButtons ? 0 : 2; kind < 3; ++kind) {
        auto& button = m_buttons[static_cast<std::size_t>(kind)];
        button = std::make_unique<CBannerButton>(*this, kind);
        button->Paint(false);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const Point origin = BannerOrigin(work.width(), work.height(), m_nCount);
    // BannerOrigin knows just the size of the work area, so its corner is added here: a work area
    // starting at y 40 moves the row down by 40. The -1 excepts no letter.
    Layout({work.left() + origin.x, work.top() + origin.y}, -1);
    SetTimer(kTimer, kTimeoutMs);
    return true;
}

// Draws a new random order on each call, so a regroup can arrange the letters differently. A
// letter without a place stays where it is, as the dragged one must.
void CBalloonBanner::Layout(Point origin, int excepted) {
    const std::vector<std::optional<Point>> places =
        LayoutLetters(origin, RandomOrder(m_random, m_nCount), excepted);
    for (int n = 0; n < m_nCount; ++n) {
        if (const auto& place = places[static_cast<std::size_t>(n)];
            place && m_letters[static_cast<std::size_t>(n)]) {
            m_letters[static_cast<std::size_t>(n)]->move(place->x, place->y);
            m_letters[static_cast<std::size_t>(n)]->show();
        }
    }
    for (const auto& [kind, place] : LayoutButtons(origin, m_nCount, m_bButtons)) {
        if (CBannerButton* button = Button(kind)) {
            button->move(place.x, place.y);
            button->show();
        }
    }
}

int CBalloonBanner::RunModal() {
    // A banner that has already ended returns its result at once; a loop started now would have no
    // End left to quit it.
    if (m_nResult == 0) {
        QEventLoop loop;
        m_pLoop = &loop;
        loop.exec();
        m_pLoop = nullptr;
    }
    return m_nResult;
}

void CBalloonBanner::End(int result) {
    // The first result stands; a later Close or Cancel changes nothing.
    if (m_nResult != 0) {
        return;
    }
    m_nResult = result;
    KillTimer(kTimer);
    CloseWindows();
    // m_pLoop is null when the banner is shown without RunModal.
    if (m_pLoop) {
        m_pLoop->quit();
    }
}

// Deletes the widgets at once, so it must not be reached from inside a letter's or button's own
// event handler.
void CBalloonBanner::CloseWindows() {
    for (auto& letter : m_letters) {
        letter.reset();
    }
    for (auto& button : m_buttons) {
        button.reset();
    }
}

LRESULT CBalloonBanner::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case kMsgHold:
        // Nothing starts the timer again: after the first press on a balloon or button the banner
        // no longer times out.
        KillTimer(kTimer);
        break;
    case kMsgRegroup:
        if (const CBalloonLetter* letter = Letter(static_cast<int>(wParam))) {
            const int index = static_cast<int>(wParam);
            // The row's origin is worked out from where the letter was dropped and its index, and
            // the letter itself is excepted from the move.
            Layout(RegroupOrigin({letter->x(), letter->y()}, index), index);
        }
        break;
    case kMsgReleased:
        if (wParam <= 2) {
            // Kinds 0, 1 and 2 become results 1, 2 and 3, since 0 means that the banner is still
            // running.
            End(static_cast<int>(wParam) + 1);
        }
        break;
    case WM_TIMER:
        // Close ends with 3, so a timeout and the OK button give the same result.
        if (wParam == kTimer) {
            Close();
        }
        break;
    default:
        break;
    }
    return 0;
}
