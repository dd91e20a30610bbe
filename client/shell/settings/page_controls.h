// page_controls.h: the controls of the settings pages, placed in dialog units of the settings font
// and named by their control ids, as the pages' dialog templates lay them out.
#pragma once

#include "platform/core/wintypes.h"
#include "veskutil/dialogunits.h"

#include <QWidget>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class PageControls {
public:
    // Gives page the settings font and the size of its template (width, height in dialog units).
    PageControls(QWidget* page, int width, int height);

    // Texts are CP949.
    QCheckBox* Check(UINT id, const char* text, int x, int y, int width, int height);
    QRadioButton* Radio(UINT id, const char* text, int x, int y, int width, int height);
    QPushButton* Button(UINT id, const char* text, int x, int y, int width, int height);
    QLineEdit* Edit(UINT id, int x, int y, int width, int height, bool readOnly = false);
    QPlainTextEdit* MultiEdit(UINT id, int x, int y, int width, int height);
    QLabel* Label(const char* text, int x, int y, int width, int height);
    QGroupBox* Group(const char* text, int x, int y, int width, int height);

private:
    template <typename T> T* Place(T* control, UINT id, int x, int y, int width, int height);

    QWidget* m_pPage;
    DialogUnits m_units;
};

// The page's control with that id.
template <typename T> T* PageItem(const QWidget* page, UINT id) {
    return page->findChild<T*>(QString::number(id));
}
