// go_dlg.h: CGoDlg (dialog 145, "서비스 이동"), the Go command's dialog: the member types a Go name
// or a web address, or picks one of the names typed before, which the frame's Go-name list keeps.
// An accepted name is recorded in that list and the list saved. Texts are CP949 until the widget.
#pragma once

#include <QDialog>
#include <cstddef>
#include <string>

class CGoNameList;
class QComboBox;

class CGoDlg : public QDialog {
public:
    // Go names of this many bytes or more are refused.
    static constexpr std::size_t kMaxGoName = 260;

    explicit CGoDlg(CGoNameList& names, QWidget* parent = nullptr);

    // After OK: the accepted Go name or address.
    const std::string& GetGoName() const { return m_strGoName; }

    // OK stays open on an empty, over-long or unclassifiable text.
    void accept() override;
    // Button 3: forgets the selected name.
    void OnDelete();

protected:
    virtual void MessageBeep();

private:
    void FillNames();

    CGoNameList& m_names;
    QComboBox* m_pCombo;
    std::string m_strGoName;
};
