// program_search.h: looking for an outside program (a web browser, a media player) in the folders
// where this platform keeps programs, for the search-tools settings page. Folders are walked in the
// order the file system lists them, to a bounded depth, never through a symbolic link; a link that
// bears the wanted name is found like a file. The walk runs off the user-interface thread.
#pragma once

#include <QObject>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How deep below each folder the search goes.
constexpr int kProgramSearchDepth = 4;

// The folders searched, in order: /usr/local/bin, /usr/bin, /snap/bin, /opt. Tests replace them
// (an empty list restores them).
std::vector<std::filesystem::path> ProgramFolders();
void SetProgramFoldersForTests(std::vector<std::filesystem::path> folders);

// The first entry named name (ASCII case ignored) below folders, in their order; cancel, when set,
// ends the search early. The path is CP949 bytes.
std::optional<std::string> FindProgramIn(const std::vector<std::filesystem::path>& folders,
                                         const std::string& name, const std::atomic<bool>* cancel = nullptr);

// Searches for the names in turn (the first one found wins) on a thread of its own and calls done
// on the user-interface thread with the result, unless receiver has gone by then.
class ProgramSearch {
public:
    using Done = std::function<void(std::optional<std::string>)>;

    // Starts the search; a search already running is abandoned.
    void Start(QObject* receiver, std::vector<std::string> names, Done done);
    bool IsRunning() const;
    // Abandons the running search: done is not called. TRUE when one was running.
    bool Cancel();
    ~ProgramSearch();

private:
    struct State;
    std::shared_ptr<State> m_pState;
};
