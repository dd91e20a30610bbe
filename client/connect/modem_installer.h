// modem_installer.h: starting the outside installer of the service's modem driver, "INSMDM.EXE" in
// the program folder, with the connect dialog's window handle as its one argument. The program is
// started directly with an argument vector, never through a shell. It cannot post a window message
// into this process, so the launcher watches it and posts the dialog "WM_INSMDMEXIT" when it ends.
#pragma once

#include "platform/core/messages.h"

#include <QObject>
#include <filesystem>

class QProcess;

// Results as the system's program start gives them: above 31 the program runs.
constexpr int kInstallerStarted = 33;
constexpr int kInstallerPathNotFound = 3;
constexpr int kInstallerFileNotFound = 2;
constexpr int kInstallerBadFormat = 11;
constexpr int kInstallerNotStarted = 1;

class CModemInstaller : public QObject {
public:
    CModemInstaller() = default;
    ~CModemInstaller() override;

    // Starts the installer of the folder; when it ends, exitMessage is posted to the dialog.
    int Start(const std::filesystem::path& programFolder, HWND dialog, UINT exitMessage);

private:
    QProcess* m_pProcess = nullptr;
};

// The message (CP949, caption "안내") for a result of 31 or less.
const char* ModemInstallerMessage(int result);
