// login_record.h: one saved login in the registry: a subkey "1", "2", ... of the login set with the
// member ID ("회원번호") and the password ("비밀번호").
#pragma once

#include "client/connect/connection_records.h"
#include "platform/registry/registry.h"

// Reads subkey n of parent. The password is read only when passwords are saved: a value of exactly
// 256 bytes is a password blob, any other is of the older store; without it the password is empty.
// False when the subkey cannot be opened.
bool ReadSavedLogin(HKEY parent, int n, SAVED_LOGIN& login, bool savePasswords);

// Creates subkey n of parent with the member ID and, when passwords are saved, the password blob;
// otherwise 256 zero bytes stand in its place. False when anything could not be stored.
bool WriteSavedLogin(HKEY parent, int n, const SAVED_LOGIN& login, bool savePasswords);
