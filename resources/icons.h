// icons.h: the small pictures of the tool bars and menus. Each glyph is drawn in a 24-unit design
// square scaled into its cell, in the flat colours of art.h, so the same glyph serves the 22-pixel
// tool bars and the 16-pixel strips.
#pragma once

#include <QPainter>
#include <QRectF>

namespace icons {

enum class Glyph {
    Connect,
    Disconnect,
    FileView,
    Print,
    Top,
    Search,
    Memo,
    Talk,
    MemberInfo,
    Buddy,
    Navigator,
    Help,
    Home,
    Refresh,
    Font,
    Favorite,
    Mail,
    Service,
    MailRead,
    MailWrite,
    ChatRoom,
    Archive,
    Web,
    Stock,
    Baduk,
    Back,
    Forward,
    Stop,
    FolderClosed,
    FolderOpen,
    FavoriteItem,
    ModemInit,
    SpeakerOn,
    SpeakerOff,
};

// Draws glyph into cell (kept square, centred). highlighted draws the selected look of the menu
// and tree pictures (a brand-blue variant).
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& cell, bool highlighted = false);

} // namespace icons
