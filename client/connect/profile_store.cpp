// profile_store.cpp: loading and saving the connection profiles. A save writes the new set whole
// under a staging key, then replaces Enum with it and drops the staging key; a load first settles a
// staging key that an interrupted save left behind.
#include "client/connect/profile_record.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "client/connect/store_internal.h"
#include "client/connect/store_values.h"

using namespace services;

namespace {

// "ConnectMode" and "전용모드사용" of the selected profile, for the other components.
bool WriteSessionMode(HKEY servicesKey, const CONNECTION_PROFILE* selected) {
    if (!selected) {
        return true;
    }
    bool ok = true;
    static constexpr const char* kModes[] = {"A", "T", "P"}; // dial-up modem, LAN, PPP
    if (selected->nNetwork >= 0 && selected->nNetwork <= 2) {
        ok &= WriteText(servicesKey, kConnectMode, kModes[selected->nNetwork]);
    }
    ok &= WriteText(servicesKey, kDedicatedMode, selected->bGui ? "Y" : "N");
    return ok;
}

bool DeleteKeyIfPresent(HKEY parent, const char* name) {
    const LONG rc = RegDeleteKey(parent, name);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// Every step runs even after a failed one: the registry keeps each change in memory when its file
// cannot be written, and the next save that succeeds must find the whole new set there.
bool CommitProfileSet(HKEY servicesKey, const ProfileList& set) {
    bool ok = DeleteKeyIfPresent(servicesKey, kEnumKey);
    ok &= WriteProfileSet(servicesKey, kEnumKey, set);
    ok &= DeleteKeyIfPresent(servicesKey, kEnumStagingKey);
    ok &= WriteSessionMode(servicesKey, set.Selected());
    return ok;
}

} // namespace

void ReadProfileSet(HKEY enumKey, ProfileList& list, bool keepUnreadable) {
    const int count = ClampedCount(ReadDword(enumKey, kProfileCount, 0), ProfileList::kMaxProfiles);
    std::uint32_t selected = ReadDword(enumKey, kSelectedProfile, 0);
    list.profiles.clear();
    for (int n = 1; n <= count; ++n) {
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        if (ReadConnectionProfile(enumKey, n, *profile)) {
            profile->nSlot = n - 1;
        } else if (keepUnreadable) {
            profile->nSlot = -1;
        } else {
            if (static_cast<std::uint32_t>(n - 1) < selected) {
                --selected;
            }
            continue;
        }
        list.profiles.push_back(std::move(profile));
    }
    list.nSelected = ClampedIndex(selected, list.Count());
    if (list.profiles.empty()) {
        auto profile = std::make_unique<CONNECTION_PROFILE>();
        MakeDefaultProfile(*profile);
        list.profiles.push_back(std::move(profile));
        list.nSelected = 0;
    }
}

bool WriteProfileSet(HKEY servicesKey, const char* keyName, const ProfileList& list) {
    StoreKey key = StoreKey::Create(servicesKey, keyName);
    if (!key) {
        return false;
    }
    bool ok = true;
    for (int i = 0; i < list.Count(); ++i) {
        ok &= WriteConnectionProfile(key.get(), i + 1, *list.profiles[static_cast<std::size_t>(i)]);
    }
    ok &= WriteDword(key.get(), kSelectedProfile, static_cast<std::uint32_t>(list.nSelected));
    ok &= WriteDword(key.get(), kProfileCount, static_cast<std::uint32_t>(list.Count()));
    return ok;
}

bool SettleStagedProfiles(HKEY servicesKey) {
    StoreKey staged = StoreKey::Open(servicesKey, kEnumStagingKey);
    if (!staged) {
        return true;
    }
    std::string count;
    if (!ReadBytes(staged.get(), kProfileCount, sizeof(DWORD), count)) {
        staged = {};
        return DeleteKeyIfPresent(servicesKey, kEnumStagingKey);
    }
    ProfileList set;
    ReadProfileSet(staged.get(), set, true);
    staged = {};
    return CommitProfileSet(servicesKey, set);
}

bool LoadConnectionProfiles() {
    StoreKey servicesKey = StoreKey::Open(HKEY_CURRENT_USER, kServicesKey);
    if (!servicesKey) {
        return false;
    }
    SettleStagedProfiles(servicesKey.get());
    StoreKey profiles = StoreKey::Open(servicesKey.get(), kEnumKey);
    if (!profiles) {
        return false;
    }
    ReadProfileSet(profiles.get(), TheProfileList(), false);
    return true;
}

bool ReloadConnectionProfile(int index, CONNECTION_PROFILE& profile) {
    StoreKey profiles =
        StoreKey::Open(HKEY_CURRENT_USER, (std::string(kServicesKey) + "\\" + kEnumKey).c_str());
    const bool read = profiles && ReadConnectionProfile(profiles.get(), index + 1, profile);
    profile.nSlot = read ? index : -1;
    return read;
}

bool SaveConnectionProfiles() {
    return InOneRegistrySave([] {
        StoreKey servicesKey = StoreKey::Open(HKEY_CURRENT_USER, kServicesKey);
        if (!servicesKey) {
            return false;
        }
        const ProfileList& list = TheProfileList();
        // A staging key still here is from a save that did not finish; this save supersedes it.
        DeleteKeyIfPresent(servicesKey.get(), kEnumStagingKey);
        if (!WriteProfileSet(servicesKey.get(), kEnumStagingKey, list)) {
            DeleteKeyIfPresent(servicesKey.get(), kEnumStagingKey);
            return false;
        }
        return CommitProfileSet(servicesKey.get(), list);
    });
}
