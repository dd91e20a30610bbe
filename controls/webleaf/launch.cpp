// launch.cpp: programs of the launch table radoviz.ini and the system's mail program. Both start
// through the program starter with an argument vector, never a shell; a program inside the install
// root runs only with a valid code signature. The launched program is held by a process descriptor,
// so that closing the control asks that very process to end and never a later one with its number.
#include "controls/webleaf/html_ctrl.h"

#include "controls/webleaf/webleaf_rules.h"
#include "controls/webleaf/webleaf_texts.h"
#include "platform/files/file_names.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/profile_file.h"
#include "platform/registry/registry.h"
#include "platform/signature/signature.h"

#include <QDebug>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kMailClients[] = "SOFTWARE\\Clients\\Mail";

std::string Format(const char* format, const std::string& text, int number = 0) {
    std::vector<char> out(std::char_traits<char>::length(format) + text.size() + 16);
    std::snprintf(out.data(), out.size(), format, text.c_str(), number);
    return out.data();
}

bool Inside(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    const fs::path relative =
        fs::weakly_canonical(file, error).lexically_relative(fs::weakly_canonical(folder, error));
    return !relative.empty() && *relative.begin() != "..";
}

// The default value of a key below HKEY_LOCAL_MACHINE, up to 256 bytes; 1 the key is missing, 2 the value.
int ReadDefault(const std::string& keyPath, std::string& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return 1;
    }
    char data[256] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    const LONG result = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return 2;
    }
    value.assign(data, strnlen(data, std::min<std::size_t>(size, sizeof data)));
    return 0;
}

} // namespace

void CHtmlCtrl::Launch(const std::string& rest) {
    const std::string key = webleaf::LaunchKey(rest);
    const std::string exeDir = Profile("Path", "ExeDir", "");
    std::string folder;
    if (!exeDir.empty()) {
        const auto table = platform::FindFileNoCase(exeDir, "radoviz.ini");
        char value[260] = {};
        if (table) {
            GetPrivateProfileString("Path", key.c_str(), "", value, sizeof value, table->string().c_str());
        }
        folder = value;
    }
    auto start =
        webleaf::LaunchProgram(folder, rest, Profile("Services", webleaf_text::kMemberNumberKey, ""));
    if (!start) {
        Message(Format(webleaf_text::kLaunchEntryMissing, key), platform::MB_OK);
        return;
    }
    // The file name is looked up without regard to case, as the table's keys are.
    const fs::path program(start->program);
    if (const auto found = platform::FindFileNoCase(program.parent_path(), program.filename().string())) {
        start->program = found->string();
    }
    int error = 0;
    std::error_code ignored;
    if (!fs::is_regular_file(start->program, ignored)) {
        error = ENOENT;
    } else if (!exeDir.empty() && Inside(fs::path(exeDir).parent_path(), start->program)) {
        std::string checked;
        error = platform::ReadSignedFile(start->program, checked) ? 0 : EACCES;
    }
    const std::int64_t pid = error == 0 ? platform::StartProgram(*start) : 0;
    if (pid <= 0) {
        Message(Format(webleaf_text::kLaunchFailed, start->program, error != 0 ? error : EIO),
                platform::MB_OK);
        return;
    }
    if (m_nLaunchHandle >= 0) {
        ::close(m_nLaunchHandle); // only the last program started is asked to end with the control
    }
    m_dwLaunchThread = static_cast<DWORD>(pid);
    m_nLaunchHandle = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
}

// The program gets SIGTERM only while the descriptor still names it alive; a process that has ended
// and whose number went to another is never touched.
void CHtmlCtrl::EndLaunchedProgram() {
    if (m_nLaunchHandle >= 0) {
        syscall(SYS_pidfd_send_signal, m_nLaunchHandle, SIGTERM, nullptr, 0);
        ::close(m_nLaunchHandle);
        m_nLaunchHandle = -1;
    }
    m_dwLaunchThread = 0;
}

void CHtmlCtrl::StartMailProgram() {
    std::string name;
    int missing = ReadDefault(kMailClients, name);
    if (missing != 0) {
        Message(missing == 1 ? webleaf_text::kMailNotRegistered : webleaf_text::kMailNotInstalled,
                platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    std::string command;
    missing = ReadDefault(std::string(kMailClients) + "\\" + name + "\\shell\\open\\command", command);
    if (missing != 0) {
        Message(missing == 1 ? webleaf_text::kMailNotRegistered : webleaf_text::kMailBroken,
                platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    const platform::ProgramStart start = webleaf::MailProgram(command, kOlderBrowser);
    if (start.program.empty() || platform::StartProgram(start) <= 0) {
        qWarning("mail program not started: %s", command.c_str());
    }
}
