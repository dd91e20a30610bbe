// resource_mgr.h: CResourceMgr, the registry and factory of every resource of the engine: it hands
// out global ids (GURID), finds resources by name or id, joins objects to them and releases them,
// directly or through its hidden message window CWndResMsg (message 0x406, the deferred release).
#pragma once

#include "zvscore/linked_list.h"

#include "platform/core/messages.h"

#include <memory>

class CMP3Play;
class CResource;
class CZVMLObj;

constexpr UINT WM_ZVS_UNREGISTRESOURCE = 0x0406;

class CWndResMsg : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

// The sounds the default actions play (MIDI, wave and MP3 resources by name), supplied by the media
// resources; without them the operations do nothing.
class IZVSMediaOps {
public:
    virtual int OpPlayMidi(const char* name, int loop) = 0;
    virtual int OpStopMidi() = 0;
    virtual int OpPlayWave(const char* name, int wait) = 0;
    virtual int OpStopWave() = 0;
    virtual int OpPlayMP3(const char* name, int nonstop, int volume) = 0;
    virtual int OpStopMP3() = 0;

protected:
    ~IZVSMediaOps() = default;
};

class CResourceMgr : public CLinkedList {
public:
    CResourceMgr();
    ~CResourceMgr() override;
    void DeleteContent(void* data) override;
    // Empties the registry; resources released while it happens find nothing.
    virtual void Reset();

    short CreateResource(short id, int kind, const char* name, const char* stamp, int clip);
    int DeleteResource(short id);
    int RegistResource(short id, CZVMLObj* obj);
    int UnregistResource(short id, CZVMLObj* obj, int post);
    int UnregistResourceFromMessage(short id, CZVMLObj* obj);
    CResource* SearchResource(const char* name) const;
    CResource* SearchResource(short id) const;

    int CreateWndResMsg();
    int DeleteWndResMsg();
    CWndResMsg* GetWndResMsg() const { return m_pWnd.get(); }

    // Sound operations (null: none); the previous one is returned.
    IZVSMediaOps* SetMediaOps(IZVSMediaOps* ops);
    int OpPlayMidi(const char* name, int loop) { return m_pMedia ? m_pMedia->OpPlayMidi(name, loop) : 1; }
    int OpStopMidi() { return m_pMedia ? m_pMedia->OpStopMidi() : 1; }
    int OpPlayWave(const char* name, int wait) { return m_pMedia ? m_pMedia->OpPlayWave(name, wait) : 1; }
    int OpStopWave() { return m_pMedia ? m_pMedia->OpStopWave() : 1; }
    int OpPlayMP3(const char* name, int nonstop, int volume) {
        return m_pMedia ? m_pMedia->OpPlayMP3(name, nonstop, volume) : 1;
    }
    int OpStopMP3() { return m_pMedia ? m_pMedia->OpStopMP3() : 1; }

    // The one MP3 player of the engine (made when first asked for) and the resource it plays.
    CMP3Play* GetMP3Play();
    CResource* GetMP3User() const { return m_pMP3User; }
    void SetMP3User(CResource* resource) { m_pMP3User = resource; }

private:
    static CResource* MakeResource(int kind);
    short NextFreeGURID();

    int m_nLastGURID = 0;
    int m_nWndUsers = 0;
    std::unique_ptr<CWndResMsg> m_pWnd;
    IZVSMediaOps* m_pMedia = nullptr;
    std::unique_ptr<CMP3Play> m_pMP3;
    CResource* m_pMP3User = nullptr;
};
