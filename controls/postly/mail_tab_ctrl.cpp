// mail_tab_ctrl.cpp: the tabs of each mode, their pictures and font, and the display area.
#include "controls/postly/mail_tab_ctrl.h"

#include "controls/postly/postly_texts.h"
#include "platform/text/cp949.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

// Image i of a strip of 16-pixel images, its key colour clear.
QIcon ImageOf(const QPixmap& strip, int i) {
    // An image that would pass the strip's right edge gives an empty icon, and the tab shows its
    // text alone. A strip 48 pixels wide holds images 0 to 2; image 3 would need 64.
    if (strip.isNull() || (i + 1) * 16 > strip.width()) {
        return {};
    }
    QPixmap image = strip.copy(i * 16, 0, 16, strip.height());
    image.setMask(image.createMaskFromColor(QColor(192, 192, 192)));
    return QIcon(image);
}

} // namespace

// The bar is a child of this widget, so Qt deletes it and the destructor has nothing to do.
CMailTabCtrl::CMailTabCtrl() : m_pBar(new QTabBar(this)) {
    setObjectName(QString::number(kId));
    m_pBar->setDrawBase(false);
    m_pBar->setIconSize(QSize(16, 15));
    m_pBar->setExpanding(false);
    // "굴림체" at 9 points.
    QFont font;
    // Texts on the heap: Qt's font cache keeps them after the module is unloaded.
    font.setFamilies({platform::FromCp949(postly::kGulimChe), QString::fromLatin1("NanumGothicCoding")});
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    m_pBar->setFont(font);
    QObject::connect(m_pBar, &QTabBar::currentChanged, this, [this](int index) {
        // m_bFilling holds back the changes the code makes itself, and the index test holds back
        // the -1 of an emptied bar.
        if (!m_bFilling && index >= 0 && onSelChange) {
            onSelChange(index);
        }
    });
}

CMailTabCtrl::~CMailTabCtrl() = default;

void CMailTabCtrl::Create(QWidget* parent, const QPixmap& mailboxImages, const QPixmap& composerImages) {
    setParent(parent);
    m_mailboxImages = mailboxImages;
    m_composerImages = composerImages;
    // setParent hides a widget, so it has to be shown again. Call Create before SetMode, which
    // cuts its icons from the pictures stored here.
    show();
}

void CMailTabCtrl::SetMode(int mode) {
    // Removing and adding tabs makes the bar report a new current tab. The flag stays up until the
    // first tab is chosen, so the owner is not called during the rebuild.
    m_bFilling = true;
    while (m_pBar->count() > 0) {
        m_pBar->removeTab(0);
    }
    if (mode == 5 || mode == 6) {
        const char* texts[] = {mode == 5 ? postly::kTabServiceNew : postly::kTabInternetNew, postly::kTabRead,
                               postly::kTabReplied};
        for (int i = 0; i < 3; ++i) {
            m_pBar->addTab(ImageOf(m_mailboxImages, i), platform::FromCp949(texts[i]));
        }
    } else if (mode == 7 || mode == 8) {
        const char* texts[] = {mode == 7 ? postly::kTabServiceWrite : postly::kTabInternetWrite,
                               postly::kTabMultimedia};
        for (int i = 0; i < 2; ++i) {
            m_pBar->addTab(ImageOf(m_composerImages, i), platform::FromCp949(texts[i]));
        }
    }
    m_pBar->setCurrentIndex(m_pBar->count() > 0 ? 0 : -1);
    m_pBar->adjustSize();
    m_bFilling = false;
    update();
}

int CMailTabCtrl::GetItemCount() const {
    return m_pBar->count();
}

int CMailTabCtrl::GetCurSel() const {
    return m_pBar->currentIndex();
}

void CMailTabCtrl::SetCurSel(int index) {
    // A selection made by code stays silent; onSelChange is left to the member's own choice.
    m_bFilling = true;
    m_pBar->setCurrentIndex(index);
    m_bFilling = false;
}

QString CMailTabCtrl::GetItemText(int index) const {
    return m_pBar->tabText(index);
}

// A strip of 400 x 300 at (10, 20) with a bar 22 high gives left 12, top 44, width 396 and height
// 274. The lower bound of 0 keeps a very small strip from giving a negative size.
QRect CMailTabCtrl::DisplayRect() const {
    const int top = m_pBar->count() > 0 ? m_pBar->sizeHint().height() : 0;
    return QRect(geometry().left() + 2, geometry().top() + top + 2, std::max(0, width() - 4),
                 std::max(0, height() - top - 4));
}

void CMailTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts one pixel above the bar's lower edge, so the tabs overlap its top line.
    const int top = m_pBar->count() > 0 ? m_pBar->sizeHint().height() - 1 : 0;
    frame.rect = QRect(0, top, width(), height() - top);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

void CMailTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pBar->setGeometry(0, 0, width(), m_pBar->sizeHint().height());
}
