// toolbar_ctrl.h: CToolBarCtrl, the tool-bar control the client's tool bars are built on: one row
// of buttons, each a picture from the bar's bitmap strip with an optional label below it (or beside
// it with the list style), kept as the platform's button records (state and style bits). A click
// on an enabled button posts WM_COMMAND with the button's command id to the bar's owner window;
// a button's tip is the part after the line break of its command's string.
#pragma once

#include "platform/core/messages.h"

#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

// Button states.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
// Button styles.
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
// Control styles.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;

struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    BYTE bReserved[2] = {0, 0};
    UINT_PTR dwData = 0;
    // Index into the bar's string list.
    LPARAM iString = 0;
};

class CToolBarCtrl : public QWidget {
public:
    explicit CToolBarCtrl(QWidget* parent = nullptr);

    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    DWORD GetStyle() const { return m_dwStyle; }
    // The window the buttons' commands go to.
    void SetOwner(HWND owner) { m_hOwner = owner; }
    HWND GetOwner() const { return m_hOwner; }

    // Cuts strip into count images of the bitmap size; returns the index of the first.
    int AddBitmap(int count, const QPixmap& strip);
    // Adds a label (CP949) to the string list and returns its index.
    int AddString(const std::string& text);
    BOOL SetBitmapSize(QSize size);
    BOOL SetButtonSize(QSize size);
    BOOL AddButtons(int count, const TBBUTTON* buttons);

    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    BOOL GetButton(int index, TBBUTTON* button) const;
    // -1 when no button has that command.
    int CommandToIndex(UINT id) const;
    // -1 for an unknown command.
    int GetState(UINT id) const;
    BOOL SetState(UINT id, UINT state);
    BOOL HideButton(UINT id, BOOL hide = TRUE);
    BOOL EnableButton(UINT id, BOOL enable = TRUE);
    BOOL IsButtonEnabled(UINT id) const;
    // Button index's rectangle in the bar's coordinates; FALSE for a hidden or unknown button.
    BOOL GetItemRect(int index, QRect* rect) const;

    // The tool-bar messages for label rows, button width limits and the current button size.
    void SetTextRows(int rows);
    void SetWidthRange(int minimum, int maximum);
    QSize ButtonSize() const;

    QSize sizeHint() const override;

protected:
    // A mouse move as the control sees it; without the left button down it ends a press in
    // progress without a click.
    void TrackMouse(const QPoint& point, bool leftDown);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool HasLabels() const;
    int IndexAt(const QPoint& point) const;
    void Relayout();
    QString Label(const TBBUTTON& button) const;

    DWORD m_dwStyle = 0;
    HWND m_hOwner;
    std::vector<QPixmap> m_images;
    std::vector<std::string> m_strings;
    std::vector<TBBUTTON> m_buttons;
    QSize m_bitmapSize{16, 15};
    QSize m_buttonSize{23, 22};
    int m_nTextRows = 1;
    int m_nMinWidth = 0;
    int m_nMaxWidth = 0;
    int m_nHot = -1;
    int m_nDown = -1;
};
