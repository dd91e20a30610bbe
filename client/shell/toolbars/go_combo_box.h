// go_combo_box.h: CGoComboBox, the band bar's Go box, a drop-down combo box into which the member
// types a Go name or an internet address, and CGoEdit, its edit part. Enter or a double-click posts
// the Go-box command to the frame; typing completes the text from the frame's Go-name list with the
// completed rest selected. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <string>

class CGoNameList;

class CGoEdit : public QLineEdit {
public:
    CGoEdit(QWidget* parent, class CGoComboBox& box);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Completes the typed text from the Go-name list.
    void Complete();

    CGoComboBox& m_box;
};

class CGoComboBox : public QComboBox, public MessageWindow {
public:
    static constexpr QSize kCreateSize{120, 300};

    CGoComboBox();

    // Creates the box at its id over parent with its edit part; the Go-box command goes to owner.
    BOOL Create(QWidget* parent, HWND owner);
    // The list that typing completes from (the frame's); none completes nothing.
    void SetGoNameList(const CGoNameList* names) { m_pNames = names; }
    const CGoNameList* GetGoNameList() const { return m_pNames; }

    std::string GetText() const;
    void SetText(const std::string& text);
    // The edit part's height, which the Go band takes as its own.
    int GetClientHeight() const;

    // WM_COMMAND with the box's id (notification 0) and the box as sender, posted to the owner.
    void PostGoCommand();

    LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }

private:
    const CGoNameList* m_pNames = nullptr;
    HWND m_hOwner;
};
