// main_frame.h: the terminal's own frame inside its control: the terminal view, with the macro bar,
// the chat input bar and the tool bar along its bottom edge (the tool bar lowest). It routes the
// tool-bar, menu and pop-up commands (its own, then the view's), runs their update rules at each
// idle pass, opens the settings sheet and the capture menu, and keeps its bars fixed while a
// videotex screen is shown.
#pragma once

#include "controls/term/ctrl/doc_control.h"
#include "platform/core/cmd_ui.h"

class CChatInputBar;
class CLanmanDoc;
class CLanmanView;
class CMacroBar;
class CTermToolBarCtrl;

class CMainFrame : public CControlFrame {
public:
    // The strip of the tool bar's images, found beside the module, else under the host's program
    // folder ("Path"/"ExeDir").
    static std::string ToolBarStripPath();

    CMainFrame(QWidget* parent, CLanmanDoc* document, HWND control);
    // The creation steps; false when the tool bar cannot be loaded.
    bool Create();

    CLanmanView* GetActiveView() const override { return view_; }
    QWidget* ChatBar() const;
    QWidget* MacroBar() const;
    CChatInputBar* ChatInputBar() const { return chatBar_; }
    CMacroBar* Macros() const { return macroBar_; }
    CTermToolBarCtrl* ToolBar() const { return toolBar_; }

    void OnCommand(UINT id);
    // The frame's update rules, then the view's.
    void UpdateCmdUI(CCmdUI& ui);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ToggleBar(UINT id);
    void OpenSettings();
    void ShowCaptureMenu();
    void WriteBarSettings();

    CLanmanDoc* document_;
    HWND control_;
    CTermToolBarCtrl* toolBar_ = nullptr;
    CChatInputBar* chatBar_ = nullptr;
    CMacroBar* macroBar_ = nullptr;
    CLanmanView* view_ = nullptr;
};
