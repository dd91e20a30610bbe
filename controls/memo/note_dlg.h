// note_dlg.h: CNoteDlg (dialog 140), the memo control's small yellow note that closes itself after
// five seconds, and in its wait mode the module's one wait box "잠시만 기다리세요..." that gives
// up after fifteen seconds; and the module routines that show them. Timers run on the process
// clock. Texts are CP949 bytes.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QPointer>
#include <string>

class QLabel;

class CNoteDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT kNoteMs = 5'000;
    static constexpr UINT kWaitMs = 15'000;
    // Texts up to this many bytes stand 6 pixels lower (one centred line).
    static constexpr std::size_t kOneLineBytes = 28;

    // A note: kind 1 and 2 choose the other two icons.
    CNoteDlg(const std::string& text, int kind, QWidget* parent);
    // The wait box.
    explicit CNoteDlg(QWidget* parent);

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool IsWaitMode() const { return m_bWait; }
    const std::string& Text() const { return m_strText; }
    int IconResource() const { return m_nIcon; }
    // The text control's top, 6 pixels lower for a short text.
    int TextTop() const;
    void SetWaitText(const std::string& text);

    // The wait box's side of ShowWaitBox and HideWaitBox.
    void OpenWait(QWidget* owner, const std::string& text);
    void CloseWait();
    bool IsShownMark() const { return m_bShown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void PlaceText();

    bool m_bWait;
    int m_nKind = 0;
    int m_nIcon = 277;
    std::string m_strText;
    bool m_bShown = false;
    QPointer<QWidget> m_pDisabled;
    QLabel* m_pIcon = nullptr;
    QLabel* m_pText = nullptr;
};

// Runs a note modally over owner, centred on it; kind 0 keeps the note's own icon.
void ShowNote(QWidget* owner, const std::string& text, int kind = 0);
// The module's wait box: shows it over owner (disabling owner) unless it is already shown; an
// empty text shows "잠시만 기다리세요...".
void ShowWaitBox(QWidget* owner, const std::string& text);
void HideWaitBox();
// The wait box, or null before its first use.
CNoteDlg* WaitBox();
// Destroys the wait box (the module's end).
void DestroyWaitBox();
