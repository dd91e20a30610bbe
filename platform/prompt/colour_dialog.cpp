// colour_dialog.cpp: the colour dialog and its hook.
#include "platform/prompt/colour_dialog.h"

#include <QColorDialog>

namespace platform {
namespace {

// Asks for a colour through the installed hook or, when there is none, through Qt's colour dialog.
ColourDialogHook& ColourHook() {
    static ColourDialogHook hook;
    return hook;
}

} // namespace

ColourDialogHook SetColourDialogHook(ColourDialogHook hook) {
    ColourDialogHook previous = std::move(ColourHook());
    // A moved-from std::function has no certain content, so the slot is always assigned, even with
    // an empty hook.
    ColourHook() = std::move(hook);
    return previous;
}

std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial) {
    if (const ColourDialogHook& hook = ColourHook()) {
        return hook(parent, initial);
    }
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // QColorDialog reports a cancel as an invalid colour.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

} // namespace platform
