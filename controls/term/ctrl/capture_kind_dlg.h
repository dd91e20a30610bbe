// capture_kind_dlg.h: CCaptureKindDlg, the dialog "갈무리 종류를 선택하세요" (dialog 108) that shows the
// capture folder and asks for the kind of capture: the screen's text (button 195, kind 1) or every
// received byte (button 194, kind 2); button 2 cancels.
#pragma once

#include <QDialog>
#include <string>

class CCaptureKindDlg : public QDialog {
public:
    CCaptureKindDlg(QWidget* parent, const std::string& folder);
    // 1 text, 2 raw; 0 until a kind button was pressed.
    int Kind() const { return kind_; }

private:
    int kind_ = 0;
};
