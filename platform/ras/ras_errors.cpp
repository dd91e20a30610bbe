// ras_errors.cpp: RasGetErrorStringA, the texts of the dial-up errors this layer reports.
#include "platform/ras/ras.h"

#include <cstring>
#include <iterator>

namespace {

// Looks up the fixed English text for an error code in a constant table and copies it into the
// caller's buffer. A call checks the buffer pointer first, then walks the table to the row with
// the code, and only then compares the buffer size with that row's text. Nothing is kept between
// calls, and the buffer is written only on success.
struct ErrorText {
    UINT code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {PENDING, "An operation is pending."},
    {ERROR_PORT_ALREADY_OPEN, "The port is already in use or is not configured for dial-out."},
    {ERROR_BUFFER_TOO_SMALL, "The buffer is too small."},
    {ERROR_DEVICE_DOES_NOT_EXIST, "The device does not exist."},
    {ERROR_BUFFER_INVALID, "The buffer is invalid."},
    {ERROR_CANNOT_OPEN_PHONEBOOK, "The phone book cannot be opened."},
    {ERROR_CANNOT_FIND_PHONEBOOK_ENTRY, "The phone-book entry does not exist."},
    {ERROR_CANNOT_WRITE_PHONEBOOK, "The phone book cannot be written."},
    {ERROR_CORRUPT_PHONEBOOK, "The phone-book entry is damaged."},
    {ERROR_DISCONNECTION, "The connection was closed."},
    {ERROR_REMOTE_DISCONNECTION, "The connection was closed by the remote computer."},
    {ERROR_HARDWARE_FAILURE, "The modem or the network software failed."},
    {ERROR_USER_DISCONNECTION, "The connection was closed by the user."},
    {ERROR_INVALID_SIZE, "The record size is wrong."},
    {ERROR_PORT_NOT_AVAILABLE, "The port cannot be opened."},
    {ERROR_UNKNOWN, "An unknown error occurred."},
    {ERROR_FROM_DEVICE, "The modem reported an error."},
    {ERROR_LINE_BUSY, "The line is busy."},
    {ERROR_NO_ANSWER, "The remote computer did not answer."},
    {ERROR_NO_CARRIER, "No carrier was detected."},
    {ERROR_NO_DIALTONE, "There is no dial tone."},
    {ERROR_AUTHENTICATION_FAILURE, "The user name or password was not accepted."},
    {ERROR_PORT_OR_DEVICE, "The modem did not respond."},
    {ERROR_PPP_TIMEOUT, "The remote PPP peer did not respond in time."},
    {ERROR_PPP_NO_PROTOCOLS_CONFIGURED, "No network protocol could be agreed with the remote computer."},
};

} // namespace

DWORD RasGetErrorStringA(UINT uErrorValue, LPSTR lpszErrorString, DWORD cBufSize) {
    if (!lpszErrorString) {
        return ERROR_INVALID_PARAMETER;
    }
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != uErrorValue) {
            continue;
        }
        const std::size_t length = std::strlen(entry.text);
        // The terminating zero needs a byte too, so a size equal to the length is refused. The
        // text for ERROR_NO_ANSWER has 35 characters: a size of 35 fails and 36 succeeds. A
        // refused buffer is left as it was, not filled with a cut text.
        if (cBufSize <= length) {
            return ERROR_INSUFFICIENT_BUFFER;
        }
        std::memcpy(lpszErrorString, entry.text, length + 1);
        return ERROR_SUCCESS;
    }
    // A code without a row gives the same result as a null buffer, so the return value alone does
    // not tell the two apart.
    return ERROR_INVALID_PARAMETER;
}
