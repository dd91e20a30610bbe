// reriv_room_pictures.cpp: drawing the game room's pictures.
#include "reriv_room_pictures.h"

#include "tesuji_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cstring>

namespace reriv_room_pictures {

namespace {

// Paints the game room's pictures in code and lists its sounds as notes. All pairs each output
// path with a function that draws the picture when called, so building the list paints nothing.
// The turn pictures, board thumbnails and icon start from tesuji_pictures, while the strips,
// captions and cursors are built from plain shapes and text. Sounds returns only data: turning the
// notes into samples and writing the files is left to the caller.
constexpr int kGlyph = 16;

// A stone on wood, 64 x 48; the to-move mark is a red triangle in the upper-left corner.
QImage TurnPicture(bool black, bool toMove) {
    // The image is not filled first, so the tile has to cover all 64 x 48 pixels; whatever reaches
    // beyond them is clipped.
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.drawImage(0, 0, tesuji_pictures::BoardTile(0, 64));
    const QImage mask = tesuji_pictures::BoardStone(37, black, 1);
    const QImage stone = tesuji_pictures::BoardStone(37, black, 2);
    const QRect target(14, 6, 37, 37);
    // The stone goes down in two passes. AND keeps the wood where the mask is white and clears it
    // where the mask is black; OR then adds the stone's colours to the cleared pixels. In the
    // other order the mask would wipe the stone out again.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(target, mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(target, stone);
    // Without this the OR mode would stay in force and mix the triangle's red with the wood bit by
    // bit.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (toMove) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawPolygon(QPolygon({QPoint(2, 2), QPoint(14, 2), QPoint(2, 14)}));
    }
    return image;
}

// A strip of letter glyphs, 16 x 16 each, on the button face colour.
QImage GlyphStrip(const char* letters, QColor ink) {
    // One byte makes one cell, so the letters must be ASCII: a multi-byte UTF-8 character would be
    // split over several cells. Cells follow the order of the letters, so the 20 letters of bitmap
    // 1007 give 320 x 16 pixels, and moving a letter moves its picture to another index.
    const int count = static_cast<int>(std::strlen(letters));
    QImage image(kGlyph * count, kGlyph, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("NanumGothic");
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QRect cell(i * kGlyph, 0, kGlyph, kGlyph);
        painter.setPen(QPen(ink, 1));
        painter.setBrush(QColor(236, 224, 190));
        // QRect corners are inclusive, so cell 0 runs from 0 to 15 and the adjusted one from 1 to
        // 13: a 13-pixel circle whose outline stays inside its cell.
        painter.drawEllipse(cell.adjusted(1, 1, -2, -2));
        painter.drawText(cell, Qt::AlignCenter, QString(QChar(letters[i])));
    }
    return image;
}

// The caption pictures: a keyboard (input) or a screen (output), 32 x 24 on the caption colour.
QImage CaptionPicture(bool input) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(QColor(51, 153, 153));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 1));
    if (input) {
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRoundedRect(QRect(3, 8, 26, 12), 2, 2);
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        for (int row = 0; row < 2; ++row) {
            for (int key = 0; key < 6; ++key) {
                // With a 1-pixel pen this covers 3 x 3 pixels, so the step of 4 leaves one pixel
                // between keys. The last key spans x 25 to 27, still on the keyboard.
                painter.drawRect(5 + key * 4, 10 + row * 4, 2, 2);
            }
        }
    } else {
        painter.setBrush(QColor(20, 40, 60));
        painter.drawRect(QRect(5, 3, 22, 15));
        // The stand needs the white pen set at the top, so it is drawn before the pen turns green
        // for the text lines.
        painter.drawLine(12, 21, 20, 21);
        painter.drawLine(16, 18, 16, 21);
        painter.setPen(QPen(QColor(160, 230, 160), 1));
        for (int line = 0; line < 3; ++line) {
            // The lines get shorter downwards: they end at x 20, 17 and 14 for y 7, 11 and 15.
            painter.drawLine(8, 7 + line * 4, 20 - line * 3, 7 + line * 4);
        }
    }
    return image;
}

