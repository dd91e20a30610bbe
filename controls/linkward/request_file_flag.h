// request_file_flag.h: the flag that holds the request queue while a file request is outstanding,
// guarded by its own mutex with waits of at most 500 ms.
#pragma once

#include "platform/core/wintypes.h"

// Stores the value; 0 when the mutex could not be had within 500 ms (the flag is left as it was).
int SetRequestFileFlag(BYTE value);

enum class RequestFileRead { Clear, Set, Busy };
RequestFileRead ReadRequestFileFlag();
