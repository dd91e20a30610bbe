// text_edit.h: CTextEdit, the connect dialog's password field (control 1197, made at run time). A
// star field (star_edit.h) whose owner is the dialog it is created in; Enter presses the dialog's OK
// button, and leaving it puts the caret back at the start of the text.
#pragma once

#include "client/shell/widgets/star_edit.h"

class CTextEdit : public CStarEdit {
public:
    explicit CTextEdit(QWidget* parent = nullptr) : CStarEdit(parent) {}

    // Makes the field a visible tab-stop child of parent at rect, named by its id; the parent, when
    // it is a message window, becomes the owner told of WM_PASSWORDEDITED.
    virtual BOOL Create(const QRect& rect, QWidget* parent, UINT id);

    // The text (CP949), cut to 32 bytes.
    void SetText(const std::string& text) { SetCp949Text(text); }
    std::string GetText() const { return GetCp949Text(); }

protected:
    void DropSelection() override { setCursorPosition(0); }
    void keyPressEvent(QKeyEvent* event) override;
};
