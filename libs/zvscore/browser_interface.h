// browser_interface.h: CBrowserInterface, the engine's one link to its host control. Outgoing:
// WM_ZVS_HOSTREQUEST to the host window (files, GO and menu commands, record texts, script operands,
// cancels, exit and busy notices). Incoming: the host control calls SendFileDataToClient,
// TransferFail, PutZVSRecordData and PutVBOperandData when the host's data arrive.
#pragma once

#include "zvscore/linked_list.h"
#include "zvscore/record_mgr.h"

#include "platform/core/messages.h"

#include <deque>
#include <functional>
#include <string>

class CFrameObj;

constexpr UINT WM_ZVS_HOSTREQUEST = 0x1400;
constexpr WORD ZVSREQ_FILE = 300;
constexpr WORD ZVSREQ_FRAMEFILE = 302;
constexpr WORD ZVSREQ_GO = 303;
constexpr WORD ZVSREQ_MENU = 304;
constexpr WORD ZVSREQ_VBOP = 305;
constexpr WORD ZVSREQ_CANCEL = 306;
constexpr WORD ZVSREQ_SYSOP = 307;
constexpr WORD ZVSREQ_RECORD = 310;
constexpr WORD ZVSREQ_EXIT = 400;
constexpr WORD ZVSREQ_INPUTWAIT = 401;

struct tagRECORDBUFFER {
    std::string name;
    std::string text;
};

// Texts of record values that arrive in several parts, by record name (case counts).
class CRecordBufferList : public CLinkedList {
public:
    ~CRecordBufferList() override;
    void DeleteContent(void* data) override;
    tagRECORDBUFFER* Search(const std::string& name) const;
};

class CBrowserInterface : public IRecordHostLink {
public:
    // Frames are looked up among the engine's windows by id; the window manager supplies the lookup.
    using FrameFinder = std::function<CFrameObj*(int fid)>;

    CBrowserInterface() = default;
    virtual ~CBrowserInterface();

    void SetBrowserWnd(HWND host) { m_hHost = host; }
    HWND GetBrowserWnd() const { return m_hHost; }
    void SetFrameFinder(FrameFinder finder) { m_FindFrame = std::move(finder); }

    int RequestFileToHost(int streamId, int kind, const char* name);
    int OnCancelTransfer(int streamId);
    int OnSystemExit();
    int OnSendCommandToHost(const char* commandLine, CFrameObj* frame);
    int SendRecordDataToHost(const char* name);
    int RequestRecordDataToHost(const char* name);
    int SendPushRecordInfo(const char* name, int on);

    int SendFileDataToClient(int mode, int part, const char* data, long size, int streamId);
    int TransferFail(int streamId);
    int PutZVSRecordData(const char* text, int length, int last);
    int PutVBOperandData(const char* text, int length, int last);
    // A frame going away: a reply still arriving in parts for it finds nothing.
    void ForgetFrame(const CFrameObj* frame) {
        if (m_pOperandFrame == frame) {
            m_pOperandFrame = nullptr;
        }
    }

    // A posted request with a number (or nothing) in lParam; dropped while no host window is set.
    void PostHostRequest(WORD code, WORD streamId, LPARAM value);

    // IRecordHostLink, for the record manager.
    void SendPushRecordInfo(const std::string& name, int on) override {
        SendPushRecordInfo(name.c_str(), on);
    }
    void RequestRecordDataToHost(const std::string& name) override { RequestRecordDataToHost(name.c_str()); }

private:
    static constexpr std::size_t kPostedTexts = 64;

    void SendText(WORD code, WORD streamId, const std::string& text);
    void PostText(WORD code, const std::string* text);
    void ApplyRecordValues(const std::string& values);
    // Reads bytes [from, to) of a file the host wrote: 1 done, 0 unreadable, -2 not in a cache folder.
    int ReadHostFile(const char* path, long from, long to, std::string& bytes) const;

    HWND m_hHost;
    CFrameObj* m_pOperandFrame = nullptr;
    CRecordBufferList m_RecordBuffers;
    FrameFinder m_FindFrame;
    // Posted texts stay valid until the host has had time to handle them.
    std::deque<std::string> m_PostedTexts;
};
