// adbannerwnd.h: CAdBannerWnd, the picture banner above a mailbox's letter list. It shows one
// picture stretched over its area, or plays an animated one there, grows a picture while its file
// is still arriving, paints only its background while the host lock is held, and, over a banner
// with a target page, shows the hand cursor and goes to the page on a click.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"

#include <QCursor>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

// What the banner needs of the mail control that owns it.
class CBannerOwner {
public:
    virtual bool BannerLockHeld() = 0;
    virtual const std::string& BannerTarget() const = 0;
    virtual void BannerGo(const std::string& target) = 0;

protected:
    ~CBannerOwner() = default;
};

class CAdBannerWnd : public QWidget, public animimage::PictureWindow {
public:
    // The banner's own control id; 110 stays the letter list's.
    static constexpr int kId = 109;

    CAdBannerWnd(CBannerOwner& owner, const QCursor& hand);
    ~CAdBannerWnd() override;

    void Create(QWidget* parent, const QRect& rect);

    // The picture's holder, made at the first notice.
    animimage::PictureHolder& Holder();
    bool HasHolder() const { return m_pHolder != nullptr; }

    // A banner notice "A": the progressive load of the arriving file starts. FALSE when it cannot.
    bool StartLoad(const std::filesystem::path& file);
    // "C": one more block; "B": the rest, then the load ends.
    void FeedNext();
    void FinishLoad();
    // Shows the complete file: a multi-frame GIF animates, anything else is a still picture. FALSE
    // when the file yields no picture.
    bool ShowPicture(const std::filesystem::path& file);
    bool IsAnimated() const { return m_pHolder && m_pHolder->animating; }
    const QImage& Picture() const;

    // Hidden, an animation's rectangle is emptied; shown, it is the banner's area again.
    void ShowBanner(bool show);
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void UpdateCursor();
    // The picture's size centred when it is smaller than the banner, else the whole banner.
    QRect LoadRect(const QSize& picture) const;

    CBannerOwner& m_owner;
    QCursor m_hand;
    std::unique_ptr<animimage::PictureHolder> m_pHolder;
};
