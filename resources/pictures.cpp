// pictures.cpp: the strips, the icon, the splash and the connect dialog's pictures.
#include "pictures.h"

#include "art.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace pictures {

namespace {

using namespace art;

// Korean captions, from UTF-8.
QString Ko(const char* utf8) {
    // The escapes spell out UTF-8 bytes, so the captions do not depend on the encoding the
    // compiler assumes for the source. When editing one, never put a hex digit directly after an
    // escape: \x takes in every hex digit that follows.
    return QString::fromUtf8(utf8);
}

// The connect dialog's layout, in its pixels.
constexpr int kHeaderHeight = 64;
constexpr int kPanelTop = 232; // the fields and buttons sit on the panel below
const QRectF kStatusLine(4, 240, kLoginSize.width() - 8, 18);
const QRectF kIdField(116, 263, 119, 14);
const QRectF kPasswordField(116, 300, 118, 17);

} // namespace

// The glyph order fixes the cell numbers: glyph i fills the cell at x = i * cell width, so ten
// glyphs of 16 x 16 give a strip of 160 x 16. Inserting a glyph shifts all cells after it.
QImage ToolBarStrip(const std::vector<icons::Glyph>& glyphs, QSize cell) {
    QImage strip = NewImage(cell.width() * static_cast<int>(glyphs.size()), cell.height(), Qt::transparent);
    QPainter painter(&strip);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const QRectF box(static_cast<qreal>(i) * cell.width(), 0, cell.width(), cell.height());
        icons::DrawGlyph(painter, glyphs[i], box);
    }
    return strip;
}

QImage MenuStrip() {
    const icons::Glyph glyphs[] = {icons::Glyph::FolderClosed, icons::Glyph::FolderOpen,
                                   icons::Glyph::FavoriteItem};
    QImage strip = NewImage(16 * 6, 16, Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < 6; ++i) {
        // Two cells share a glyph, the odd one highlighted: i = 3 takes glyph 1, the open folder,
        // highlighted at x = 48.
        icons::DrawGlyph(painter, glyphs[i / 2], QRectF(i * 16, 0, 16, 16), i % 2 == 1);
    }
    // The painter has to let go of the strip before its pixels are edited directly.
    painter.end();
    KeepOffKeyColour(strip);
    return strip;
}

// Works in place and reads each row as QRgb values, so the strip must have 32 bits per pixel.
void KeepOffKeyColour(QImage& strip) {
    // Antialiased edges blend towards white; they become white, the key colour, or stay apart.
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            // All three channels must exceed 250: (252, 253, 251) becomes white, while (250, 255,
            // 255) and a pure yellow stay. Alpha is not tested, and a pixel that is changed
            // becomes fully opaque.
            if (line[x] != qRgb(255, 255, 255) && qRed(line[x]) > 250 && qGreen(line[x]) > 250 &&
                qBlue(line[x]) > 250) {
                line[x] = qRgb(255, 255, 255);
            }
        }
    }
}

QImage BandBackground() {
    QImage image = NewImage(kBandBackgroundSize.width(), kBandBackgroundSize.height(), kFace);
    QPainter painter(&image);
    // The shade changes only from top to bottom, so copies set side by side join without a seam.
    QLinearGradient shade(0, 0, 0, image.height());
    shade.setColorAt(0, kFace.lighter(103));
    shade.setColorAt(1, kFace.darker(104));
    painter.fillRect(image.rect(), shade);
    return image;
}

QImage AppIcon() {
    QImage icon = NewImage(kAppIconSize, kAppIconSize, Qt::transparent);
    QPainter painter(&icon);
    Prepare(painter);
    // One pixel stays free on every side, leaving 30 x 30 for the mark.
    DrawMark(painter, QRectF(1, 1, kAppIconSize - 2, kAppIconSize - 2));
    return icon;
}

