// historycombobox.h: CHistoryComboBox, the find dialog's editable drop-down of earlier search
// texts. Enter and Escape typed in its field become find commands to the dialog: Enter finds the
// next match, Escape closes. Items are CP949 texts.
#pragma once

#include "platform/core/messages.h"

#include <QComboBox>
#include <string>

class CHistoryComboBox : public QComboBox, public MessageWindow {
public:
    static constexpr int kEditId = 1001;

    explicit CHistoryComboBox(QWidget* parent);

    // Hooks the field's keys; 0, or -1 when the box has no field.
    int AttachEdit();

    int Count() const { return count(); }
    std::string Item(int index) const;
    void InsertItem(int index, const std::string& text);
    void DeleteItem(int index) { removeItem(index); }
    std::string Text() const;
    void SetText(const std::string& text);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
