// viewer_ctrl.h: CViewerCtrl, the viewer control of the main view. The main client creates it once,
// invisible, and calls Open for files the member chooses or the service controls hand over. By the
// file's kind it shows a picture in its picture window, starts the media player, starts a program or
// lets the file's association open it; the open-with dialog lets the member confirm or change that
// and keep a new association. Nothing downloaded runs without a valid code signature.
#pragma once

#include "controls/viewer/picture_wnd.h"
#include "platform/com/control.h"

#include <memory>
#include <string>

class CViewerCtrl : public platform::Control {
public:
    CViewerCtrl();
    ~CViewerCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DViewer.
    std::string GetFileName();
    void SetFileName(std::string name);
    BOOL Open(std::string fileName, short force);
    void AboutBox();

    // The picture window while it is open, else null.
    CPictureWnd* PictureWindow() const { return m_pPictureWnd.get(); }

    // The program associated with the extension (with its dot): our registry's classes root, else
    // the "Extensions" section of WIN.INI in the install root's Windows folder; empty when neither
    // names one.
    std::string AssociatedProgram(const std::string& extension);
    // Records the program for the extension in our registry's classes root; FALSE (after the
    // message box) when a key or value cannot be written.
    BOOL WriteAssociation(const std::string& extension, const std::string& program);

private:
    BOOL OpenByType();
    void ShowPicture();
    // The file-open dialog for a file to view; empty when cancelled.
    std::string ChooseFile();
    // Starts a program with the arguments; a program inside the install root, or one the host
    // could have sent, must carry a valid code signature.
    void StartChecked(const std::string& program, const std::vector<std::string>& arguments,
                      bool mustBeSigned);
    bool InsideInstallRoot(const std::string& path);
    std::string Profile(const char* section, const char* key, const char* defaultValue);
    std::string MediaPlayer();
    void ClosePictureWindow();

    std::string m_strAssocProgram;
    std::string sFileName;
    std::unique_ptr<CPictureWnd> m_pPictureWnd;
};
