// win_errors.h: the system error codes that the platform's Win32-style calls return, with the
// numbers they have on Windows, in one place for every area (registry, serial ports, dial-up).
#pragma once

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_GEN_FAILURE 31
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_ALREADY_EXISTS 183
#define ERROR_MORE_DATA 234
#define ERROR_NO_MORE_ITEMS 259
// A read or write was ended by PurgeComm, SetCommMask's wake-up or the port being closed.
#define ERROR_OPERATION_ABORTED 995
// A registry change is kept in memory but its hive file could not be written.
#define ERROR_REGISTRY_IO_FAILED 1016
// The handle's key was deleted after it was opened.
#define ERROR_KEY_DELETED 1018
// A serial write did not finish within its time-out; the count tells how much went out.
#define ERROR_COUNTER_TIMEOUT 1121
