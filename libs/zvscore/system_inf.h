// system_inf.h: CSystemInf, the engine as page scripts see it ("system", whose members need no
// name): page navigation, sounds, host commands, the display and input-wait flags, the cache folders,
// message boxes, and the frames of every engine window. Its owner is the frame that holds it.
#pragma once

#include "zvscore/script_inf.h"

class CFrameMgr;
class CFrameObj;

class CSystemInf : public CInfTarget {
public:
    static const InfClass kClass;
    explicit CSystemInf(CZVMLObj* frame) : CInfTarget(kClass, frame) {}

    void OnRedraw();
    void OnNextPage();
    void OnPrevPage();
    void OnGotoPage(short page);
    void OnFirstPage();
    void OnLastPage();
    void OnPlayMIDI(std::string name, short repeat);
    void OnPlayWAVE(std::string name, bool wait);
    void OnPlayMP3(std::string name, bool afterDownload);
    void OnStopMIDI();
    void OnStopWAVE();
    void OnStopMP3();
    void OnSendBrowser(std::string command);
    std::shared_ptr<IDispatch> GetFrame(Variant name);
    bool SetDisplay(bool on);
    void SetWait(bool wait);
    void OnSystemExit();
    void OnBackPage();
    int OnMsgBox(std::string text, std::string caption, int style);
    bool IsOnLine();
    short FindFirstFrameID();
    short FindNextFrameID(short id);
    std::string GetFrameNameByFID(short id);
    short GetFrameFIDByName(std::string name);
    void OnCloseFrame(Variant name);
    void OnCloseFrameEx(Variant name, bool sync);
    short OnOpenFrame(std::string file, short id, short kind);
    short OnOpenFrameEx(std::string file, short id, short kind, short value, std::string title, bool sync);
    void OnNewFrame(bool sync);
    void SetTotalFrameSize(short width, short height);

private:
    CFrameObj* Frame() const;
    // The frame manager of the owning frame, or null.
    CFrameMgr* Frames() const;
};
