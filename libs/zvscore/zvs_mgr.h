// zvs_mgr.h: the engine's singletons and their getters. One engine-state object holds them in the
// order they are made when the library is loaded (and are destroyed in reverse when it is unloaded);
// every part of the engine reaches them through ZVSMgr. The getters never return null.
#pragma once

class CBrowserInterface;
class CCacheMgr;
class CFontMgr;
class COCLManager;
class CObjectMgr;
class CRecordMgr;
class CResourceMgr;
class CSpawnZVSMgr;
class CStreamMgr;
class CSystemInfo;
class CTimerMgr;

namespace ZVSMgr {

CSystemInfo* GetSystemInfo();
CObjectMgr* GetObjectMgr();
CRecordMgr* GetRecordMgr();
CTimerMgr* GetTimerMgr();
CCacheMgr* GetCacheMgr();
CBrowserInterface* GetBrwIntface();
CStreamMgr* GetStreamMgr();
CResourceMgr* GetResourceMgr();
COCLManager* GetOCLManager();
CSpawnZVSMgr* GetSpawnZVSMgr();
CFontMgr* GetFontMgr();

} // namespace ZVSMgr
