// attachment_files.cpp: attached files on disk, and what the member is told about them.
#include "controls/postly/attachment_files.h"

#include "controls/postly/composer_texts.h"
#include "controls/postly/postly_texts.h"
#include "libs/veskmime/file_name_text.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFile>
#include <QFileDialog>
#include <filesystem>
#include <unistd.h>

namespace postly {
namespace {

// A folder or a missing file fails the first test and a file without read permission the second.
// The error_code overload turns a failed lookup into false instead of an exception.
bool IsReadableFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The platform's own dialog hands paths back as CP949, which loses a name the disk spells in
// characters CP949 lacks; this one keeps the disk's bytes.
std::optional<std::string> RunAttachDialog(QWidget* parent, const platform::FileOpenRequest& request) {
    QFileDialog dialog(parent, platform::FromCp949(request.title), platform::FromCp949(request.initialDir));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = platform::NameFiltersFromFilter(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // encodeName gives the bytes the file system uses, so the result can go straight to
    // std::filesystem without another conversion.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

} // namespace

// The path as it stands is tried first, so a name already in the disk's encoding is not converted
// a second time. A folder counts as found here; AttachablePath rejects it later.
std::optional<std::string> PathOnDisk(const std::string& path) {
    if (Exists(path)) {
        return path;
    }
    const std::string converted = QFile::encodeName(platform::FromCp949(path)).toStdString();
    // A plain ASCII path converts to itself, so a second lookup could not find anything new.
    if (converted != path && Exists(converted)) {
        return converted;
    }
    return std::nullopt;
}

std::optional<std::string> ChooseFileToAttach(QWidget* parent, const platform::FileOpenRequest& request) {
    return platform::ChooseFileToOpen(parent, request, RunAttachDialog);
}

std::string PathText(const std::string& path) {
    return veskmime::FileNameAsCp949(path);
}

std::optional<std::string> AttachablePath(QWidget* parent, const std::string& path) {
    const std::optional<std::string> onDisk = PathOnDisk(path);
    if (onDisk && IsReadableFile(*onDisk)) {
        return onDisk;
    }
    // The message names the path found on disk when there is one, as for a folder or an unreadable
    // file, and the member's own spelling otherwise.
    ReportUnattachable(parent, {onDisk.value_or(path)});
    return std::nullopt;
}

// All the paths share one message box, each on its own line below the heading.
void ReportUnattachable(QWidget* parent, const std::vector<std::string>& paths) {
    std::string text = kCannotAttach;
    for (const std::string& path : paths) {
        text += PathText(path) + "\n";
    }
    platform::MessageBox(parent, text, kInfoCaption, platform::MB_ICONINFORMATION);
}

} // namespace postly
