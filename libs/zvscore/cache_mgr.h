// cache_mgr.h: CCacheMgr, the engine's resource cache: ten folder slots (pictures, database, pages,
// containers, movies, sounds, MIDI, texts, units, the CD root), the paths built in them, and
// "cache.db", a hash database that maps a file name (upper case, no terminator) to the 12-byte time
// stamp with which the file was last received. A cached file is used when it exists and, when a
// stamp is wanted, its stored stamp is not older. Names are file names: a path never leaves its slot.
#pragma once

#include <string>
#include <string_view>

struct __db;

class CCacheMgr {
public:
    static constexpr int kSlots = 10;
    static constexpr int kSlotChars = 260;

    CCacheMgr();
    ~CCacheMgr();
    CCacheMgr(const CCacheMgr&) = delete;
    CCacheMgr& operator=(const CCacheMgr&) = delete;

    void SetIMGCacheDir(const char* dir) { SetSlot(0, dir); }
    void SetTIMCacheDir(const char* dir) { SetSlot(1, dir); }
    void SetZVSCacheDir(const char* dir) { SetSlot(2, dir); }
    void SetCTNCacheDir(const char* dir) { SetSlot(3, dir); }
    void SetMOVCacheDir(const char* dir) { SetSlot(4, dir); }
    void SetSUDCacheDir(const char* dir) { SetSlot(5, dir); }
    void SetMIDCacheDir(const char* dir) { SetSlot(6, dir); }
    void SetTXTCacheDir(const char* dir) { SetSlot(7, dir); }
    void SetOCLCacheDir(const char* dir) { SetSlot(8, dir); }
    void SetCDPath(const char* dir) { SetSlot(9, dir); }

    const char* GetIMGDir() const { return m_szDir[0]; }
    const char* GetZVSDir() const { return m_szDir[2]; }
    const char* GetCTNDir() const { return m_szDir[3]; }
    const char* GetMOVDir() const { return m_szDir[4]; }
    const char* GetSUDDir() const { return m_szDir[5]; }
    const char* GetMIDDir() const { return m_szDir[6]; }
    const char* GetTXTDir() const { return m_szDir[7]; }
    const char* GetOCLDir() const { return m_szDir[8]; }
    const char* GetCDPath() const { return m_szDir[9]; }
    const char* GetSlot(int slot) const { return (slot >= 0 && slot < kSlots) ? m_szDir[slot] : ""; }

    // The first CD-ROM in a mount table (the text of /proc/self/mounts: an ISO 9660 or UDF file
    // system, or one on a CD device), as its mount point and "/"; empty when there is none.
    static std::string FirstCdRomRoot(std::string_view mounts);

    // A name a resource may carry: a plain file name, or "$CD\" and a plain file name. No separator
    // beyond that prefix, no "..", no drive prefix, no control byte.
    static bool IsSafeName(const char* name);

    // The full path of name in dir (at least kSlotChars bytes); "$CD\" names go under the CD root.
    // 0 and an empty path when the name is not safe or a "$CD\" name has no CD root; else 1.
    int MakeFPF(char* path, const char* dir, const char* name) const;
    int GetIMGCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[0], name); }
    int GetZVSCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[2], name); }
    int GetCTNCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[3], name); }
    int GetMOVCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[4], name); }
    int GetSUDCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[5], name); }
    int GetMIDCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[6], name); }
    int GetTXTCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[7], name); }
    int GetOCLCacheFile(char* path, const char* name) const { return MakeFPF(path, m_szDir[8], name); }

    int IsIMGCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(0, name, stamp); }
    int IsZVSCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(2, name, stamp); }
    int IsCTNCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(3, name, stamp); }
    int IsMOVCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(4, name, stamp); }
    int IsSUDCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(5, name, stamp); }
    int IsMIDCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(6, name, stamp); }
    int IsTXTCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(7, name, stamp); }
    int IsOCLCacheFile(const char* name, const char* stamp) { return IsSlotCacheFile(8, name, stamp); }

    void OpenCacheDB();
    void CloseCacheDB();
    int IsOpenCacheDB() const { return m_nOpenCount != 0 ? 1 : 0; }
    void WriteTimeStamp(const char* name, const char* stamp);

    int IsFile(const char* path) const;
    int IsEqualTimeStamp(const char* name, const char* stamp);
    int IsCacheFile(const char* name, const char* path, const char* stamp);
    void PatchDB();

private:
    void SetSlot(int slot, const char* dir);
    int IsSlotCacheFile(int slot, const char* name, const char* stamp);
    void Store(const char* name, const char* stamp12);

    char m_szDir[kSlots][kSlotChars] = {};
    __db* m_pDB = nullptr;
    int m_nOpenCount = 0;
};
