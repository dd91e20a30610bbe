// program_search.cpp: the bounded walk for a program, and its thread.
#include "client/shell/settings/program_search.h"

#include "platform/files/folder_walk.h"
#include "platform/text/cp949.h"

#include <QMetaObject>
#include <QPointer>
#include <mutex>
#include <thread>

namespace {

// Looks for a program by name on a detached thread and hands the result back through the
// receiver's event loop. Start takes a copy of the folder list, and its thread runs FindProgramIn
// name by name until one is found. The thread and the ProgramSearch share a State, which lives
// until both have let go of it. Cancel sets the flag that stops the walk and clears the receiver,
// so a dropped search reports nothing.
std::vector<std::filesystem::path>& TestFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

} // namespace

std::vector<std::filesystem::path> ProgramFolders() {
    if (!TestFolders().empty()) {
        return TestFolders();
    }
    return {"/usr/local/bin", "/usr/bin", "/snap/bin", "/opt"};
}

void SetProgramFoldersForTests(std::vector<std::filesystem::path> folders) {
    TestFolders() = std::move(folders);
}

std::optional<std::string> FindProgramIn(const std::vector<std::filesystem::path>& folders,
                                         const std::string& name, const std::atomic<bool>* cancel) {
    std::optional<std::string> found;
    for (const std::filesystem::path& folder : folders) {
        platform::WalkFolder(folder, platform::WalkDepth::WithSubfolders,
                             [&](const platform::FolderEntry& entry) {
                                 if (cancel && cancel->load()) {
                                     return platform::WalkStep::Stop;
                                 }
                                 // A folder does not match even with the right name: for
                                 // firefox/FIREFOX the folder is entered and the file inside is
                                 // the hit.
                                 if (entry.kind != platform::EntryKind::Folder &&
                                     platform::CompareNoCase(entry.name, name) == 0) {
                                     found = entry.path.string();
                                     return platform::WalkStep::Stop;
                                 }
                                 // With a limit of 4, a folder at depth 3 is seen but not entered
                                 // (3 + 1 >= 4), while one at depth 2 still is.
                                 if (entry.IsFolder() && entry.depth + 1 >= kProgramSearchDepth) {
                                     return platform::WalkStep::SkipFolder;
                                 }
                                 return platform::WalkStep::Continue;
                             });
        if (found || (cancel && cancel->load())) {
            break;
        }
    }
    return found;
}

struct ProgramSearch::State {
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    // The receiver while it may still be told; cleared under the lock when the search is dropped.
    std::mutex lock;
    QObject* receiver = nullptr;
};

bool ProgramSearch::IsRunning() const {
    return m_pState && !m_pState->finished;
}

bool ProgramSearch::Cancel() {
    if (!m_pState) {
        return false;
    }
    const bool running = IsRunning();
    {
        // The lock makes this wait while the thread is posting its result. The scope ends before
        // the reset below, which may destroy the State and its mutex.
        const std::lock_guard<std::mutex> guard(m_pState->lock);
        m_pState->cancel = true;
        m_pState->receiver = nullptr;
    }
    m_pState.reset();
    return running;
}

void ProgramSearch::Start(QObject* receiver, std::vector<std::string> names, Done done) {
    Cancel();
    auto state = std::make_shared<State>();
    state->receiver = receiver;
    m_pState = state;
    // Read on the caller's thread, so the new thread does not touch the shared test list.
    const std::vector<std::filesystem::path> folders = ProgramFolders();
    std::thread([state, folders, names = std::move(names), done = std::move(done)] {
        std::optional<std::string> found;
        for (const std::string& name : names) {
            // A name is tried in all folders before the next name, so an earlier name in the last
            // folder beats a later name in the first.
            found = FindProgramIn(folders, name, &state->cancel);
            if (found || state->cancel) {
                break;
            }
        }
        const std::lock_guard<std::mutex> guard(state->lock);
        if (state->receiver) {
            // Queued to the receiver: Qt drops the call if the receiver goes before it runs.
            QMetaObject::invokeMethod(
                state->receiver,
                [state, done, found] {
                    // Cancel may come after the call was queued; the flag catches that case.
                    if (!state->cancel) {
                        // Set before done runs, so that IsRunning is already false inside the
                        // callback.
                        state->finished = true;
                        done(found);
                    }
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

ProgramSearch::~ProgramSearch() {
    Cancel();
}
