// attachment_files.h: the files a member attaches, on disk. The disk names files in the file
// system's encoding (UTF-8), while the client's texts, the letters and the paths in an HTML letter
// are CP949: a file is opened under the path the disk knows it by, and only the names that are shown
// or go into a letter are converted. User-interface thread only (the dialog and the messages).
#pragma once

#include "platform/prompt/file_dialog.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace postly {

// The path on disk of a file named by the member: the path as it stands when a file has it, else
// the path read as CP949 text and put into the file system's encoding when that names a file.
std::optional<std::string> PathOnDisk(const std::string& path);

// The open dialog for a file to attach. The real dialog hands back the chosen path as the disk
// has it, never converted; an answer from the dialog hook may also be CP949 text (PathOnDisk).
std::optional<std::string> ChooseFileToAttach(QWidget* parent, const platform::FileOpenRequest& request);

// A path as CP949 text, for the member's eyes and for names in a letter.
std::string PathText(const std::string& path);

// The path on disk of a file the member wants attached, when it is a file that can be read; else
// the member is told which file cannot be attached, and nothing is returned.
std::optional<std::string> AttachablePath(QWidget* parent, const std::string& path);

// Tells the member that these files (paths on disk) cannot be attached.
void ReportUnattachable(QWidget* parent, const std::vector<std::string>& paths);

} // namespace postly
