// services_store.cpp: the two lists, the whole-store load and the first-use flag.
#include "client/connect/services_store.h"

#include "client/connect/services_names.h"
#include "client/connect/store_internal.h"
#include "client/connect/store_values.h"

using namespace services;

// Keeps the two process-wide lists and fills them from the registry. A load opens the Services and
// Login keys before it changes either list, reads the logins, settles a staged profile set and
// reads the profiles last. An index outside its list selects nothing, so callers must expect null
// from Selected().
CONNECTION_PROFILE* ProfileList::Selected() const {
    return nSelected >= 0 && nSelected < Count() ? profiles[static_cast<std::size_t>(nSelected)].get()
                                                 : nullptr;
}

SAVED_LOGIN* LoginList::Selected() const {
    return nSelected >= 0 && nSelected < Count() ? logins[static_cast<std::size_t>(nSelected)].get()
                                                 : nullptr;
}

// Built at the first call; every later call returns the same object.
ProfileList& TheProfileList() {
    static ProfileList list;
    return list;
}

LoginList& TheLoginList() {
    static LoginList list;
    return list;
}

bool LoadServicesKey() {
    StoreKey servicesKey = StoreKey::Open(HKEY_CURRENT_USER, kServicesKey);
    if (!servicesKey) {
        return false;
    }
    StoreKey logins = StoreKey::Open(servicesKey.get(), kLoginKey);
    if (!logins) {
        return false;
    }
    TheLoginList().FirstUse = ReadDword(servicesKey.get(), kFirst, 0);
    ReadLoginSet(logins.get(), TheLoginList(), true);
    // Must come before Enum is opened, since a whole staged set replaces that key.
    SettleStagedProfiles(servicesKey.get());
    StoreKey profiles = StoreKey::Open(servicesKey.get(), kEnumKey);
    if (!profiles) {
        return false;
    }
    ReadProfileSet(profiles.get(), TheProfileList(), true);
    return true;
}

bool ClearFirstUseFlag() {
    // The flag in memory is cleared even when the registry write then fails.
    TheLoginList().FirstUse = 0;
    StoreKey servicesKey = StoreKey::Open(HKEY_CURRENT_USER, kServicesKey);
    return servicesKey && WriteDword(servicesKey.get(), kFirst, 0);
}

void FreeProfiles() {
    TheProfileList().profiles.clear();
    TheLoginList().logins.clear();
}

int ClampedCount(std::uint32_t stored, int limit) {
    // Compared unsigned, so a stored 0xFFFFFFFF gives limit rather than -1.
    return stored > static_cast<std::uint32_t>(limit) ? limit : static_cast<int>(stored);
}

int ClampedIndex(std::uint32_t stored, int count) {
    if (count <= 0) {
        return 0;
    }
    // With three records a stored 7 becomes 2.
    return stored >= static_cast<std::uint32_t>(count) ? count - 1 : static_cast<int>(stored);
}
