// favorite_menu_style.h: CFavoriteMenuStyle, the drawing of the favourites menu's own items: a
// 16-pixel picture in a square at the left (framed raised while the item is selected, embossed
// while it is disabled) and the title beside it, with a shortcut after a tab right-aligned. Items
// of the menu that are not favourites or groups are drawn by the application's style.
#pragma once

#include <QColor>
#include <QImage>
#include <QProxyStyle>
#include <QSize>
#include <string>

// The size of an item with this title in the menu font: an empty title 100 wide; otherwise the
// text (tabs expanded) plus the picture plus 10; the picture's height plus 5 high.
QSize MeasureFavoriteMenuItem(const std::string& title, const QFont& font, int imageSize);

// The embossed form of what the picture's square shows: pixels of the button face or button
// highlight colour are background, every other pixel is drawn one pixel right and down in the
// highlight colour and then in place in the shadow colour, over the button face. The result is one
// pixel wider and higher than shown; what lies outside shown's square and is not drawn is
// transparent.
QImage EmbossImage(const QImage& shown, const QColor& face, const QColor& highlight, const QColor& shadow);

class CFavoriteMenuStyle : public QProxyStyle {
public:
    CFavoriteMenuStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
