// adbannerwnd.cpp: the banner's picture, its progressive load and animation, drawing and clicks.
#include "controls/postly/adbannerwnd.h"

#include "animimage/animated_image_player.h"
#include "animimage/gif_info.h"
#include "animimage/picture_file.h"
#include "animimage/progressive_load.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

// Keeps one picture holder, made on first need, and shows its picture as a progressive load, a
// still or an animation. StartLoad opens a load, FeedNext may follow repeatedly, and FinishLoad
// ends it; ShowPicture takes a complete file. Redraw composes background and picture in the
// retained image, which paintEvent copies to the screen, and it does nothing while a load is set.
// The owner supplies the lock that hides the picture and the target that decides the cursor and
// the click.
CAdBannerWnd::CAdBannerWnd(CBannerOwner& owner, const QCursor& hand)
    : PictureWindow(static_cast<QWidget&>(*this)), m_owner(owner), m_hand(hand) {
    setObjectName(QString::number(kId));
    setMouseTracking(true);
}

CAdBannerWnd::~CAdBannerWnd() {
    // Stop needs the holder, which is destroyed only after this body has run.
    if (m_pHolder) {
        animimage::AnimatedImagePlayer::Stop(*m_pHolder);
    }
}

void CAdBannerWnd::Create(QWidget* parent, const QRect& rect) {
    setParent(parent);
    setGeometry(rect);
    show();
}

animimage::PictureHolder& CAdBannerWnd::Holder() {
    if (!m_pHolder) {
        m_pHolder = std::make_unique<animimage::PictureHolder>();
    }
    return *m_pHolder;
}

const QImage& CAdBannerWnd::Picture() const {
    static const QImage kNone;
    return m_pHolder ? m_pHolder->picture : kNone;
}

QRect CAdBannerWnd::LoadRect(const QSize& picture) const {
    // One smaller side is enough to keep the picture's own size. In a 200x60 banner a 100x80
    // picture starts at x = (200-100)/2 = 50 and y = (60-80)/2 = -10, so it extends 10 beyond the
    // top and bottom.
    if (picture.width() < width() || picture.height() < height()) {
        return QRect(QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
    }
    return rect();
}

bool CAdBannerWnd::StartLoad(const std::filesystem::path& file) {
    animimage::PictureHolder& holder = Holder();
    holder.loadDestination = QRect();
    // The size is unknown until the loader calls back, so the destination stays empty until then.
    // The callback captures this and must not outlive the banner.
    holder.loadSized = [this](animimage::PictureHolder& loading) {
        loading.loadDestination = LoadRect(loading.picture.size());
    };
    holder.picture = QImage();
    // Clears the old picture from view before the new load begins, because Redraw returns early
    // once a load is set.
    Redraw();
    return animimage::StartProgressiveLoad(holder, file, *this);
}

void CAdBannerWnd::FeedNext() {
    if (m_pHolder && m_pHolder->load) {
        animimage::FeedProgressiveLoad(*m_pHolder, animimage::FeedNotice::kNextPart);
    }
}

void CAdBannerWnd::FinishLoad() {
    if (m_pHolder && m_pHolder->load) {
        animimage::FeedProgressiveLoad(*m_pHolder, animimage::FeedNotice::kLastPart);
        animimage::FinishProgressiveLoad(*m_pHolder);
    }
}

bool CAdBannerWnd::ShowPicture(const std::filesystem::path& file) {
    animimage::PictureHolder& holder = Holder();
    // True here means that an animation is already running; the given file is not opened.
    if (holder.animating) {
        return true; // one animation at a time
    }
    holder.picture = animimage::LoadPicture(file);
    if (holder.picture.isNull()) {
        return false;
    }
    if (animimage::IsMultiFramePicture(file)) {
        // A hidden banner starts with an empty rectangle; ShowBanner or Redraw supplies the real
        // one later.
        animimage::AnimatedImagePlayer::Start(holder, *this, file, isVisible() ? rect() : QRect());
    }
    Redraw();
    return true;
}

void CAdBannerWnd::ShowBanner(bool show) {
    setVisible(show);
    if (m_pHolder && m_pHolder->animating) {
        animimage::AnimatedImagePlayer::SetDestination(*m_pHolder, show ? rect() : QRect());
    }
}

void CAdBannerWnd::Redraw() {
    // While a picture arrives, its rows are painted as they come; a repaint would wipe them.
    if (width() <= 0 || height() <= 0 || (m_pHolder && m_pHolder->load)) {
        return;
    }
    QImage& retained = Retained();
    {
        // The inner block ends the painter before Flush uses the retained image.
        QPainter painter(&retained);
        painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Base));
        if (!m_owner.BannerLockHeld() && m_pHolder && !m_pHolder->picture.isNull()) {
            // An animation's first frame shows until its timer paints the next one.
            painter.drawImage(rect(), m_pHolder->picture);
            if (m_pHolder->animating) {
                animimage::AnimatedImagePlayer::SetDestination(*m_pHolder, rect());
            }
        }
    }
    Flush(rect());
    UpdateCursor();
}

void CAdBannerWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintRetained(painter, event->rect());
}

void CAdBannerWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Redraw();
}

void CAdBannerWnd::UpdateCursor() {
    if (m_owner.BannerTarget().empty()) {
        unsetCursor();
    } else {
        setCursor(m_hand);
    }
}

void CAdBannerWnd::mouseMoveEvent(QMouseEvent* event) {
    // Checked on each move, since the owner's target can change without a redraw.
    UpdateCursor();
    QWidget::mouseMoveEvent(event);
}

void CAdBannerWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_owner.BannerTarget().empty()) {
        m_owner.BannerGo(m_owner.BannerTarget());
        return;
    }
    QWidget::mousePressEvent(event);
}
