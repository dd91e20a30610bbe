// paint_static.h: CPaintStatic, a static control that shows its parent's picture file fitted into its
// area (centred at its own size, or reduced and centred); the member profile's picture page uses it.
// The parent names the file by implementing CPaintStatic::Source; the picture is read on every paint.
#pragma once

#include "platform/core/wintypes.h"

#include <QWidget>
#include <filesystem>

class CPaintStatic : public QWidget {
public:
    // What the parent window gives the static.
    class Source {
    public:
        virtual ~Source() = default;
        // The picture file to show; empty for none.
        virtual std::filesystem::path GetPicturePath() const = 0;
    };

    explicit CPaintStatic(QWidget* parent = nullptr) : QWidget(parent) {}

    // Makes the static a child of parent at rect, named by its id, and shows it.
    BOOL Create(const QRect& rect, QWidget* parent, UINT id);

protected:
    void paintEvent(QPaintEvent* event) override;
};
