// serial_api.cpp: the serial-port calls of serial_api.h. A handle is a number of the process-wide
// handle table that holds the port; a call keeps the port alive while it runs, so CloseHandle on the
// user-interface thread can end a wait that the reader thread is blocked in.
#include "platform/serial/serial_api.h"

#include "platform/serial/port_names.h"
#include "platform/serial/serial_port.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Turns handle-based calls into calls on platform::SerialPort objects. CreateFile resolves a name
// to a device path, opens it and files the port in a mutex-guarded table under a new number;
// CloseHandle takes it out again. The port calls in between go through OnPort, which looks the
// handle up, runs the operation with the table unlocked and stores its error code as this thread's
// last error. Since that value is kept per thread, a blocked reader and the thread that ends its
// wait do not overwrite each other's result.
thread_local DWORD lastError = ERROR_SUCCESS;

struct HandleTable {
    std::mutex mutex;
    std::map<std::uintptr_t, std::shared_ptr<platform::SerialPort>> ports;
    // Handles are never reused, so a stale handle cannot reach a later port.
    std::uintptr_t next = 0x5E00;
};

// The table is built on first use, and the language makes that initialization safe when two
// threads arrive together.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

// Returns a copy of the shared pointer, taken under the lock, so the port outlives its table entry
// for as long as the caller holds the copy. An unknown or closed handle gives null.
std::shared_ptr<platform::SerialPort> Find(HANDLE handle) {
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto it = table.ports.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == table.ports.end() ? nullptr : it->second;
}

// Success also overwrites the last error, with ERROR_SUCCESS, so a caller has to read a failure
// before its next call here on the same thread.
BOOL Result(DWORD error) {
    lastError = error;
    return error == ERROR_SUCCESS ? TRUE : FALSE;
}

// Runs one port operation through the handle.
template <typename Operation> BOOL OnPort(HANDLE handle, Operation operation) {
    // The lock is already released when the operation runs. Held any longer, one blocked read
    // would stall the calls on every other handle, and the CloseHandle meant to end it.
    const std::shared_ptr<platform::SerialPort> port = Find(handle);
    if (!port) {
        return Result(ERROR_INVALID_HANDLE);
    }
    return Result(operation(*port));
}

void Complete(LPOVERLAPPED overlapped, DWORD error, DWORD count) {
    if (overlapped != nullptr) {
        overlapped->Internal = error;
        overlapped->InternalHigh = count;
    }
}

} // namespace

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD error) {
    lastError = error;
}

HANDLE CreateFile(LPCSTR lpFileName, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    if (lpFileName == nullptr) {
        lastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    std::string_view name(lpFileName);
    // The system's spelling for ports beyond COM9 names the same ports.
    if (name.starts_with("\\\\.\\")) {
        name.remove_prefix(4);
    }
    std::string device = platform::SerialDevicePath(name);
    // An empty path means the name is not COM1 to COM255, so it is taken as a device path itself.
    if (device.empty()) {
        device = name;
    }
    DWORD error = ERROR_SUCCESS;
    std::unique_ptr<platform::SerialPort> port = platform::OpenSerialDevice(device, error);
    if (!port) {
        lastError = error;
        return INVALID_HANDLE_VALUE;
    }
    // The table is locked only after the open has succeeded, so a slow open does not hold up calls
    // on other ports and a failed one uses up no handle.
    HandleTable& table = Table();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t handle = table.next++;
    table.ports.emplace(handle, std::move(port));
    lastError = ERROR_SUCCESS;
    return reinterpret_cast<HANDLE>(handle);
}

BOOL CloseHandle(HANDLE hObject) {
    std::shared_ptr<platform::SerialPort> port;
    {
        HandleTable& table = Table();
        std::lock_guard lock(table.mutex);
        const auto it = table.ports.find(reinterpret_cast<std::uintptr_t>(hObject));
        if (it == table.ports.end()) {
            return Result(ERROR_INVALID_HANDLE);
        }
        // Moving the port out and erasing the entry under one lock lets only one of two competing
        // closes succeed; the other gets ERROR_INVALID_HANDLE.
        port = std::move(it->second);
        table.ports.erase(it);
    }
    // Runs outside the lock. A call still blocked in the port holds its own reference from OnPort,
    // so the object is destroyed only after the last of them lets go.
    port->Close();
    return Result(ERROR_SUCCESS);
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
    DWORD done = 0;
    const BOOL ok = OnPort(hFile, [&](platform::SerialPort& port) {
        return port.Read(static_cast<BYTE*>(lpBuffer), nNumberOfBytesToRead, done);
    });
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = done;
    }
    // lastError still holds the code OnPort has just stored on this thread, so no other call that
    // sets it may come between. With an unknown handle the record gets ERROR_INVALID_HANDLE and
    // count 0.
    Complete(lpOverlapped, lastError, done);
    return ok;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
    DWORD done = 0;
    const BOOL ok = OnPort(hFile, [&](platform::SerialPort& port) {
        return port.Write(static_cast<const BYTE*>(lpBuffer), nNumberOfBytesToWrite, done);
    });
    if (lpNumberOfBytesWritten != nullptr) {
        *lpNumberOfBytesWritten = done;
    }
    Complete(lpOverlapped, lastError, done);
    return ok;
}

