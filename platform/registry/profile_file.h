// profile_file.h: the Win32 calls on profile (INI) files, with Windows' results. Files are Linux
// paths; a name not found as given is looked up without regard to ASCII case in its folder. Texts
// are CP949 bytes and pass untouched. Every change rewrites the file atomically, keeping its other
// lines as they were. Safe to call from any thread.
#pragma once

#include "platform/core/wintypes.h"

// The value of a key, trimmed, with one pair of surrounding quotes (double or single) removed; the
// default (null: empty, trailing blanks dropped) when the file, section or key is missing. At most
// nSize - 1 bytes and a zero are copied; the result is the number of bytes copied without the zero.
// With a null section the section names, with a null key the section's key names, come back as
// zero-terminated strings followed by one more zero; when they do not fit, the last is cut, two
// zeros end the buffer and the result is nSize - 2.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName);
// Leading decimal digits with an optional sign (as a 32-bit number, wrapping); 0 for a value that
// does not start with one; the default when the key is missing or its value empty.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// Sets the key (creating the file, its folder and the section), deletes the key (null string) or
// the whole section (null key). FALSE when the file cannot be written or a name is null.
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// The section's entries as "key=value" strings, in the zero-separated form above.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
