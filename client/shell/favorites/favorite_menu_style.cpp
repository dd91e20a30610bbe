// favorite_menu_style.cpp: measuring and drawing the favourites menu's items.
#include "client/shell/favorites/favorite_menu_style.h"

#include "client/shell/favorites/favorite_images.h"
#include "client/shell/favorites/favorites_menu.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

// Measures and paints the menu items that carry a FAVORITE_MENU_ITEM and passes everything else on
// to QProxyStyle. Qt asks for an item's size first, when it can be found only by its text; when it
// is painted, it is found by its position instead. Both steps rely on the same font and picture
// size, so the measured width and the painted layout have to be changed together. A disabled
// item's picture goes through EmbossImage before it is drawn.
struct ItemColors {
    QColor background;
    QColor text;
    QColor menu;
    QColor light;
    QColor shadow;
    QColor face;
    QColor grey;
};

// Takes the item under the middle of the rectangle being painted, and null when the widget is not
// a menu.
const FAVORITE_MENU_ITEM* ItemAt(const QWidget* widget, const QStyleOptionMenuItem* option) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    return menu ? CFavoritesMenu::ItemOf(menu->actionAt(option->rect.center())) : nullptr;
}

// An item's size is asked before it has a place: it is found by its text.
const FAVORITE_MENU_ITEM* ItemNamed(const QWidget* widget, const QString& text) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (!menu) {
        return nullptr;
    }
    // Of several items with the same text, the first one answers for all of them.
    for (const QAction* action : menu->actions()) {
        if (const FAVORITE_MENU_ITEM* item = CFavoritesMenu::ItemOf(action); item && action->text() == text) {
            return item;
        }
    }
    return nullptr;
}

// Aligns to the top of the area; the caller has already moved that top down to centre the line.
void DrawTitle(QPainter* painter, const QRect& area, const QString& text, int align, const QColor& color) {
    painter->setPen(color);
    painter->drawText(area, align | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine, text);
}

// Paints the background first, then the square with the picture, then the title over the
// background. The painter's state is saved and restored around it, since pen and font are changed.
void DrawItem(QPainter* painter, const QStyleOptionMenuItem& option, const FAVORITE_MENU_ITEM& item) {
    const QPalette& palette = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool checked = option.checked;
    ItemColors colors;
    // All colours but grey come from the active group, so the menu looks the same whether or not
    // its window is active.
    colors.menu = palette.color(QPalette::Active, QPalette::Window);
    colors.background = selected ? palette.color(QPalette::Active, QPalette::Highlight) : colors.menu;
    colors.text = selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                           : palette.color(QPalette::Active, QPalette::WindowText);
    colors.light = palette.color(QPalette::Active, QPalette::Light);
    colors.shadow = palette.color(QPalette::Active, QPalette::Dark);
    colors.face = palette.color(QPalette::Active, QPalette::Button);
    colors.grey = palette.color(QPalette::Disabled, QPalette::WindowText);

    const QRect rect = option.rect;
    const QRect square(rect.left(), rect.top(), rect.height(), rect.height());
    // For a row 21 high and 200 wide starting at 0, the square covers columns 0 to 20 and this
    // area 22 to 199, which leaves a gap of one column.
    QRect area(square.right() + 2, rect.top(), rect.right() - square.right() - 1, rect.height());

    painter->save();
    // With a picture or a check mark the square is left out, so the selection colour does not run
    // under it; otherwise the whole row is filled.
    painter->fillRect(item.image >= 0 || checked ? area : rect, colors.background);
    if (item.image >= 0) {
        if (selected && enabled) {
            // Light on the top and left edges and shadow on the bottom and right make the square
            // look raised.
            painter->setPen(colors.light);
            painter->drawLine(square.topLeft(), square.topRight());
            painter->drawLine(square.topLeft(), square.bottomLeft());
            painter->setPen(colors.shadow);
            painter->drawLine(square.bottomLeft(), square.bottomRight());
            painter->drawLine(square.topRight(), square.bottomRight());
        } else {
            painter->setPen(colors.menu);
            // Draws the frame in the menu's colour, which covers one left from a selection.
            // drawRect reaches one pixel beyond the rectangle's width and height, hence the -1.
            painter->drawRect(square.adjusted(0, 0, -1, -1));
        }
        const QPixmap image = FavoriteImage(item.image);
        const QRect place(QPoint(0, 0), QSize(kFavoriteImageSize, kFavoriteImageSize));
        // Centres the picture: in a square of 21 the centres are 10 and 7, so the picture starts 3
        // pixels in.
        const QRect target = place.translated(square.center() - place.center());
        if (!enabled) {
            // What the square shows: the picture over the menu.
            QImage shown(place.size(), QImage::Format_ARGB32);
            // EmbossImage takes no account of transparency, so the picture's transparent parts
            // must get the menu's colour first.
            shown.fill(colors.menu);
            QPainter onShown(&shown);
            onShown.drawPixmap(0, 0, image);
            // The painter has to be finished with the image before the image is used.
            onShown.end();
            painter->drawImage(target.topLeft(),
                               EmbossImage(shown, colors.face, colors.light, colors.shadow));
        } else {
            painter->drawPixmap(target.topLeft(), image);
        }
    } else if (checked) {
        // A checked item without a picture of its own shows the strip's first picture, two pixels
        // above the centre.
        const QPixmap image = FavoriteImage(0);
        const QRect place(QPoint(0, 0), QSize(kFavoriteImageSize, kFavoriteImageSize));
        painter->drawPixmap(place.translated(square.center() - place.center()).topLeft() - QPoint(0, 2),
                            image);
    }

    painter->setFont(option.font);
    const QFontMetrics metrics(option.font);
    // Centres the line in the row: a height of 21 and a font height of 13 move the top down by 4.
    area.setTop(area.top() + (area.height() - metrics.height()) / 2);
    // The 15 pixels on the right keep the title clear of the arrow that drawControl puts there for
    // a group.
    area.adjust(2, 0, -15, 0);
    const QString title = platform::FromCp949(item.title);
    const QRect shifted = area.adjusted(1, 1, -1, -1);
    const qsizetype tab = title.indexOf(QLatin1Char('\t'));
    if (tab < 0) {
        if (!enabled && !selected) {
            // The light copy, one pixel right and down, must come first so that the grey text lies
            // over it and looks engraved.
            DrawTitle(painter, shifted, title, Qt::AlignLeft, colors.light);
            DrawTitle(painter, area, title, Qt::AlignLeft, colors.grey);
        } else {
            DrawTitle(painter, area, title, Qt::AlignLeft, enabled ? colors.text : colors.menu);
        }
    } else {
        // Only the first tab divides the title; later ones stay in the right part and are expanded
        // when drawn.
        const QString left = title.left(tab);
        const QString right = title.mid(tab + 1);
        if (enabled || selected) {
            const QColor color = enabled ? colors.text : colors.menu;
            DrawTitle(painter, area, left, Qt::AlignLeft, color);
            DrawTitle(painter, area, right, Qt::AlignRight, color);
        } else {
            DrawTitle(painter, shifted, left, Qt::AlignLeft, colors.light);
            DrawTitle(painter, shifted, right, Qt::AlignRight, colors.light);
            DrawTitle(painter, area, left, Qt::AlignLeft, colors.grey);
            DrawTitle(painter, area, right, Qt::AlignRight, colors.grey);
        }
    }
    painter->restore();
}

} // namespace

