// star_edit.h: CStarEdit, what the two password fields of the login dialogs share (CTextEdit of the
// connect dialog, CPasswordEdit of the re-login dialog). The field never shows its text: it paints one
// "*" for every CP949 byte (two for a Korean syllable) with the selection highlighted, shows "**" in
// place of a composition of the input method, keeps at most 32 bytes, never lets the text reach the
// clipboard (cut and copy do nothing, no context menu) and tells its owner window
// WM_PASSWORDEDITED when it loses the focus.
#pragma once

#include "platform/core/messages.h"

#include <QLineEdit>
#include <string>

// Sent to the owner of a password field when the field loses the focus; no parameters.
constexpr UINT WM_PASSWORDEDITED = WM_USER + 100;

class CStarEdit : public QLineEdit {
public:
    // The longest text, in bytes.
    static constexpr std::size_t kMaxBytes = 32;

    explicit CStarEdit(QWidget* parent = nullptr);

    // The window told when the field loses the focus.
    void SetOwner(HWND owner) { m_hOwner = owner; }

    // The text, CP949.
    std::string GetCp949Text() const;
    // Sets the text, cut to 32 bytes without splitting a double-byte character.
    void SetCp949Text(const std::string& text);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // How leaving the field leaves the selection: none, the caret where it was by default.
    virtual void DropSelection() { deselect(); }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // Byte offset in the CP949 text of a character position.
    int ByteOffset(int position) const;

    HWND m_hOwner;
    bool m_bComposing = false;
};