// A stone being put down, for the board while a button is pressed.
QImage PressedCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QPointF(7.5, 7.5), 6, 6);
    painter.setPen(QPen(Qt::black, 1));
    // The cross comes after the stone so that it is not covered; both stay in the upper-left 16 x
    // 16 pixels of the canvas.
    painter.drawLine(0, 7, 15, 7);
    painter.drawLine(7, 0, 7, 15);
    return image;
}

// An I-beam with a small page, for the output window.
QImage OutputCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(4, 0, 10, 0);
    painter.drawLine(7, 0, 7, 15);
    painter.drawLine(4, 15, 10, 15);
    painter.setBrush(Qt::white);
    painter.drawRect(12, 8, 8, 10);
    painter.drawLine(14, 11, 18, 11);
    painter.drawLine(14, 14, 18, 14);
    return image;
}

// The module icon: black and white stones on a board corner.
QImage ModuleIcon() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(0, 0, tesuji_pictures::BoardPreview(0).scaled(32, 32));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    // The centres are about 14.1 pixels apart and the radii add up to 14, so the two stones just
    // meet without overlapping.
    painter.drawEllipse(QPointF(11, 11), 7, 7);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(21, 21), 7, 7);
    return image;
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    std::vector<std::pair<QString, std::function<QImage()>>> pictures;
    // Holds a reference to the local list, so it may only be used inside this function.
    const auto bitmap = [&pictures](int id, std::function<QImage()> draw) {
        pictures.emplace_back(QStringLiteral("BIN/res/RERIV/bitmap-%1.png").arg(id), std::move(draw));
    };
    bitmap(1001, [] { return TurnPicture(true, true); });
    bitmap(1002, [] { return TurnPicture(true, false); });
    bitmap(1003, [] { return TurnPicture(false, true); });
    bitmap(1004, [] { return TurnPicture(false, false); });
    // 대기실 물리기 재출력 상태저장 계속두기 패스 소리전환 바둑돌소리 판교체 계가요청 게임포기 무승부
    // 요청수락 요청거절 계가종료 계가취소 도움말 퇴실 다음메뉴 이전메뉴
    bitmap(1007, [] { return GlyphStrip("WBRSGPM*#=FDYNEC?Q><", QColor(20, 60, 120)); });
    for (int pattern = 0; pattern < 10; ++pattern) {
        // The pattern is captured by value because the function runs after the loop has ended. Ids
        // run from 1008 to 1017; 1018 is taken by the welcome picture in the same folder.
        bitmap(1008 + pattern, [pattern] { return tesuji_pictures::BoardPreview(pattern); });
    }
    // 판교체 수동진행 자동진행 최종화면 다음수 물리기 재출력 중단
    bitmap(1019, [] { return GlyphStrip("#MAL>BRQ", QColor(120, 40, 20)); });
    bitmap(380, [] { return CaptionPicture(true); });
    bitmap(381, [] { return CaptionPicture(false); });
    pictures.emplace_back(QStringLiteral("BIN/res/RERIV/cursor-1703.png"), PressedCursor);
    pictures.emplace_back(QStringLiteral("BIN/res/RERIV/cursor-1704.png"), OutputCursor);
    pictures.emplace_back(QStringLiteral("BIN/res/RERIV/icon-1.png"), ModuleIcon);
    return pictures;
}

// Each note is start in seconds, pitch in hertz and length in seconds. Notes may overlap: in wave
// 514 the second starts at 0.25 while the first sounds until 0.3, and the last ends at 1.0.
std::vector<std::pair<QString, std::vector<sounds::Note>>> Sounds() {
    return {
        {QStringLiteral("BIN/res/RERIV/wave-512.wav"), {{0, 1760.0, 0.04}, {0.005, 330.0, 0.06}}},
        {QStringLiteral("BIN/res/RERIV/wave-513.wav"), {{0, 1318.5, 0.12}}},
        {QStringLiteral("BIN/res/RERIV/wave-514.wav"),
         {{0, 880.0, 0.3}, {0.25, 659.3, 0.3}, {0.5, 440.0, 0.5}}},
        {QStringLiteral("BIN/res/RERIV/wave-515.wav"), {{0, 523.3, 0.3}, {0.1, 784.0, 0.4}}},
    };
}

} // namespace reriv_room_pictures
