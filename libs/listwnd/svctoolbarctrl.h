// svctoolbarctrl.h: CSvcToolBarCtrl, the tool bar along the bottom of each list control. Button i
// (from 0) sends WM_COMMAND base id + 1 + i to the parent; separators follow the listed buttons;
// tool tips come from the tip texts, and only when there is one for every button. A right double
// click asks the parent to switch between the large and the small tool bar (WM_COMMAND 32807).
#pragma once

#include "platform/core/wintypes.h"

#include <QPixmap>
#include <QToolBar>
#include <string>
#include <vector>

class CSvcToolBarCtrl : public QToolBar {
public:
    // A tool tip holds at most this many bytes.
    static constexpr std::size_t kMaxTipBytes = 79;

    CSvcToolBarCtrl();
    ~CSvcToolBarCtrl() override;

    // A child of parent with the base id as its control id. FALSE without a parent.
    BOOL Create(QWidget* parent, int baseId, DWORD style);
    int GetBaseId() const { return m_nBaseId; }

    // count buttons, image i the i-th of count equal slices of the bitmap; labels (CP949) when
    // given; a separator behind each button whose position is listed (ascending). FALSE, with a
    // message before Create, or when the bitmap is missing.
    BOOL AddButtons(int count, const QPixmap& bitmap, const std::vector<std::string>* labels,
                    const std::vector<int>& separators);
    // Copies of the tip texts (CP949), in button order.
    void SetTips(const std::vector<std::string>& tips);
    // The tip of the button with the command id, cut to kMaxTipBytes at a character boundary;
    // FALSE when there is none.
    BOOL GetTipText(int commandId, std::string& tip) const;

    int GetButtonCount() const { return m_nButtons; }
    // The tool bar's items in order: command ids, 0 for a separator.
    std::vector<int> Layout() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PostToParent(UINT id);

    int m_nBaseId = -1;
    int m_nButtons = 0;
    std::vector<std::string> m_arrTips;
};
