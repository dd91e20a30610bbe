// resource.h: CResource, one named file of one kind that objects share: taken from the cache when its
// time stamp allows, otherwise fetched from the host through the download queue. It keeps its state
// (0 registered ... 6 ready, 7 failed), the objects that use it, and its loaded form (the handle the
// objects get in their resource slots), and tells its objects of every change of state.
#pragma once

#include "zvscore/engine_lists.h"

#include <cstdio>
#include <string>

class CZVMLObj;

// Resource kinds.
constexpr int RES_BACK = 0;
constexpr int RES_PAGE = 1;
constexpr int RES_IMAGE = 2;
constexpr int RES_LISTTEXT = 3;
constexpr int RES_FIELDTEXT = 4;
constexpr int RES_SCRIPT = 5;
constexpr int RES_MIDI = 6;
constexpr int RES_WAVE = 7;
constexpr int RES_MOVIE = 8;
constexpr int RES_MP3 = 9;
constexpr int RES_OCL = 90;
constexpr int RES_FRAME = 100;

class CResource {
public:
    CResource();
    virtual ~CResource();
    CResource(const CResource&) = delete;
    CResource& operator=(const CResource&) = delete;

    virtual int RES_OnLineDecodeSrt();
    virtual int RES_OnLineDecodeEnd();
    virtual int RES_OnLineDecode(const char* data, int length);
    virtual int RES_OnLineCancel();
    virtual int RES_LocalDecode(const char* path);
    virtual int MakeResourceHandle();
    virtual int FreeResourceHandle();
    // The frames this resource's last notification marked for repaint (the engine timer flushes them).
    virtual CFrameList& OnTimer() { return m_FrameList; }

    void RegistResourceInfo(short id, const char* name, const char* stamp);
    int AddObj(CZVMLObj* obj);
    int DelObj(CZVMLObj* obj);
    void RegistStream();
    void SetClipResource();
    void ResetResourceTimeStamp(const char* stamp);
    // The cache path for the kind and name; false (and an empty path) when there is none.
    bool GetCacheFile(char* path) const;
    // Frees the name and the handle; the resource manager calls it before deleting the resource.
    void Reset();

    short GetResourceGUID() const { return m_nGURID; }
    const char* GetResourceName() const { return m_strName.c_str(); }
    long GetResourceHandle() const { return m_hHandle; }
    WORD GetNodeNum() const { return m_Objects.GetNodeNum(); }
    CObjPtrList* GetObjects() { return &m_Objects; }
    int IsClipResource() const { return m_nClip; }
    const char* GetResourceTimeStamp() const { return m_strStamp.c_str(); }
    long GetResourceReceiveBytes() const { return m_nReceived; }
    long GetResourceTotalSize() const { return m_nTotal; }
    int GetResourceType() const { return m_wKind; }
    void SetResourceType(int kind) { m_wKind = static_cast<WORD>(kind); }
    int GetResourceState() const { return m_wState & 0x7F; }
    void SetResourceState(int state) { m_wState = static_cast<WORD>((m_wState & ~0x7F) | (state & 0x7F)); }
    int IsWaitingState() const { return (m_wState & 0x80) != 0 ? 1 : 0; }
    void SetWaitingState(int on);
    bool IsWriteThrough() const { return (m_wState & 0x8000) != 0; }

    int OLS_ResOpen(int total);
    int OLS_ResWrite(const char* data, int length);
    int OLS_ResClose();
    int OLS_ResCancel();

    int NotifyObj(int repaint, unsigned code, unsigned value);
    void SendNotifyMessageA(unsigned code, long value);
    // The state notification's code: 200 in the high word, the GURID in the low word.
    unsigned StateCode() const;

protected:
    void SetWriteThrough() { m_wState |= 0x8000; }
    void SetResourceHandle(long handle) { m_hHandle = handle; }
    // The write-through file: a temporary file renamed into place when the download ends.
    bool CloseWriteFile();

private:
    short m_nGURID = -1;
    std::string m_strName;
    std::string m_strStamp;
    WORD m_wState = 0;
    WORD m_wKind = 101;
    long m_hHandle = 0;
    long m_nReceived = 0;
    long m_nTotal = 0;
    int m_nClip = 0;
    CObjPtrList m_Objects;
    CFrameList m_FrameList;
    std::FILE* m_pWriteFile = nullptr;
    std::string m_strWriteTemp;
};