QImage Splash() {
    const int w = kSplashSize.width();
    const int h = kSplashSize.height();
    QImage image = NewImage(w, h, kBlue);
    QPainter painter(&image);
    Prepare(painter);
    // Large soft rings on the right: the network the service opens.
    painter.setPen(Qt::NoPen);
    const QColor rings[] = {kBlueLight, kBlue.lighter(112), kBlueDark};
    const qreal radii[] = {230, 170, 110};
    // The rings share a centre at (440, 310), just below the picture, so only their upper left
    // parts show. They go from largest to smallest because they are translucent: each smaller one
    // tints those beneath it. Colours and radii are paired by index.
    for (int i = 0; i < 3; ++i) {
        QColor c = rings[i];
        c.setAlpha(i == 2 ? 120 : 90);
        painter.setBrush(c);
        painter.drawEllipse(QPointF(w - 40, h + 10), radii[i], radii[i]);
    }
    painter.setBrush(kOrange);
    painter.drawEllipse(QPointF(w - 96, 92), 9, 9);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(w - 170, 150), 5, 5);
    painter.drawEllipse(QPointF(w - 60, 180), 4, 4);

    DrawMarkOnBrand(painter, QRectF(40, 70, 64, 64));
    DrawText(painter, QRectF(120, 64, 320, 76), QStringLiteral("Veskaro"), WordmarkFont(58), kPaper,
             Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(painter, QRectF(42, 150, 400, 28),
             Ko("\xEC\x84\xB8\xEC\x83\x81\xEA\xB3\xBC \xEC\x9D\xB4\xEC\x96\xB4\xEC\xA7\x80\xEB\x8A\x94 "
                "\xEC\x98\xA8\xEB\x9D\xBC\xEC\x9D\xB8 \xEC\x84\x9C\xEB\xB9\x84\xEC\x8A\xA4"),
             TextFont(19, true), kSky, Qt::AlignLeft | Qt::AlignVCenter); // "세상과 이어지는 온라인 서비스"

    // The line and the two texts below it keep the same side margins of 42: the right box ends at
    // 238 + 200 = 438, as the line does. The boxes overlap between x = 238 and 302, so longer
    // texts could collide.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.drawLine(QPointF(42, h - 52), QPointF(w - 42, h - 52));
    DrawText(painter, QRectF(42, h - 44, 260, 24), QStringLiteral("Veskaro 98  V.98.20 Plus"), TextFont(13),
             QColor(255, 255, 255, 210), Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(painter, QRectF(w - 242, h - 44, 200, 24),
             Ko("\xEC\x8B\x9C\xEC\x9E\x91\xED\x95\x98\xEB\x8A\x94 \xEC\xA4\x91..."), TextFont(13),
             QColor(255, 255, 255, 210), Qt::AlignRight | Qt::AlignVCenter); // "시작하는 중..."
    return image;
}

// Paints only the fixed parts of the dialog. The order matters: the panel's fill would cover the
// frames and captions if it came after them.
QImage LoginBackground() {
    const int w = kLoginSize.width();
    const int h = kLoginSize.height();
    QImage image = NewImage(w, h, kPaper);
    QPainter painter(&image);
    Prepare(painter);

    // Header: the mark and the service name on the brand blue.
    painter.fillRect(QRectF(0, 0, w, kHeaderHeight), kBlue);
    DrawMarkOnBrand(painter, QRectF(18, 14, 36, 36));
    DrawText(painter, QRectF(64, 10, 200, 44), QStringLiteral("Veskaro"), WordmarkFont(30), kPaper,
             Qt::AlignLeft | Qt::AlignVCenter);
    DrawText(painter, QRectF(w - 190, 10, 172, 44),
             Ko("\xEC\x98\xA8\xEB\x9D\xBC\xEC\x9D\xB8 \xEC\x84\x9C\xEB\xB9\x84\xEC\x8A\xA4 "
                "\xEC\xA0\x91\xEC\x86\x8D"),
             TextFont(14, true), kSky, Qt::AlignRight | Qt::AlignVCenter); // "온라인 서비스 접속"

    // Under the connect animation.
    DrawText(painter, QRectF(0, 192, w, 24),
             Ko("Veskaro\xEC\x97\x90 \xEC\x98\xA4\xEC\x8B\xA0 \xEA\xB2\x83\xEC\x9D\x84 "
                "\xED\x99\x98\xEC\x98\x81\xED\x95\xA9\xEB\x8B\x88\xEB\x8B\xA4"),
             TextFont(13), kGrey); // "Veskaro에 오신 것을 환영합니다"

    // Panel of the fields and buttons, with the status line's frame on its edge.
    painter.fillRect(QRectF(0, kPanelTop, w, h - kPanelTop), kPanel);
    painter.setPen(QPen(kLine, 1));
    // The half pixel puts the pen on the centre of row 232; on a whole coordinate, antialiasing
    // would spread the line over two rows.
    painter.drawLine(QPointF(0, kPanelTop + 0.5), QPointF(w, kPanelTop + 0.5));
    painter.setBrush(kPaper);
    // The frames lie on whole coordinates, so antialiasing is off while they are drawn to keep
    // them one pixel wide and sharp. The status frame lies directly around its area, at x = 3 and
    // 420 for pixels 4 to 419. The password frame leaves a gap of one pixel, at x = 114 and 235
    // for pixels 116 to 233.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(kStatusLine.adjusted(-1, -1, 0, 0));
    painter.drawRect(kPasswordField.adjusted(-2, -2, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Captions of the two fields, right-aligned before them.
    const QFont caption = TextFont(13, true);
    // The box grows by 3 pixels above and below the field, so the text has more height yet stays
    // centred on it. It ends at x = 106, 10 before the field.
    DrawText(painter, QRectF(16, kIdField.top() - 3, 90, kIdField.height() + 6),
             Ko("\xED\x9A\x8C\xEC\x9B\x90 ID"), caption, kInk,
             Qt::AlignRight | Qt::AlignVCenter); // "회원 ID"
    DrawText(painter, QRectF(16, kPasswordField.top() - 2, 90, kPasswordField.height() + 4),
             Ko("\xEB\xB9\x84\xEB\xB0\x80\xEB\xB2\x88\xED\x98\xB8"), caption, kInk,
             Qt::AlignRight | Qt::AlignVCenter); // "비밀번호"
    // The hint fits between the ID field, which ends at y = 277, and the password frame, which
    // starts at 298.
    DrawText(painter, QRectF(116, 279, 200, 18),
             Ko("\xEC\x98\x88) GUEST, \xEC\x8B\xA0\xEA\xB7\x9C\xEA\xB0\x80\xEC\x9E\x85"), TextFont(11), kGrey,
             Qt::AlignLeft | Qt::AlignVCenter); // "예) GUEST, 신규가입"
    return image;
}

QImage LoginButtonPicture(LoginButton button, int state) {
    const int w = kLoginButtonSize.width();
    const int h = kLoginButtonSize.height();
    QImage image = NewImage(w, h, kPanel);
    QPainter painter(&image);
    Prepare(painter);

    // These colours are the normal look; any state other than 2 or 3 keeps them.
    QColor card = kPaper;
    QColor border = kLine;
    QColor text = kInk;
    if (state == 2) {
        card = kBlue;
        border = kBlueDark;
        text = kPaper;
    } else if (state == 3) {
        card = kPanel.darker(103);
        border = kLine;
        text = kGrey;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(card);
    // The inset of half a pixel centres the border on the outermost pixels, so it is neither
    // blurred nor cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);

    // The glyph in a disc, then the caption.
    const QPointF centre(w / 2.0, 21);
    // The button picks the colour first, then states 2 and 3 override it, so in those states the
    // buttons differ only by glyph and caption.
    QColor disc = button == LoginButton::Connect ? kGreen : button == LoginButton::Cancel ? kRed : kBlue;
    if (state == 2) {
        disc = kPaper;
    } else if (state == 3) {
        disc = kGrey.lighter(130);
    }
    // The ink must stand out from the disc: state 2 has a white disc and so needs a blue glyph.
    const QColor ink = state == 2 ? kBlue : kPaper;
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, 13, 13);
    QPen pen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (button) {
    // Offsets count from the disc's centre. The farthest corner, (7, 7), is about 9.9 away, so the
    // glyph stays inside the radius of 13 even with the pen's width.
    case LoginButton::Connect: { // a plug going in: arrow into a bracket
        painter.drawLine(centre + QPointF(-7, 0), centre + QPointF(3, 0));
        painter.drawPolyline(
            QPolygonF({centre + QPointF(-1, -4.5), centre + QPointF(3.5, 0), centre + QPointF(-1, 4.5)}));
        painter.drawPolyline(QPolygonF({centre + QPointF(3, -7), centre + QPointF(7, -7),
                                        centre + QPointF(7, 7), centre + QPointF(3, 7)}));
        break;
    }
    case LoginButton::Cancel:
        painter.drawLine(centre + QPointF(-5, -5), centre + QPointF(5, 5));
        painter.drawLine(centre + QPointF(5, -5), centre + QPointF(-5, 5));
        break;
    case LoginButton::Setup: { // a gear
        // Moving the origin to the centre before rotating makes the teeth turn about it, 45
        // degrees apart. The restore is needed because the angle is counted from zero each time.
        // The teeth start at 5.5, within the ring's stroke, which reaches 4.6 + 1.3 = 5.9, so they
        // join it.
        for (int i = 0; i < 8; ++i) {
            painter.save();
            painter.translate(centre);
            painter.rotate(i * 45);
            painter.drawLine(QPointF(0, -5.5), QPointF(0, -8.2));
            painter.restore();
        }
        painter.drawEllipse(centre, 4.6, 4.6);
        break;
    }
    }
    // Indexed by the enum's value, so the order must stay that of LoginButton: Connect 0, Cancel
    // 1, Setup 2.
    const char* captions[] = {"\xEC\xA0\x91\xEC\x86\x8D", "\xEC\xB7\xA8\xEC\x86\x8C",
                              "\xEC\x84\xA4\xEC\xA0\x95"}; // "접속", "취소", "설정"
    DrawText(painter, QRectF(0, 36, w, 16), Ko(captions[static_cast<int>(button)]), TextFont(12, true), text);
    return image;
}

// The title must be UTF-8, as it goes through Ko. It wraps at word breaks in a box of 94 x 40
// starting at y = 88, so long titles need checking.
QImage ProfilePagePicture(const char* title) {
    const int w = kProfilePageSize.width();
    const int h = kProfilePageSize.height();
    QImage image = NewImage(w, h, kBlue);
    QPainter painter(&image);
    Prepare(painter);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, kBlueLight);
    shade.setColorAt(1, kBlueDark);
    painter.fillRect(image.rect(), shade);
    painter.setPen(QPen(kSky, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(4.5, 4.5, w - 9, h - 9));
    // Centred by the width: (110 - 44) / 2 = 33 pixels remain on either side.
    DrawMarkOnBrand(painter, QRectF((w - 44) / 2.0, 28, 44, 44));
    DrawText(painter, QRectF(8, 88, w - 16, 40), Ko(title), TextFont(13, true), kPaper,
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    return image;
}

} // namespace pictures
