// dialog_layout.cpp: building the list windows' dialog controls.
#include "listwnd/dialog_layout.h"

#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace listwnd {
namespace {

// Returns the control with its own type, so the Add functions can create, place and return it in
// one expression. ID 0 means no object name, and Item cannot find such a control.
template <typename Control>
Control* Place(Control* control, const DialogUnits& du, int id, int x, int y, int w, int h) {
    if (id != 0) {
        control->setObjectName(QString::number(id));
    }
    control->setGeometry(du.Rect(x, y, w, h));
    return control;
}

} // namespace

// Qt tries the families in order, so the Nanum font serves where the Korean Windows font is not
// installed.
QFont DialogFont(bool fixed, int points) {
    QFont font;
    // "굴림체" or "굴림"
    font.setFamilies(
        fixed ? QStringList{platform::FromCp949("\xB1\xBC\xB8\xB2\xC3\xBC"),
                            QString::fromLatin1("NanumGothicCoding")}
              : QStringList{platform::FromCp949("\xB1\xBC\xB8\xB2"), QString::fromLatin1("NanumGothic")});
    font.setPointSize(points);
    return font;
}

// The units are computed from the same font the dialog gets, so sizes follow the text. Callers
// must place their controls with the returned units to match the dialog's size, which is fixed
// here.
DialogUnits SetUpDialog(QWidget* dialog, const QFont& font, const char* caption, int width, int height) {
    dialog->setFont(font);
    dialog->setWindowTitle(platform::FromCp949(caption));
    const DialogUnits du(font);
    dialog->setFixedSize(du.X(width), du.Y(height));
    return du;
}

// Centres over the parent, or on the primary screen's free area without one. The parent's corner
// is mapped to screen coordinates because a top-level window is moved in them. A window of 200x100
// over a parent of 800x600 at (100, 100) goes to (399, 349).
void CenterWindow(QWidget* window) {
    QRect area;
    if (QWidget* parent = window->parentWidget()) {
        area = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With neither parent nor screen the rectangle stays empty and the window is not moved.
    if (area.isValid()) {
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

// Searches nested children as well and returns null when no name matches, so an ID must be unique
// within the dialog.
QWidget* Item(const QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(QString::number(id));
}

QLabel* AddStatic(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                  int h) {
    auto* label = new QLabel(platform::FromCp949(text), dialog);
    // QLabel otherwise guesses the format and could render a text with tags as rich text.
    label->setTextFormat(Qt::PlainText);
    return Place(label, du, id, x, y, w, h);
}

QLineEdit* AddEdit(QWidget* dialog, const DialogUnits& du, int id, int x, int y, int w, int h) {
    return Place(new QLineEdit(dialog), du, id, x, y, w, h);
}

QPushButton* AddButton(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                       int h) {
    auto* button = Place(new QPushButton(platform::FromCp949(text), dialog), du, id, x, y, w, h);
    // An auto-default button would take over Enter when it has the focus; this leaves Enter to the
    // button on which the dialog calls setDefault.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* AddCheckBox(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                       int h) {
    return Place(new QCheckBox(platform::FromCp949(text), dialog), du, id, x, y, w, h);
}

// Qt makes radio buttons with the same parent exclude each other, so all those added to one dialog
// form a single choice.
QRadioButton* AddRadio(QWidget* dialog, const DialogUnits& du, int id, const char* text, int x, int y, int w,
                       int h) {
    return Place(new QRadioButton(platform::FromCp949(text), dialog), du, id, x, y, w, h);
}

// The frame always gets ID 0 and does not become the parent of the controls drawn inside it.
QGroupBox* AddGroup(QWidget* dialog, const DialogUnits& du, const char* text, int x, int y, int w, int h) {
    return Place(new QGroupBox(platform::FromCp949(text), dialog), du, 0, x, y, w, h);
}

} // namespace listwnd
