// status_bar.h: CStatusBar, the frame's status bar: a row of panes, each with a command id, a
// style, a width and a CP949 text. A pane with the stretch style takes what the others leave; the
// rest keep their widths and lie to its right. Children (the progress control) may be placed over
// a pane through GetItemRect.
#pragma once

#include "platform/core/wintypes.h"

#include <QWidget>
#include <string>
#include <vector>

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public QWidget {
public:
    explicit CStatusBar(QWidget* parent = nullptr);

    BOOL Create(QWidget* parent, DWORD style, UINT id);
    // One pane per id, its text and width from the string of that id; a first ID_SEPARATOR pane
    // stretches without borders. FALSE for an id (other than ID_SEPARATOR) without a string.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL SetPaneText(int index, const std::string& text);
    std::string GetPaneText(int index) const;
    // The pane's rectangle in the status bar (its border included).
    QRect GetItemRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0; // of the text area
        std::string text;
    };

    std::vector<QRect> PaneRects() const;

    std::vector<Pane> m_panes;
};
