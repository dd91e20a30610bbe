// field_windows.h: the composer's small windows of the mail control: the field edit and the field
// combo box, which tell their owner when they take the focus or hand it on (WM_FIELDFOCUS), and the
// address-book and file buttons with their tool tips.
#pragma once

#include "platform/core/wintypes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// An edit with a field number: Tab and Enter post WM_FIELDFOCUS (number, 0) to the parent before
// their own handling; taking the focus posts (number, -1).
class CFieldEdit : public QLineEdit {
public:
    explicit CFieldEdit(QWidget* parent = nullptr);
    void SetFieldNumber(int number) { m_nField = number; }
    int GetFieldNumber() const { return m_nField; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    int m_nField = 0;
};

// A combo box, field 1 (the receivers), whose edit (child 1001) is a field edit; the edit's
// notices reach the combo box's parent as (1, the same lParam).
class CFieldComboBox : public QComboBox {
public:
    explicit CFieldComboBox(QWidget* parent = nullptr);
    CFieldEdit* FieldEdit() const { return m_pEdit; }

private:
    CFieldEdit* m_pEdit;
};

// A button whose tool tip is a string resource of the module: 201 "ID 및 그룹 목록" for the
// address-book button (103), 202 "PC에서 내용 읽어오기" for the file button (250).
class CTipButton : public QPushButton {
public:
    CTipButton(int stringId, QWidget* parent = nullptr);
};

class CAddressTipButton : public CTipButton {
public:
    explicit CAddressTipButton(QWidget* parent = nullptr) : CTipButton(201, parent) {}
};

class CFileTipButton : public CTipButton {
public:
    explicit CFileTipButton(QWidget* parent = nullptr) : CTipButton(202, parent) {}
};
