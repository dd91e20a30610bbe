// dialogunits.h: dialog units to pixels. Dialog layouts are given in dialog units: a quarter of the
// average character width and an eighth of the character height of a font (the dialog's own, or
// the system font for windows that were never given one).
#pragma once

#include <QRect>

class QFont;

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int du) const { return du * m_baseX / 4; }
    int Y(int du) const { return du * m_baseY / 8; }
    // Each edge mapped, as a dialog template's rectangle is.
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1));
    }

private:
    int m_baseX;
    int m_baseY;
};
