// memo_ticker.h: CMemoTicker (control 1015), the line that runs through the top of the messenger
// while a one-to-one tab is shown, announcing a memo that arrived for another tab or during a talk:
// right-aligned, one byte more every 100 ms (a double-byte character takes two ticks), blanks
// after the line push it out, and after two passes it stops; meanwhile the icon beside it (1023)
// blinks every 500 ms. Timers run on the process clock. Texts are CP949 bytes.
#pragma once

#include "platform/core/messages.h"

#include <QLabel>
#include <string>

class CMemoTicker : public QLabel, public MessageWindow {
public:
    static constexpr UINT kStepMs = 100;
    static constexpr UINT kBlinkMs = 500;

    explicit CMemoTicker(QWidget* parent);
    // The icon control that blinks beside the ticker.
    void Init(QLabel* icon);
    void Start(const std::string& sender, const std::string& text, bool talk);
    void Stop();
    bool IsRunning() const { return m_bRunning; }
    const std::string& GetSender() const { return m_strSender; }
    bool IsTalk() const { return m_bTalk; }
    const std::string& FullLine() const { return m_strLine; }
    const std::string& VisibleText() const { return m_strVisible; }
    int Passes() const { return m_nPasses; }
    int IconShown() const { return m_nIcon; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Step();
    void SetIcon(int resource);

    QLabel* m_pIcon = nullptr;
    std::string m_strSender;
    std::string m_strLine;
    std::string m_strVisible;
    std::size_t m_nRead = 0;
    int m_nBlankWidth = 0;
    int m_nPasses = 0;
    int m_nOneBlank = 4;
    bool m_bBlink = false;
    bool m_bRunning = false;
    bool m_bTalk = false;
    int m_nIcon = 278;
};
