// term_ctrl.h: CTermCtrl, the terminal service's control. The host hands it the raw bytes of the
// line (WM_TERMDATA, pulled with event 200 and released with 201) and it hands them to its view's
// host link; bytes for the line leave through WM_TERMPUTDATA and event 202. Inside its window runs
// the terminal's own frame, document and view. It is the module's profile reach for the settings.
#pragma once

#include "controls/term/ctrl/doc_control.h"
#include "controls/term/settings/term_settings.h"

#include <string>

class CMenuItem;

class CTermCtrl : public CActiveXDocControl, public term::TermProfile {
public:
    CTermCtrl();
    ~CTermCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DTerm.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void CmdLineMsg(LONG);
    BOOL IsCopyable();
    BOOL IsPasteable();
    BOOL IsSelAllable();
    void Copy();
    void Paste();
    void SelAll();
    BOOL IsFromFileable();
    void FromFile();
    void Terminate();
    BOOL IsPrintable();
    void Print();

    // EventSendMsg to the host.
    void SendMsgToHost(short target, LONG msg, WPARAM wParam, LPARAM lParam);

    // The idle pump: the host's pending bytes into the view's link, no WM_TERMINPUT.
    void PumpHostData();

    // term::TermProfile.
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue) override;
    int GetProfileInt(const char* section, const char* key, int defaultValue) override;
    void WriteProfileString(const char* section, const char* key, const char* value) override;
    void WriteProfileInt(const char* section, const char* key, int value) override;
    LPARAM GetFixedPalette() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCreate();
    void OnDestroy();
    // Pulls pending host bytes (option as the notice gave it); posts WM_TERMINPUT when asked.
    void PullHostData(short option, bool postInput);
    void ViewCommand(UINT id);
    void ServiceExit();

    CMenuItem* pMenuItem = nullptr;
};
