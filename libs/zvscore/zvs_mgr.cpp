// zvs_mgr.cpp: the engine state, one static object whose members are the singletons in their order.
#include "zvscore/zvs_mgr.h"

#include "zvscore/object_mgr.h"
#include "zvscore/record_mgr.h"
#include "zvscore/system_info.h"

namespace {

struct CEngineState {
    CSystemInfo systemInfo;
    CObjectMgr objectMgr;
    CRecordMgr recordMgr;
};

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

} // namespace ZVSMgr
