// font_dialog.h: the one way the client lets the member pick a font: face, style, size, underline,
// strikeout and a text colour from the sixteen standard colours. A hook answers in place of the
// member, so tests see what would have been asked and nothing pops up on a test machine.
// User-interface thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

struct FontChoice {
    QFont font;
    QColor color;
};

// The chosen font and colour, or nothing when the member cancels.
using FontDialogHook = std::function<std::optional<FontChoice>(QWidget* parent, const FontChoice& initial)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
FontDialogHook SetFontDialogHook(FontDialogHook hook);

// A modal font dialog over parent, started from initial.
std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial);

} // namespace platform
