// navi_popup.cpp: the pop-up's shape, button, lifetime and drawing.
#include "controls/navigator/navi_popup.h"

#include "controls/navigator/tree_rules.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <algorithm>

namespace {

// "메뉴상태에서만 네비게이션이 가능합니다."
constexpr char kPopupText[] = "\xB8\xDE\xB4\xBA\xBB\xF3\xC5\xC2\xBF\xA1\xBC\xAD\xB8\xB8 "
                              "\xB3\xD7\xBA\xF1\xB0\xD4\xC0\xCC\xBC\xC7\xC0\xCC \xB0\xA1\xB4\xC9\xC7\xD5"
                              "\xB4\xCF\xB4\xD9.";
// "메뉴로 이동:"
constexpr char kGoToMenu[] = "\xB8\xDE\xB4\xBA\xB7\xCE \xC0\xCC\xB5\xBF:";
// "굴림체", the fixed Korean face; a Nanum face stands in for it.
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";
const QSize kPopupSize(150, 50);
const QSize kButtonSize(30, 15);
const QColor kBackground(255, 255, 180);
constexpr int kMargin = 4;
// Lines stand as close as the face's height, so that three lines and the button's line fit.
constexpr int kLineHeight = 12;
constexpr int kTop = 1;

// A one-pixel pen draws the right and bottom edges just outside the rectangle's own pixels, so the
// rectangle is one smaller each way: 150 by 50 becomes 149 by 49 and the outline stays inside the
// widget.
QRect Frame(const QSize& size) {
    return QRect(QPoint(), size).adjusted(0, 0, -1, -1);
}

} // namespace

CNaviPopup::CNaviPopup(QWidget* tree, HWND owner, UINT message, const QPoint& screenPoint)
    : QWidget(tree, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(owner),
      m_nMessage(message), m_strText(kPopupText) {
    setObjectName(QString::number(kPopupId));
    // Showing the pop-up must not take the keyboard focus from the window the member works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_font.setFamilies({platform::FromCp949(kGulimChe), QStringLiteral("NanumGothicCoding")});
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Medium);
    setGeometry(QRect(screenPoint, kPopupSize));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPoint(), kPopupSize), 5, 5);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));

    m_pButton = new QPushButton(this);
    m_pButton->setObjectName(QString::number(kButtonId));
    m_pButton->resize(kButtonSize);
    // Posted, not sent: the tree view destroys this pop-up when the message arrives.
    QObject::connect(m_pButton, &QPushButton::clicked, m_pButton,
                     [this] { ::PostMessage(m_owner, m_nMessage, 0, 0); });
    // The button's place is computed from the same lines, font and label width that paintEvent
    // uses for the label, so a change to the layout has to be made in both places or the button
    // drifts away from its label.
    const std::vector<std::string> lines = Lines();
    const QFontMetrics metrics(m_font);
    const QString label = platform::FromCp949(kGoToMenu);
    const int labelWidth = metrics.horizontalAdvance(label);
    const int top = kTop + static_cast<int>(lines.size()) * kLineHeight;
    const int left = (kPopupSize.width() - labelWidth - kButtonSize.width()) / 2;
    // With three lines top is 1 + 3 * 12 = 37, but the button may start no lower than 50 - 15 - 2
    // = 33, so it moves up to 33 and keeps two pixels free below it. With two lines it stays at
    // 25.
    m_pButton->move(left + labelWidth, std::min(top, kPopupSize.height() - kButtonSize.height() - 2));
    SetTimer(kCloseTimer, kLifetimeMs);
}

CNaviPopup::~CNaviPopup() = default;

// The close timer is stopped first so that it acts once. Deletion is deferred because this
// object's own handler is still running.
LRESULT CNaviPopup::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kCloseTimer) {
        KillTimer(kCloseTimer);
        hide();
        deleteLater();
    }
    return 0;
}

// Breaks the text at 150 - 2 * 4 = 142 pixels, measuring pieces after conversion from CP949
// because the font metrics work on Unicode text. The constructor must have set m_font before the
// first call.
std::vector<std::string> CNaviPopup::Lines() const {
    const QFontMetrics metrics(m_font);
    return navigator::BreakPopupLines(
        m_strText, kPopupSize.width() - 2 * kMargin,
        [&](std::string_view piece) { return metrics.horizontalAdvance(platform::FromCp949(piece)); });
}

void CNaviPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kBackground);
    painter.setPen(Qt::black);
    painter.drawRoundedRect(Frame(size()), 5, 5);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    int y = kTop;
    for (const std::string& line : Lines()) {
        painter.drawText(QRect(0, y, width(), kLineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                         platform::FromCp949(line));
        y += kLineHeight;
    }
    // y now stands just below the last text line, which is the height the constructor computed as
    // top before limiting it for the button.
    const QString label = platform::FromCp949(kGoToMenu);
    const int labelWidth = metrics.horizontalAdvance(label);
    const int left = (width() - labelWidth - kButtonSize.width()) / 2;
    painter.drawText(QRect(left, y, labelWidth, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
}