QSize MeasureFavoriteMenuItem(const std::string& title, const QFont& font, int imageSize) {
    if (title.empty()) {
        return {100, imageSize + 5};
    }
    const QFontMetrics metrics(font);
    const QString text = platform::FromCp949(title);
    // horizontalAdvance does not expand tabs, so a title with a tab is measured with the flags
    // DrawTitle uses.
    const int width = text.contains(QLatin1Char('\t'))
                          ? metrics.size(Qt::TextExpandTabs | Qt::TextSingleLine, text).width()
                          : metrics.horizontalAdvance(text);
    // A text 80 wide with a 16-pixel picture gives 106 by 21.
    return {width + imageSize + 10, imageSize + 5};
}

QImage EmbossImage(const QImage& shown, const QColor& face, const QColor& highlight, const QColor& shadow) {
    const QImage source = shown.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.width() + 1, source.height() + 1, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    // Only the square of the source gets the face colour; the extra column and row stay
    // transparent except where a highlight falls on them.
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            out.setPixelColor(x, y, face);
        }
    }
    const QRgb faceRgb = face.rgb();
    const QRgb lightRgb = highlight.rgb();
    auto isInk = [&](int x, int y) {
        // The alpha is forced to opaque because QColor::rgb() gives opaque values, and the
        // comparison covers all four bytes.
        const QRgb pixel = source.pixel(x, y) | 0xFF000000u;
        return pixel != faceRgb && pixel != lightRgb;
    };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (isInk(x, y)) {
                out.setPixelColor(x + 1, y + 1, highlight);
            }
        }
    }
    // Shadow goes over highlight. With ink at (3,3) and (4,4), the first one's highlight falls on
    // (4,4) and is covered here, while that of the second stays visible at (5,5).
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (isInk(x, y)) {
                out.setPixelColor(x, y, shadow);
            }
        }
    }
    return out;
}

CFavoriteMenuStyle::CFavoriteMenuStyle() = default;

QSize CFavoriteMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const {
    if (type == CT_MenuItem) {
        const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // An item that is not a favourite or group gives null and gets the base style's size.
        if (const FAVORITE_MENU_ITEM* item = menuItem ? ItemNamed(widget, menuItem->text) : nullptr) {
            return MeasureFavoriteMenuItem(item->title, menuItem->font, kFavoriteImageSize);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void CFavoriteMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (element == CE_MenuItem) {
        const auto* menuItem = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (const FAVORITE_MENU_ITEM* item = menuItem ? ItemAt(widget, menuItem) : nullptr) {
            DrawItem(painter, *menuItem, *item);
            if (menuItem->menuItemType == QStyleOptionMenuItem::SubMenu) {
                // A group's arrow, in the margin its title leaves on the right.
                QStyleOption arrow = *option;
                // With a right edge of 199 the arrow takes columns 186 to 196, while the title's
                // area ends at 184.
                arrow.rect = QRect(option->rect.right() - 13, option->rect.top(), 11, option->rect.height());
                if (option->state & State_Selected) {
                    // Gives the arrow the colour of the selected title, for a style that draws it
                    // in ButtonText.
                    arrow.palette.setColor(QPalette::ButtonText,
                                           option->palette.color(QPalette::HighlightedText));
                }
                proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
            }
            // Returning here keeps the base style from painting over the item.
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
