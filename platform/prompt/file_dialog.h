// file_dialog.h: the one way the client lets the member pick a file to open or a file name to
// save under. The request carries the dialog's texts in CP949 and the filter in the "description|pattern|"
// pairs the settings keep; a hook answers in place of the member, so tests see what would have been asked and
// nothing pops up on a test machine. User-interface thread only.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

struct FileOpenRequest {
    std::string title;      // CP949
    std::string initialDir; // CP949; empty: wherever the platform starts
    std::string fileName;   // CP949; put into the name box
    std::string defaultExt; // such as "*.WAV"
    std::string filter;     // "description|pattern|description|pattern|"
};

// The chosen file's full path (CP949), or nothing when the member cancels.
using FileOpenHook = std::function<std::optional<std::string>(QWidget* parent, const FileOpenRequest&)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
FileOpenHook SetFileOpenHook(FileOpenHook hook);

// A modal file-open dialog over parent for an existing file.
std::optional<std::string> ChooseFileToOpen(QWidget* parent, const FileOpenRequest& request);

// The same, with a dialog of the caller's own (a template with more controls) run in place of the
// standard one when no hook answers.
using FileOpenDialog = std::function<std::optional<std::string>(QWidget* parent, const FileOpenRequest&)>;
std::optional<std::string> ChooseFileToOpen(QWidget* parent, const FileOpenRequest& request,
                                            const FileOpenDialog& dialog);

// A save request carries the same texts; the chosen name gets the default extension when it has
// none, and the member confirms before an existing file is replaced.
using FileSaveRequest = FileOpenRequest;

// The full path (CP949) to save under, or nothing when the member cancels.
using FileSaveHook = std::function<std::optional<std::string>(QWidget* parent, const FileSaveRequest&)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
FileSaveHook SetFileSaveHook(FileSaveHook hook);

// A modal file-save dialog over parent.
std::optional<std::string> ChooseFileToSave(QWidget* parent, const FileSaveRequest& request);

// The filter pairs as Qt name filters. The patterns match letters in either case, since the
// client's own files mix cases ("Start.Wav") where the filters name them in capitals.
QStringList NameFiltersFromFilter(std::string_view filter);

} // namespace platform
