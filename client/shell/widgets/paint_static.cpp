// paint_static.cpp: painting the parent's picture into the static.
#include "client/shell/widgets/paint_static.h"

#include "animimage/picture_file.h"
#include "client/shell/widgets/fit_rect.h"

#include <QPainter>

BOOL CPaintStatic::Create(const QRect& rect, QWidget* parent, UINT id) {
    if (!parent) {
        return FALSE;
    }
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect);
    show();
    return TRUE;
}

void CPaintStatic::paintEvent(QPaintEvent*) {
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
