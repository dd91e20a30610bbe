// dialup_library.h: the dial-up functions taken by library and function name, as the driver and the
// PPP-switching library load them at run time. "rasapi32.dll" gives the ras.h functions under their
// own names ("RasDialA", ...); "rnaph.dll" gives the phone-book and device calls under the names
// without the final "A" ("RasGetEntryProperties", ...). Library names compare without regard to
// case. Neither library loads when dial-up networking is not installed (dial_backend.h).
#pragma once

#include "platform/core/wintypes.h"

namespace platform {

struct DialupLibrary;
// Cast to the function's type (ras.h: PFN_RASDIALA, ...) before calling.
using DialupProc = void (*)();

// Null when dial-up networking is not installed or there is no library of that name.
DialupLibrary* LoadDialupLibrary(const char* fileName);
// Null when the library has no function of that name.
DialupProc GetDialupProc(DialupLibrary* library, const char* procName);
// Nothing is held for a library: freeing only checks the handle.
BOOL FreeDialupLibrary(DialupLibrary* library);

} // namespace platform
