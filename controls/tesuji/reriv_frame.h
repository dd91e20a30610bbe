// reriv_frame.h: CRerivFrame, the top-level problem window over the work area: the board on the left
// and the control pad on the right of CDeathSplitter, the nine-button CDeathToolBar at the bottom.
// It opens problem files for the other parts, plays the effect sounds, sends the keep-alive every
// 30 seconds while the member pauses the idle disconnection, and keeps the member's settings:
// sounds, the pause, the advice, the board pattern and the deletion of the cached problems.
#pragma once

#include "controls/tesuji/score_record.h"
#include "platform/core/messages.h"

#include <QSplitter>
#include <QToolBar>
#include <QWidget>
#include <map>
#include <string>

class QAction;

namespace tesuji {

class CDeathHostWnd;
class CDeathTableView;
class CDeathControlPadView;

// A splitter whose bar follows the mouse only between a third of the work area's width and 230
// pixels short of its right edge; the left width is kept as the profile's "Splliter Pos".
class CDeathSplitter : public QSplitter {
public:
    explicit CDeathSplitter(QWidget* parent);
    ~CDeathSplitter() override;
    // The bar dragged to the screen x; ignored outside the limits.
    void DragTo(int screenX);
    int LeftWidth() const { return m_nLeftWidth; }
    void SetLeftWidth(int width);

private:
    int m_nLeftWidth = 0;
};

class CDeathToolBar : public QToolBar {
public:
    explicit CDeathToolBar(QWidget* parent);
    QAction* Button(int command) const;
    // Enabled, or greyed.
    void EnableButton(int command, bool enable);

private:
    std::map<int, QAction*> m_buttons;
};

class CRerivFrame : public QWidget, public MessageWindow {
public:
    // The settings menu's commands.
    enum {
        kSounds = 32768,
        kKeepAlivePause = 32769,
        kBoardPattern = 32770,
        kAdvice = 32771,
        kDeleteCache = 32772
    };

    CRerivFrame(CDeathHostWnd& host, QWidget* owner);
    ~CRerivFrame() override;

    // Creates the window over the work area, its panes and tool bar, and starts the service.
    void Create();

    BOOL OpenProblem(const std::string& path);
    void PlayEffectSound(const char* file);
    void EnablePanes(BOOL enable);
    void EnableButton(int command, bool enable);
    void OnCommand(int command);

    CDeathHostWnd& HostWnd() { return m_host; }
    CDeathTableView& TableView() { return *m_pTableView; }
    CDeathControlPadView& ControlPad() { return *m_pPad; }
    CDeathToolBar& ToolBar() { return *m_pToolBar; }
    CDeathSplitter& Splitter() { return *m_pSplitter; }
    ScoreCounters& Score();
    const std::string& ProblemPath() const { return m_strPath; }
    bool SoundsOn() const { return m_bSounds; }
    bool KeepAlivePause() const { return m_bPause; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Restart();
    void ShowSettingsMenu();
    void ChooseBoardPattern();
    void Close();

    CDeathHostWnd& m_host;
    CDeathSplitter* m_pSplitter = nullptr;
    CDeathTableView* m_pTableView = nullptr;
    CDeathControlPadView* m_pPad = nullptr;
    CDeathToolBar* m_pToolBar = nullptr;
    std::string m_strPath;
    bool m_bSounds = true;
    bool m_bPause = false;
    bool m_bClosing = false;
};

// The text shown when the problem on show can no longer be read (CP949).
std::string UnreadableProblemText();

} // namespace tesuji
