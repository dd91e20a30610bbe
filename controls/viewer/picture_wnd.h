// picture_wnd.h: CPictureWnd, the viewer's picture window (template 201): one picture file shown in
// the picture view under a small tool bar, sized to the picture. The member steps through the
// pictures of the same folder with the tool bar or the keys, or lets a slide show (timer 233) step
// with wrapping. Closing it posts message 1106 to its owner, which then destroys it.
#pragma once

#include "controls/viewer/img_vw.h"
#include "controls/viewer/viewer_toolbar.h"
#include "platform/core/messages.h"

#include <QDialog>
#include <string>
#include <vector>

class CPictureWnd : public QDialog, public MessageWindow {
public:
    static constexpr UINT_PTR kSlideTimer = 233;
    static constexpr int kDefaultIntervalMs = 3000;

    // owner receives message 1106 when the window closes; resourceFolder holds the module's
    // pictures (the tool bar's bitmap-128.png), empty when there are none.
    explicit CPictureWnd(HWND owner, const std::string& resourceFolder = {});
    ~CPictureWnd() override;

    // Builds the window for the file; when the file is not among its folder's pictures the window
    // closes itself and the result is FALSE.
    BOOL Create(long palette, const std::string& path);
    // Shows another file in the open window; FALSE when it is not among its folder's pictures.
    BOOL LoadFile(const std::string& path);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(UINT command);
    // The tool bar's states from the command-update rules.
    void UpdateCommands();
    bool IsCommandEnabled(UINT command) const;

    // The image view's key events.
    void OnKeyDown(int key);
    void OnKeyPress(int character);

    const std::string& CurrentPath() const { return m_strPath; }
    const std::vector<std::string>& Files() const { return m_files; }
    int SlideInterval() const { return m_nInterval; }
    bool SlideShowOn() const { return m_bSlideShow; }
    CViewerToolBar& ToolBar() { return *m_pToolBar; }
    CImgVw& View() { return *m_pView; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta, bool cursorStep);
    void ShowEntry(int index, bool cursorStep);
    void NextWrap();
    void SizeToPicture();
    void Centre();
    void StopSlideShow();
    void RestartSlideTimer();
    void OnIntervalDialog();
    void RememberCursor();
    void RestoreCursor();

    HWND m_hOwner;
    std::vector<std::string> m_files;
    int m_nCurrent = -1;
    int m_nInterval = kDefaultIntervalMs;
    bool m_bSlideShow = false;
    CViewerToolBar* m_pToolBar;
    long m_lPalette = 0;
    std::string m_strPath;
    CImgVw* m_pView;
    // The cursor's point on the tool bar at the last step, and whether it lay on a step button.
    QPoint m_ptCursor;
    bool m_bCursorOnButton = false;
};
