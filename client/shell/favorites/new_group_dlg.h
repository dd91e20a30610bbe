// new_group_dlg.h: CNewGroupDlg (dialog 133, "새 그룹"), where the member names a new group of the
// favourites window. Texts are CP949 until the widget.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;

class CNewGroupDlg : public QDialog {
public:
    // At most this many characters.
    static constexpr int kMaxName = 255;

    explicit CNewGroupDlg(QWidget* parent = nullptr);

    // After OK: the name typed, cut to 255 bytes.
    const std::string& GetName() const { return m_strName; }

    void accept() override;

private:
    QLineEdit* m_pEdit;
    std::string m_strName;
};
