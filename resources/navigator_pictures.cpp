// navigator_pictures.cpp: the navigator's node pictures, drawn from the glyphs of the tool bars.
#include "navigator_pictures.h"

#include "art.h"
#include "icons.h"
#include "pictures.h"

#include <QPainter>
#include <optional>

namespace pictures {

QImage NavigatorStrip() {
    using icons::Glyph;
    // Picture by picture; a pair shares its glyph, the second drawn highlighted.
    const std::optional<Glyph> glyphs[10] = {
        Glyph::FolderClosed, Glyph::Service,   Glyph::ChatRoom, Glyph::Archive, Glyph::Web,
        Glyph::Memo,         Glyph::ModemInit, Glyph::Connect,  std::nullopt,   Glyph::Top};
    QImage strip = art::NewImage(16 * 20, 16, Qt::white);
    QPainter painter(&strip);
    for (int i = 0; i < 20; ++i) {
        const QRectF cell(i * 16, 0, 16, 16);
        if (i < 2) {
            // The menu: closed, then open.
            icons::DrawGlyph(painter, i == 0 ? Glyph::FolderClosed : Glyph::FolderOpen, cell);
        } else if (const std::optional<Glyph>& glyph = glyphs[i / 2]) {
            icons::DrawGlyph(painter, *glyph, cell, i % 2 == 1);
        }
    }
    painter.end();
    KeepOffKeyColour(strip);
    return strip;
}

} // namespace pictures
