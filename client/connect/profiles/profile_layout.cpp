// profile_layout.cpp: building the controls of the profile dialogs and pages.
#include "client/connect/profiles/profile_layout.h"

#include "client/connect/profiles/profile_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace profile_layout {

namespace {

// Each builder below passes its new control through here: the id becomes the object name, du turns
// the rectangle from dialog units into pixels, and the control comes back with its own type so
// that the builder can go on setting it up. The parent given to the control's constructor owns it,
// so no caller deletes it.
template <typename Control> Control* Place(Control* control, const DialogUnits& du, int id, QRect rect) {
    if (id != 0) {
        control->setObjectName(QString::number(id));
    }
    control->setGeometry(du.Rect(rect.x(), rect.y(), rect.width(), rect.height()));
    return control;
}

// Turns ASCII letters into capitals as they are typed or pasted; everything else passes as it is.
class CUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Runs on the whole text at each change and edits it in place, so a pasted "ab-1" becomes
    // "AB-1" with the same length and an unmoved cursor.
    State validate(QString& input, int&) const override {
        for (QChar& c : input) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                c = c.toUpper();
            }
        }
        // No text is refused, so this validator never blocks typing.
        return Acceptable;
    }
};

} // namespace

QLabel* Label(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect) {
    return Place(new QLabel(platform::FromCp949(text), parent), du, id, rect);
}

QGroupBox* Group(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect) {
    return Place(new QGroupBox(platform::FromCp949(text), parent), du, id, rect);
}

QPushButton* Button(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect) {
    auto* button = Place(new QPushButton(platform::FromCp949(text), parent), du, id, rect);
    // Buttons in a QDialog are auto-default unless told otherwise, and the focused one would then
    // take Enter from the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Check(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect) {
    return Place(new QCheckBox(platform::FromCp949(text), parent), du, id, rect);
}

QRadioButton* Radio(QWidget* parent, const DialogUnits& du, int id, const char* text, QRect rect) {
    auto* radio = Place(new QRadioButton(platform::FromCp949(text), parent), du, id, rect);
    // Qt would otherwise treat all radios of one parent as a single group, and choosing a type
    // would uncheck the method and the mode.
    radio->setAutoExclusive(false);
    // A click always leaves a radio button checked, as the system's own radio buttons do; this runs
    // before the dialog's handler, which unchecks the others of the group.
    QObject::connect(radio, &QRadioButton::clicked, radio, [radio] { radio->setChecked(true); });
    return radio;
}

QLineEdit* Edit(QWidget* parent, const DialogUnits& du, int id, int maxChars, QRect rect) {
    auto* edit = Place(new QLineEdit(parent), du, id, rect);
    // The limit counts characters of the shown text, not CP949 bytes, so a double-byte character
    // counts once here but takes two bytes in a profile field.
    if (maxChars > 0) {
        edit->setMaxLength(maxChars);
    }
    return edit;
}

QComboBox* DropList(QWidget* parent, const DialogUnits& du, int id, QRect rect) {
    return Place(new QComboBox(parent), du, id, rect);
}

QListWidget* List(QWidget* parent, const DialogUnits& du, int id, QRect rect) {
    auto* list = Place(new QListWidget(parent), du, id, rect);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void OkCancel(QDialog* dialog, const DialogUnits& du, int okX, int cancelX, int y,
              std::function<void()> onOk) {
    auto* ok = Button(dialog, du, platform::IDOK, profile_text::kOk, {okX, y, 50, 14});
    ok->setDefault(true);
    // OK does not close the dialog by itself: onOk has to accept it, and can keep it open by not
    // doing so.
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    auto* cancel = Button(dialog, du, platform::IDCANCEL, profile_text::kCancel, {cancelX, y, 50, 14});
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void MakeUpperCase(QLineEdit* edit) {
    // The edit does not take ownership through setValidator; being the validator's parent is what
    // deletes it along with the edit.
    edit->setValidator(new CUpperCaseValidator(edit));
}

void MakeDigitsOnly(QLineEdit* edit) {
    // The star also accepts an empty text, so the field can be cleared.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace profile_layout
