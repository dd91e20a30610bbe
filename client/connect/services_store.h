// services_store.h: the connection store under the client's "Services" key: the saved logins
// ("Login"), the connection profiles ("Enum"), the selections, the save-password option, the
// first-use flag and the copy of the selected login for the other components. These load and save
// TheLoginList() and TheProfileList(); every result is true on success.
//
// Stored counts and selections are clamped to the lists' sizes. A profile set is first written in
// full beside the old one and only then replaces it, so an interrupted save leaves the old set (or,
// once the new one is complete, the new one at the next load).
#pragma once

#include "client/connect/connection_records.h"

// Loads FirstUse and both lists. A login or profile whose subkey cannot be opened stays in its
// list, marked nSlot -1. False (the lists untouched) when the Services or Login key cannot be
// opened; false after loading the logins when Enum cannot be opened.
bool LoadServicesKey();
// One list each; a record whose subkey cannot be opened is left out.
bool LoadSavedLogins();
bool LoadConnectionProfiles();
// Reads profile index again into the record (used after a cancelled edit); nSlot becomes index, or
// -1 when its subkey cannot be read.
bool ReloadConnectionProfile(int index, CONNECTION_PROFILE& profile);

// Writes the selected login's member ID and password blob under Services (an empty password when
// passwords are not saved), then the login set. False when a key cannot be opened or a value could
// not be stored.
bool SaveSelectedLogin();
// Writes the profile set and, from its selected profile, "ConnectMode" and "전용모드사용".
bool SaveConnectionProfiles();
bool ClearFirstUseFlag();

// Empties both lists.
void FreeProfiles();
// The login list becomes the single login "신규가입" with an empty password, not saving passwords.
void MakeNewMemberLogin();
