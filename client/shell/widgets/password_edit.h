// password_edit.h: CPasswordEdit, the password field of the re-login dialog: a star field
// (star_edit.h) whose owner the dialog sets; leaving it removes the selection.
#pragma once

#include "client/shell/widgets/star_edit.h"

class CPasswordEdit : public CStarEdit {
public:
    explicit CPasswordEdit(QWidget* parent = nullptr) : CStarEdit(parent) {}

    // The password (CP949), cut to 32 bytes.
    void SetPassword(const std::string& text) { SetCp949Text(text); }
    std::string GetPassword() const { return GetCp949Text(); }
};
