// zvs_mgr.cpp: the engine state, one static object whose members are the singletons in their order:
// what a later member uses while it is destroyed is still there.
#include "zvscore/zvs_mgr.h"

#include "zvscore/browser_interface.h"
#include "zvscore/cache_mgr.h"
#include "zvscore/font_mgr.h"
#include "zvscore/media_ops.h"
#include "zvscore/object_mgr.h"
#include "zvscore/ocl_unit.h"
#include "zvscore/record_mgr.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/timer_mgr.h"

namespace {

// Members are built in the order declared and destroyed in reverse, so spawnMgr goes first, while
// the managers above it still exist. Moving a member changes what its destructor may use.
struct CEngineState {
    // The links are set in the body, when all members exist: brwIntface and mediaOps are declared
    // after or before their users, and their addresses are valid here either way.
    CEngineState() {
        recordMgr.SetHostLink(&brwIntface);
        resourceMgr.SetMediaOps(&mediaOps);
        // The finder keeps this, which holds because the one engine object is static and does not
        // move.
        brwIntface.SetFrameFinder([this](int fid) { return spawnMgr.SearchFrame(fid); });
    }

    CSystemInfo systemInfo;
    CFontMgr fontMgr;
    CObjectMgr objectMgr;
    CRecordMgr recordMgr;
    CTimerMgr timerMgr;
    CCacheMgr cacheMgr;
    CBrowserInterface brwIntface;
    CStreamMgr streamMgr;
    CZVSMediaOps mediaOps;
    CResourceMgr resourceMgr;
    COCLManager oclMgr;
    CSpawnZVSMgr spawnMgr;
};

// Static objects of other source files have no set order relative to this one, so their
// constructors must not call the getters.
CEngineState g_Engine;

} // namespace

namespace ZVSMgr {

CSystemInfo* GetSystemInfo() {
    return &g_Engine.systemInfo;
}

CObjectMgr* GetObjectMgr() {
    return &g_Engine.objectMgr;
}

CRecordMgr* GetRecordMgr() {
    return &g_Engine.recordMgr;
}

CTimerMgr* GetTimerMgr() {
    return &g_Engine.timerMgr;
}

CCacheMgr* GetCacheMgr() {
    return &g_Engine.cacheMgr;
}

CBrowserInterface* GetBrwIntface() {
    return &g_Engine.brwIntface;
}

CStreamMgr* GetStreamMgr() {
    return &g_Engine.streamMgr;
}

CResourceMgr* GetResourceMgr() {
    return &g_Engine.resourceMgr;
}

CFontMgr* GetFontMgr() {
    return &g_Engine.fontMgr;
}

COCLManager* GetOCLManager() {
    return &g_Engine.oclMgr;
}

} // namespace ZVSMgr

CSpawnZVSMgr* ZVSMgr::GetSpawnZVSMgr() {
    return &g_Engine.spawnMgr;
}
