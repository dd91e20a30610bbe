// install_script.h: CInstallScript, the installer of one update package. The package is a cabinet
// that has arrived in the client's temporary folder; Run unpacks it into a work folder under the
// install root, reads the install script it carries (<base>.SOP, an INI file) and carries out its
// sections through the journal (CInsBack), so that any failure puts the installed files back.
// Destroying the object writes the install log (<base>.log in the download folder).
//
// Everything the package installs stays under the install root, and its code (the modules it
// registers, the program it runs last) runs only when the install's signature check accepts it.
// User-interface thread; Run blocks it for the whole installation.
#pragma once

#include "client/installer/ins_back.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class CInstallScript {
public:
    // cabinetName: the arrived file's name (with extension, without folder).
    explicit CInstallScript(const std::string& cabinetName);
    ~CInstallScript();
    CInstallScript(const CInstallScript&) = delete;
    CInstallScript& operator=(const CInstallScript&) = delete;

    // 1 when the whole script was carried out, 0 otherwise.
    int Run();

    // One value of the client's "Path" registry section (HKEY_CURRENT_USER); FALSE when it is
    // missing, empty or longer than a path of 260 bytes.
    static BOOL ReadPathValue(const char* valueName, std::string& value);
    // Whether a file or folder exists at path.
    static BOOL FileExists(const std::string& path);

private:
    void AppendLog(const char* format, const std::string& text);
    // The comma-separated items of a script value (at most maxChars - 1 characters read).
    std::vector<std::string> ReadList(const char* section, const char* key, unsigned maxChars) const;
    std::string ReadValue(const char* section, const char* key, unsigned maxChars) const;
    // Whether every module the script registers carries a valid signature in the work folder.
    bool PackageCodeIsSigned();
    int InstallSections();
    int InstallRegisterSection();
    BOOL IsBrowserVariantMatch(int index) const;
    static BOOL GetBrowserVersion(std::string& version);
    // Runs a signed program from its checked bytes and waits for it; FALSE when it cannot be started.
    BOOL RunProgramAndWait(const std::string& path);
    // Ends a run after a failed step: the journal restored, the work folders removed.
    int RollBack();
    void RemoveWorkFolders();

    std::string cabinetName_;
    std::string sysDir_;
    std::string exeDir_;
    std::string tempDir_;
    std::string workFolder_;
    std::string backupFolder_;
    std::string scriptPath_;
    std::string logPath_;
    std::string scriptLog_;
    std::unique_ptr<CInsBack> journal_;
};
