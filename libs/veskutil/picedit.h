// picedit.h: CPicEdit, the masked edit of the utility library. An edit that takes input only through
// a picture mask ("9" digit, "A" letter, "N" letter or digit, "L" lower-cased letter, "U" upper-cased
// letter, "X" any character, "/" makes the next mask character a literal); the list and mail
// controls use it for dates and other fixed-form entries. The rules live in CPicEditEngine; this
// class turns the window's keys, mouse, focus and clipboard into its steps and shows the result.
// Texts in and out are CP949.
#pragma once

#include "platform/core/wintypes.h"
#include "veskutil/picedit_engine.h"

#include <QLineEdit>
#include <string>

class CPicEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CPicEdit(QWidget* parent = nullptr);

    // Takes the place of the parent's edit item `id`. FALSE when id is 0, parent is null or neither
    // a dialog nor a form view, or there is no such item. An item that was read-only makes the
    // masked edit read-only.
    BOOL SubclassEdit(UINT id, QWidget* parent);
    // The same for the edit itself; FALSE for null.
    BOOL SubclassEdit(QLineEdit* edit);

    // Shows the mask with every placeholder empty, clears the modified flag and puts the caret on
    // the first placeholder; TRUE.
    BOOL SetMask(const char* mask);
    // The predefined masks 1 to 7; FALSE for any other n.
    BOOL SetMask(int n);
    void SetPromptChar(char c);
    char GetPromptChar() const { return m_engine.Mask().GetPromptChar(); }

    BOOL SetData(const std::string& text, int start, BOOL insert, BOOL skipPrompt);
    // FALSE for a null text too.
    BOOL SetData(const char* text, int start, BOOL insert, BOOL skipPrompt);
    // The placeholders' characters without the literals, prompts as blanks; trim drops trailing
    // blanks.
    void GetData(std::string& out, BOOL trim) const;
    // The same into dst: at most size-1 bytes, never half a double-byte character, and a zero.
    void GetData(char* dst, int size, BOOL trim) const;
    void ClearData();
    // The display text (CP949).
    std::string GetString() const { return m_engine.Mask().GetString(); }

    void SetInsertModeCapable(BOOL on) { m_engine.SetInsertModeCapable(on); }
    void SetInsertMode(BOOL on) { m_engine.SetInsertMode(on); }
    BOOL GetInsertMode() const { return m_engine.GetInsertMode(); }
    void SetReadOnly(BOOL on) { m_engine.SetReadOnly(on); }
    BOOL GetReadOnly() const { return m_engine.GetReadOnly(); }
    void SetAutoAdvance(BOOL on) { m_engine.SetAutoAdvance(on); }
    void SetAutoSelect(BOOL on) { m_bAutoSelect = on; }

    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditCut();
    virtual void OnEditUndo();
    virtual BOOL OnEditCanUndo() const { return m_engine.CanUndo(); }
    virtual void OnEditEmptyUndoBuffer() { m_engine.EmptyUndoBuffer(); }
    virtual void OnClear();

protected:
    virtual void AdvanceFocusNext() { focusNextChild(); }
    virtual void AdvanceFocusPrevious() { focusPreviousChild(); }
    // The warning beep for a refused character.
    virtual void MessageBeep();

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PicSelection CurrentSelection() const;
    void Apply(const PicEditResult& r);
    // Replaces the window's text by the display; sets the modified flag unless read-only.
    void RefreshDisplay();
    void TypeText(const QString& text);

    CPicEditEngine m_engine;
    bool m_bAutoSelect = true;
    bool m_bTracking = false; // after a click moved the caret back to the filled part
    int m_iTrackX = 0;        // the caret's x at that click
};
