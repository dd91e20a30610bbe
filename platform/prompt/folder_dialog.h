// folder_dialog.h: the one way the client lets the member pick a folder. A hook answers in place of
// the member, so tests see what would have been asked and nothing pops up on a test machine.
// Texts are CP949. User-interface thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {

struct FolderRequest {
    std::string title;      // CP949
    std::string initialDir; // CP949; empty: wherever the platform starts
};

// The chosen folder (CP949), or nothing when the member cancels.
using FolderHook = std::function<std::optional<std::string>(QWidget* parent, const FolderRequest&)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
FolderHook SetFolderHook(FolderHook hook);

// A modal folder chooser over parent, starting in the initial folder.
std::optional<std::string> ChooseFolder(QWidget* parent, const FolderRequest& request);

} // namespace platform
