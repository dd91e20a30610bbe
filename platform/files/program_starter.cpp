// program_starter.cpp: starting programs detached with QProcess, no shell in between.
#include "program_starter.h"

#include "platform/text/cp949.h"

#include <QProcess>
#include <QStringList>
#include <mutex>

namespace platform {
namespace {

// Starts another program and returns its process id, or 0 on failure. StartProgram uses a stored
// starter if there is one, copied under the lock and called after its release, and otherwise
// StartDetached.
std::mutex& StarterLock() {
    static std::mutex lock;
    return lock;
}

ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

std::int64_t StartDetached(const ProgramStart& start) {
    if (start.program.empty()) {
        return 0;
    }
    QStringList arguments;
    for (const std::string& argument : start.arguments) {
        // Arguments stay separate list items, so one that contains blanks reaches the program as a
        // single argument.
        arguments << FromCp949(argument);
    }
    qint64 pid = 0;
    // With an empty folder, the program inherits this process's working directory.
    const QString folder = start.workingFolder.empty() ? QString() : FromCp949(start.workingFolder);
    if (!QProcess::startDetached(FromCp949(start.program), arguments, folder, &pid)) {
        return 0;
    }
    return pid;
}

} // namespace

std::int64_t StartProgram(const ProgramStart& start) {
    ProgramStarter starter;
    {
        std::lock_guard<std::mutex> guard(StarterLock());
        starter = Starter();
    }
    return starter ? starter(start) : StartDetached(start);
}

void SetProgramStarter(ProgramStarter starter) {
    std::lock_guard<std::mutex> guard(StarterLock());
    Starter() = std::move(starter);
}

} // namespace platform
