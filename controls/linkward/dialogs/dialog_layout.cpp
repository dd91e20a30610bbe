// dialog_layout.cpp: building the driver dialogs' controls.
#include "controls/linkward/dialogs/dialog_layout.h"

#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

template <typename Control> Control* Place(Control* control, const DialogUnits& units, int id, QRect du) {
    if (id != 0) {
        control->setObjectName(QString::number(id));
    }
    control->setGeometry(units.Rect(du.x(), du.y(), du.width(), du.height()));
    return control;
}

} // namespace

QFont ProgressDialogFont() {
    QFont font;
    // Heap copies only: Qt's font cache keeps the names after this module is unloaded, and a
    // literal's text would go with the module.
    font.setFamilies({platform::FromCp949("\xB1\xBC\xB8\xB2"), QString::fromLatin1("NanumGothic")}); // 굴림
    font.setPointSize(9);
    return font;
}

QLabel* AddStatic(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du) {
    return Place(new QLabel(platform::FromCp949(text), dialog), units, id, du);
}

QCheckBox* AddCheckBox(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du) {
    return Place(new QCheckBox(platform::FromCp949(text), dialog), units, id, du);
}

QPushButton* AddButton(QWidget* dialog, const DialogUnits& units, int id, const char* text, QRect du) {
    return Place(new QPushButton(platform::FromCp949(text), dialog), units, id, du);
}

QWidget* AddFrame(QWidget* dialog, const DialogUnits& units, int id, QRect du) {
    auto* frame = new QFrame(dialog);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return Place(frame, units, id, du);
}
