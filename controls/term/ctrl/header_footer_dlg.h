// header_footer_dlg.h: CHeaderFooterDlg, the dialog "덧말 설정" (dialog 132) in which the member edits
// the chat bar's header (edit 2001, "머리말") and footer (edit 2000, "꼬리말").
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

class CHeaderFooterDlg : public QDialog {
public:
    CHeaderFooterDlg(QWidget* parent, const std::string& header, const std::string& footer);
    // The texts as CP949.
    std::string Header() const;
    std::string Footer() const;

private:
    QLineEdit* header_;
    QLineEdit* footer_;
};
