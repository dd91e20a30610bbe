// page_controls.cpp: making and placing the settings pages' controls.
#include "client/shell/settings/page_controls.h"

#include "client/shell/settings/dialog_font.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// Builds Qt widgets as children of one page and positions them from dialog-unit coordinates. The
// constructor sets the page's font and size first, with the units measured from that same font, so
// that positions and text scale together. The public makers then create a widget, adjust it and
// hand it to Place for its name and geometry; PageItem later finds it by that name. The page owns
// the widgets, so the returned pointers last no longer than it does.
PageControls::PageControls(QWidget* page, int width, int height)
    : m_pPage(page), m_units(SettingsDialogFont()) {
    page->setFont(SettingsDialogFont());
    page->setFixedSize(m_units.X(width), m_units.Y(height));
}

template <typename T> T* PageControls::Place(T* control, UINT id, int x, int y, int width, int height) {
    // Labels and group boxes pass 0 and stay unnamed; an id of 1005 would give the name "1005",
    // the string PageItem searches for.
    if (id != 0) {
        control->setObjectName(QString::number(id));
    }
    control->setGeometry(m_units.Rect(x, y, width, height));
    return control;
}

QCheckBox* PageControls::Check(UINT id, const char* text, int x, int y, int width, int height) {
    return Place(new QCheckBox(platform::FromCp949(text), m_pPage), id, x, y, width, height);
}

QRadioButton* PageControls::Radio(UINT id, const char* text, int x, int y, int width, int height) {
    auto* radio = new QRadioButton(platform::FromCp949(text), m_pPage);
    // Each radio is checked and cleared by its page, as the template's plain radio buttons are.
    radio->setAutoExclusive(false);
    return Place(radio, id, x, y, width, height);
}

QPushButton* PageControls::Button(UINT id, const char* text, int x, int y, int width, int height) {
    auto* button = new QPushButton(platform::FromCp949(text), m_pPage);
    // Qt makes a push button in a dialog auto-default; without this, Enter could press it in place
    // of the dialog's default button.
    button->setAutoDefault(false);
    return Place(button, id, x, y, width, height);
}

QLineEdit* PageControls::Edit(UINT id, int x, int y, int width, int height, bool readOnly) {
    auto* edit = new QLineEdit(m_pPage);
    edit->setReadOnly(readOnly);
    return Place(edit, id, x, y, width, height);
}

QPlainTextEdit* PageControls::MultiEdit(UINT id, int x, int y, int width, int height) {
    auto* edit = new QPlainTextEdit(m_pPage);
    // Tab moves on to the next control instead of typing a tab character.
    edit->setTabChangesFocus(true);
    return Place(edit, id, x, y, width, height);
}

QLabel* PageControls::Label(const char* text, int x, int y, int width, int height) {
    return Place(new QLabel(platform::FromCp949(text), m_pPage), 0, x, y, width, height);
}

QGroupBox* PageControls::Group(const char* text, int x, int y, int width, int height) {
    auto* group = Place(new QGroupBox(platform::FromCp949(text), m_pPage), 0, x, y, width, height);
    // Sent behind its siblings, so that the box does not cover controls made before it and take
    // their mouse clicks.
    group->lower();
    return group;
}
