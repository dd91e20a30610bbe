// navi_popup.h: CNaviPopup, the small rounded window the tree view shows when the member clicks
// another node while a service (not a menu) is current: it says that navigation works only from a
// menu and offers a button (id 239) that goes there anyway, by sending WM_NOTI_OUT to the tree view.
// It closes itself after two seconds. Its text is CP949; the lines break between characters.
#pragma once

#include "platform/core/messages.h"

#include <QFont>
#include <QWidget>
#include <string>

class QPushButton;

class CNaviPopup final : public QWidget, public MessageWindow {
public:
    static constexpr int kPopupId = 255;
    static constexpr int kButtonId = 239;
    static constexpr UINT_PTR kCloseTimer = 1;
    static constexpr UINT kLifetimeMs = 2000;

    // At the screen point, owned by the tree view; the button notifies owner with message.
    CNaviPopup(QWidget* tree, HWND owner, UINT message, const QPoint& screenPoint);
    ~CNaviPopup() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    QPushButton* Button() const { return m_pButton; }
    const std::string& Text() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text's lines as they fit inside the frame.
    std::vector<std::string> Lines() const;

    HWND m_owner;
    UINT m_nMessage;
    std::string m_strText;
    QFont m_font;
    QPushButton* m_pButton = nullptr;
};
