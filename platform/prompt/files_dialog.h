// files_dialog.h: the open dialog that lets the member pick several existing files at once, with the
// request texts of file_dialog.h; a hook answers in place of the member, as for the other dialogs.
// User-interface thread only.
#pragma once

#include "platform/prompt/file_dialog.h"

#include <vector>

namespace platform {

// The chosen files' full paths (CP949) in the order chosen, or nothing when the member cancels.
using FilesOpenHook =
    std::function<std::optional<std::vector<std::string>>(QWidget* parent, const FileOpenRequest&)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
FilesOpenHook SetFilesOpenHook(FilesOpenHook hook);

// A modal open dialog over parent for one or more existing files.
std::optional<std::vector<std::string>> ChooseFilesToOpen(QWidget* parent, const FileOpenRequest& request);

} // namespace platform
