// mail_tab_ctrl.h: CMailTabCtrl, the mail control's tab strip (id 101). A mode chooses its tabs and
// their images: new, read and replied letters for a mailbox, the plain and the multimedia letter
// for the composer. The control's other windows lie over its display area, which DisplayRect
// gives; a change of tab by the member calls the owner back.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class QTabBar;

class CMailTabCtrl : public QWidget {
public:
    static constexpr int kId = 101;

    CMailTabCtrl();
    ~CMailTabCtrl() override;

    // Child of parent; the pictures of bitmaps 201 (mailbox) and 205 (composer), each a strip of
    // 16 x 15 images on RGB(192, 192, 192).
    void Create(QWidget* parent, const QPixmap& mailboxImages, const QPixmap& composerImages);
    // Deletes every tab and makes those of the mode (5 or 6 a mailbox, 7 or 8 the composer, none
    // for any other).
    void SetMode(int mode);

    int GetItemCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    QString GetItemText(int index) const;
    // The area inside the strip below its tabs, in the parent's coordinates (TCM_ADJUSTRECT).
    QRect DisplayRect() const;

    // Called with the new index when the member changes the tab.
    std::function<void(int)> onSelChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_pBar;
    QPixmap m_mailboxImages;
    QPixmap m_composerImages;
    bool m_bFilling = false;
};
