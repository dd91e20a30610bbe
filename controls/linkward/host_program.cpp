// host_program.cpp: resolving and starting the host's program.
#include "controls/linkward/host_program.h"

#include "platform/files/file_names.h"
#include "platform/registry/profile_file.h"

#include <QFile>
#include <QProcess>

namespace {

// Turns the host's program text into a path and starts the program there, answering with
// WinExec-like codes. The name rules are kept in ResolveHostProgram alone; StartHostProgram checks
// no more than that the path is a regular file.
constexpr unsigned kStarted = 33;
constexpr unsigned kFileNotFound = 2;

} // namespace

std::optional<std::filesystem::path> ResolveHostProgram(std::string_view payload,
                                                        const HostProgramFolders& folders) {
    if (payload.starts_with("###")) {
        const std::string_view name = payload.substr(3);
        if (!platform::IsPlainFileName(name)) {
            return std::nullopt;
        }
        return platform::JoinInside(folders.exeDir, name);
    }
    if (!platform::IsPlainFileName(payload)) {
        return std::nullopt;
    }
    // "calc.exe" looks up the key "calc"; a name without a dot is its own key.
    const std::string key(payload.substr(0, payload.find('.')));
    char folder[126] = {};
    const std::string ini = (folders.iniFolder / "RADOVIZ.INI").string();
    GetPrivateProfileString("Path", key.c_str(), "", folder, sizeof folder, ini.c_str());
    if (folder[0] == '\0') {
        return std::nullopt;
    }
    return platform::JoinInside(folder, payload);
}

unsigned StartHostProgram(const std::filesystem::path& program) {
    std::error_code error;
    // The error_code form does not throw, so a failed lookup also ends as 2.
    if (!std::filesystem::is_regular_file(program, error)) {
        return kFileNotFound;
    }
    // The path is passed as the program, apart from the empty argument list, so spaces in it do
    // not split it.
    return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program.string())), {})
               ? kStarted
               : kFileNotFound;
}