// The handle and the wait flag are ignored because the record was filled before the read or write
// returned. After a read of 12 bytes it reports 12; after a failed one it returns FALSE and sets
// the stored error again.
BOOL GetOverlappedResult(HANDLE, LPOVERLAPPED lpOverlapped, LPDWORD lpNumberOfBytesTransferred, BOOL) {
    if (lpOverlapped == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    if (lpNumberOfBytesTransferred != nullptr) {
        *lpNumberOfBytesTransferred = static_cast<DWORD>(lpOverlapped->InternalHigh);
    }
    return Result(static_cast<DWORD>(lpOverlapped->Internal));
}

BOOL SetupComm(HANDLE hFile, DWORD dwInQueue, DWORD dwOutQueue) {
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.Setup(dwInQueue, dwOutQueue); });
}

BOOL GetCommState(HANDLE hFile, LPDCB lpDCB) {
    // Checked before the lambda dereferences the pointer, so a null argument is reported even when
    // the handle is also invalid.
    if (lpDCB == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.GetState(*lpDCB); });
}

BOOL SetCommState(HANDLE hFile, LPDCB lpDCB) {
    if (lpDCB == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.SetState(*lpDCB); });
}

BOOL GetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    if (lpCommTimeouts == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.GetTimeouts(*lpCommTimeouts); });
}

BOOL SetCommTimeouts(HANDLE hFile, LPCOMMTIMEOUTS lpCommTimeouts) {
    if (lpCommTimeouts == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.SetTimeouts(*lpCommTimeouts); });
}

BOOL EscapeCommFunction(HANDLE hFile, DWORD dwFunc) {
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.Escape(dwFunc); });
}

BOOL GetCommModemStatus(HANDLE hFile, LPDWORD lpModemStat) {
    if (lpModemStat == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.ModemStatus(*lpModemStat); });
}

BOOL SetCommMask(HANDLE hFile, DWORD dwEvtMask) {
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.SetMask(dwEvtMask); });
}

BOOL GetCommMask(HANDLE hFile, LPDWORD lpEvtMask) {
    if (lpEvtMask == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.GetMask(*lpEvtMask); });
}

BOOL WaitCommEvent(HANDLE hFile, LPDWORD lpEvtMask, LPOVERLAPPED lpOverlapped) {
    if (lpEvtMask == nullptr) {
        return Result(ERROR_INVALID_PARAMETER);
    }
    *lpEvtMask = 0;
    const BOOL ok = OnPort(hFile, [&](platform::SerialPort& port) { return port.WaitEvent(*lpEvtMask); });
    // The count is 0 because the events travel through lpEvtMask, not through the record.
    Complete(lpOverlapped, lastError, 0);
    return ok;
}

BOOL PurgeComm(HANDLE hFile, DWORD dwFlags) {
    return OnPort(hFile, [&](platform::SerialPort& port) { return port.Purge(dwFlags); });
}

BOOL ClearCommError(HANDLE hFile, LPDWORD lpErrors, LPCOMSTAT lpStat) {
    // Collected in locals because either output pointer may be null; the caller's variables are
    // written only on success.
    DWORD errors = 0;
    COMSTAT status{};
    const BOOL ok =
        OnPort(hFile, [&](platform::SerialPort& port) { return port.ClearError(errors, status); });
    if (ok && lpErrors != nullptr) {
        *lpErrors = errors;
    }
    if (ok && lpStat != nullptr) {
        *lpStat = status;
    }
    return ok;
}
