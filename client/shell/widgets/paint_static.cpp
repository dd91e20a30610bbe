// paint_static.cpp: painting the parent's picture into the static.
#include "client/shell/widgets/paint_static.h"

#include "animimage/picture_file.h"
#include "client/shell/widgets/child_control.h"
#include "client/shell/widgets/fit_rect.h"

#include <QPainter>

// A paint pulls everything from the parent: the path comes through the Source interface and the
// picture is loaded from it, and a parent without that interface, an empty path or a null image
// means nothing is drawn.
BOOL CPaintStatic::Create(const QRect& rect, QWidget* parent, UINT id) {
    return CreateChildControl(*this, rect, parent, id);
}

void CPaintStatic::paintEvent(QPaintEvent*) {
    // Source is no QWidget, so the parent has to inherit from both.
    const auto* source = dynamic_cast<const Source*>(parentWidget());
    if (!source) {
        return;
    }
    const std::filesystem::path file = source->GetPicturePath();
    if (file.empty()) {
        return;
    }
    const QImage picture = animimage::LoadPicture(file);
    if (picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(FitRectCentered(rect(), picture.width(), picture.height()), picture);
}
