// spawn_zvs_mgr.h: CSpawnZVSMgr, the engine-wide list of engine windows (the host control's first one
// and the top-level windows frames spawn), which owns them. Every request to open or close a frame goes
// through it, so that a frame is found by id or name in whichever engine window holds it; it also keeps
// the one tooltip shown in the whole engine and the highest frame id handed out.
#pragma once

#include "zvscore/linked_list.h"

#include <memory>
#include <vector>

class CFrameObj;
class CToolTipWnd;
class CZVSWnd;
class QWidget;

// The request block of WM_ZVS_OPENFRAME (made by the sender, freed by the receiver).
struct tagOPENFRAME {
    char* name = nullptr;
    int popup = 0;
    int fid = -1;
    int startPage = 1;
    char* title = nullptr;
};

class CSpawnZVSMgr : public CLinkedList {
public:
    // Spawned windows beyond this many are not made.
    static constexpr int kMaxSpawned = 16;

    ~CSpawnZVSMgr() override;
    void DeleteContent(void* data) override;

    // The first window is a child of the host's widget (spawn 0); spawned ones are top-level windows
    // over the screen rectangle of `parent`. Null when the window cannot be made.
    CZVSWnd* CreateSpawnZVS(QWidget* parent, int spawn, const char* title);
    int CreateFrame(CZVSWnd* wnd, const char* name, int popup, int fid, int startPage, const char* title,
                    int sync);
    int DeleteFrame(const char* name, int sync);
    int DeleteFrame(int fid, int sync);
    CFrameObj* SearchFrame(const char* name) const;
    CFrameObj* SearchFrame(int fid) const;
    CZVSWnd* SearchZVSWnd(const char* name) const;
    CZVSWnd* SearchZVSWnd(int fid) const;
    void UpdateFrame(int fid);
    void DeactiveToolTip();
    void SetActiveToolTip(CToolTipWnd* tip) { m_pActiveToolTip = tip; }
    CToolTipWnd* GetActiveToolTip() const { return m_pActiveToolTip; }
    void SetMaxFID(int fid) { m_nMaxFID = fid; }
    int GetMaxFID() const { return m_nMaxFID; }
    int AddSpawnZVS(CZVSWnd* wnd);
    int DelSpawnZVS(CZVSWnd* wnd);
    // Destroys every engine window, the newest first, then empties the download queue, the engine
    // timer's frames and the resource manager.
    void ResetAllSpawnZVS();
    CZVSWnd* GetFirstZVSWnd() const;
    // Takes a window out of the list without deleting it (it is being destroyed or will delete itself).
    void Detach(CZVSWnd* wnd);
    // The receiver of WM_ZVS_OPENFRAME takes its request block: null for a block this manager did not
    // make or that was taken already. Blocks of requests dropped with their window are freed here.
    std::unique_ptr<tagOPENFRAME, void (*)(tagOPENFRAME*)> TakeOpenBlock(LPARAM lParam);

private:
    void FreePendingBlocks();

    std::vector<tagOPENFRAME*> m_PendingBlocks;
    CZVSWnd* m_pDetaching = nullptr;
    CToolTipWnd* m_pActiveToolTip = nullptr;
    int m_nMaxFID = -1;
};
