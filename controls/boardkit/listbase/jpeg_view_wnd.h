// jpeg_view_wnd.h: CJpegViewWnd, the child window "MyJPEG" in which a list control shows the current
// picture of an item. It holds one picture file, decoded whole (JPEG, GIF, BMP), played as an
// animation (a multi-frame GIF) or decoded while the host is still writing it. A picture smaller
// than the window is centred, a larger one scrolls; the right button offers setting the picture as
// the desktop wallpaper, saving it, stepping to the next or previous picture and switching automatic
// pictures on or off.
// User-interface thread only.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <filesystem>
#include <string>

class CListBaseCtrl;
class QMenu;

class CJpegViewWnd : public QAbstractScrollArea, public animimage::PictureWindow {
public:
    // The commands of its menu (225, pop-up 0).
    static constexpr int kSetWallpaper = 32772;
    static constexpr int kSavePicture = 32775;
    static constexpr int kNextPicture = 32793;
    static constexpr int kPreviousPicture = 32804;
    static constexpr int kAutoPictures = 32827;

    // A window for a picture of width x height at placement inside owner, which receives the step
    // commands and keeps the profile.
    CJpegViewWnd(int width, int height, const QRect& placement, CListBaseCtrl* owner);
    ~CJpegViewWnd() override;

    void SetPicture(const std::string& path) { m_strPictureFile = path; }
    const std::string& PictureFile() const { return m_strPictureFile; }
    // Reads the picture file anew: a multi-frame GIF plays, anything else is decoded at the bits per
    // pixel (8, or 0 for the screen's depth). FALSE when it does not load (too large, unreadable).
    bool Load(int bitsPerPixel);
    void SetPictureCount(int count, int index);

    // Decoding the picture file while it is written: start (FALSE when it does not open), a block
    // more, and the rest once the file is complete.
    bool StartFeed();
    void FeedBlock();
    void FinishFeed();

    // Runs a command of the menu.
    void OnCommand(int id);
    // The menu's states for the picture shown (grey steps, the automatic tick).
    void OnInitMenuPopup(QMenu& menu);

    QPoint Offset() const { return {m_nOffsetX, m_nOffsetY}; }
    int VerticalScrollPos() const override { return m_nOffsetY; }
    const QImage& Picture() const { return m_picture.picture; }
    bool IsAnimating() const { return m_picture.animating; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The picture's size once it is known: the scroll bars and centring follow it.
    void SetPictureSize(int width, int height);
    void SetUpScrollBars();
    // Redraws the retained image from the picture (the background where there is none).
    void Redraw();
    void DrawPicture(QPainter& painter, const QRect& update);
    // Where the picture lies in the window.
    QRect Destination() const;
    // Sets the picture as the desktop wallpaper; the member is told when the desktop cannot be set.
    void SetAsWallpaper();
    void SaveToFile();
    bool AutoPicturesOn();

    CListBaseCtrl* m_pOwner;
    animimage::PictureHolder m_picture;
    std::string m_strPictureFile;
    QRect m_rcPicture;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    // Set while the bars are set up, whose value changes are no scrolling.
    bool m_bSettingUp = false;
    int m_nPictureCount = 0;
    int m_nPictureIndex = 0;
};
