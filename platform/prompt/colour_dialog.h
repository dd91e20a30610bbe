// colour_dialog.h: the one way the client lets the member pick a colour (the system colour dialog).
// A hook answers in place of the member, so tests see what would have been asked and nothing pops
// up on a test machine. User-interface thread only.
#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The chosen colour, or nothing when the member cancels.
using ColourDialogHook = std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
ColourDialogHook SetColourDialogHook(ColourDialogHook hook);

// A modal colour dialog over parent, started from initial.
std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial);

} // namespace platform
