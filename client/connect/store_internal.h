// store_internal.h: what the store's load and save files share: reading a whole login or profile
// set from its key, writing a profile set, settling a profile set left staged, and the clamping of
// stored counts and selections.
#pragma once

#include "client/connect/connection_records.h"
#include "platform/registry/registry.h"

#include <cstdint>

// A stored count cut to the list's limit; a stored selection cut into 0 .. count - 1.
int ClampedCount(std::uint32_t stored, int limit);
int ClampedIndex(std::uint32_t stored, int count);

// Replace the list's records (the selection follows the records kept). A record whose subkey cannot
// be opened stays, marked nSlot -1, with keepUnreadable; otherwise it is left out. A set without
// records becomes the new-member login or the default profile.
void ReadLoginSet(HKEY loginKey, LoginList& list, bool keepUnreadable);
void ReadProfileSet(HKEY enumKey, ProfileList& list, bool keepUnreadable);

// Writes every profile of the list into the subkey keyName of Services, then the selection, then
// the count, so that a set holding its count is whole.
bool WriteProfileSet(HKEY servicesKey, const char* keyName, const ProfileList& list);

// A whole staged set replaces Enum; a partial one is dropped. True when there was nothing to do or
// every change was stored.
bool SettleStagedProfiles(HKEY servicesKey);

// Runs save with the registry's saving held until it returns, so that a store of many values costs
// one write of the hive; false when save failed or the hive could not be written.
template <typename Save> bool InOneRegistrySave(Save save) {
    platform::RegistryBatch batch;
    const bool saved = save();
    return batch.Commit() && saved;
}
