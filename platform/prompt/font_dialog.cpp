// font_dialog.cpp: the font dialog, Qt's font chooser with a colour list under it, and its hook.
#include "platform/prompt/font_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPixmap>
#include <QVBoxLayout>
#include <utility>

namespace platform {
namespace {

// Asks for a font and a text colour, through the hook stored here or else a dialog assembled from
// Qt parts. The setter swaps the stored hook; the chooser tests it first and builds widgets only
// when it is empty.
FontDialogHook& FontHook() {
    static FontDialogHook hook;
    return hook;
}

// The sixteen colours of the platform's font dialog.
constexpr QRgb kColors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                            0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::optional<FontChoice> RunFontDialog(QWidget* parent, const FontChoice& initial) {
    QDialog dialog(parent);
    auto* chooser = new QFontDialog(initial.font, &dialog);
    // QFontDialog is itself a top-level dialog; the plain widget flag lets it sit inside the
    // layout.
    chooser->setWindowFlags(Qt::Widget);
    // The outer dialog has its own OK and Cancel, and a native font dialog could not be embedded.
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    auto* colors = new QComboBox(&dialog);
    for (const QRgb rgb : kColors) {
        QPixmap swatch(24, 12);
        swatch.fill(QColor(rgb));
        colors->addItem(QIcon(swatch), QColor(rgb).name(), QColor(rgb));
    }
    // A colour outside the table is appended and selected: 0x123456 becomes entry 16, after the
    // sixteen at 0 to 15, so pressing OK keeps it.
    const int current = colors->findData(initial.color);
    if (current >= 0) {
        colors->setCurrentIndex(current);
    } else {
        colors->addItem(initial.color.name(), initial.color);
        colors->setCurrentIndex(colors->count() - 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(chooser);
    layout->addWidget(colors);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Read currentFont, since the chooser's own accept does not run, and read it before the stack
    // dialog destroys its children.
    return FontChoice{chooser->currentFont(), colors->currentData().value<QColor>()};
}

} // namespace

FontDialogHook SetFontDialogHook(FontDialogHook hook) {
    return std::exchange(FontHook(), std::move(hook));
}

std::optional<FontChoice> ChooseFont(QWidget* parent, const FontChoice& initial) {
    if (FontHook()) {
        return FontHook()(parent, initial);
    }
    return RunFontDialog(parent, initial);
}

} // namespace platform
