// specialchar_grid.h: the character grid of the special-character dialog: 16 by 3 cells showing the
// current category's characters, one selected. It is a window of its own inside the dialog (id 300)
// that was never given the dialog's font, so it draws and measures in the system font. Picking a
// character and stepping the category are the dialog's business: the grid only asks for them.
#pragma once

#include "veskutil/dialogunits.h"
#include "veskutil/specialchar_table.h"

#include <QString>
#include <QWidget>
#include <array>

class CSpecialCodeGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kId = 300;

    explicit CSpecialCodeGrid(QWidget* parent);

    // Its place in the dialog, in the system font's dialog units.
    QRect PlaceInDialog() const { return m_units.Rect(8, 20, 144, 27); }

    void SetCategory(int category);
    int GetSelectedCell() const { return m_iCell; }
    // Selecting a cell of 48 or more, or the selected one, does nothing.
    void SelectCell(int cell);
    // The cell under a point of the grid, or -1.
    int CellAt(QPoint point) const;
    // Enter, Page Up, Page Down, Home, End and the arrows; FALSE for any other key.
    bool HandleKey(int qtKey);

signals:
    // Enter, or the left button released over a cell.
    void sendRequested();
    // Page Up (-1) or Page Down (+1).
    void categoryStepped(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect CellRect(int cell) const;

    DialogUnits m_units;
    std::array<QString, kSpecialCharCells> m_texts; // the category's characters; empty for no character
    int m_iCell = 0;
    bool m_bTracking = false;
};
