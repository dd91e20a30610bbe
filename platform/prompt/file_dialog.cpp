// file_dialog.cpp: the file-open and file-save dialogs over QFileDialog, and their hooks.
#include "platform/prompt/file_dialog.h"

#include "platform/text/cp949.h"

#include <QFileDialog>
#include <utility>

namespace platform {
namespace {

// Asks for a file to open or save, through a hook if one is installed and otherwise through a
// QFileDialog. Opening and saving have separate hooks but share RunFileDialog, whose save flag
// sets the mode. Requests and results are CP949 and are converted at the Qt boundary, and
// NameFiltersFromFilter turns the request's filter string, parted by bars, into Qt's name filters.
FileOpenHook& OpenHook() {
    static FileOpenHook hook;
    return hook;
}

FileSaveHook& SaveHook() {
    static FileSaveHook hook;
    return hook;
}

// "*.WAV" -> "*.[wW][aA][vV]".
QString AnyCasePattern(const QString& pattern) {
    QString result;
    for (const QChar c : pattern) {
        // Characters without upper and lower case, such as digits, dots, stars and Hangul, are
        // copied as they are.
        if (c.isLetter() && c.toLower() != c.toUpper()) {
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            result += c;
        }
    }
    return result;
}

std::optional<std::string> RunFileDialog(QWidget* parent, const FileOpenRequest& request, bool save) {
    QFileDialog dialog(parent, platform::FromCp949(request.title), platform::FromCp949(request.initialDir));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening may not.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFiltersFromFilter(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    QString suffix = platform::FromCp949(request.defaultExt);
    // The extension may come as a pattern: "*.txt" becomes "txt", while "*.*" becomes "*" and is
    // then dropped by the next test, as a wildcard cannot be added to a file name.
    if (suffix.startsWith(QLatin1String("*."))) {
        suffix.remove(0, 2);
    }
    if (!suffix.isEmpty() && !suffix.contains(QLatin1Char('*'))) {
        dialog.setDefaultSuffix(suffix);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(platform::FromCp949(request.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return platform::ToCp949(dialog.selectedFiles().first());
}

} // namespace

FileOpenHook SetFileOpenHook(FileOpenHook hook) {
    return std::exchange(OpenHook(), std::move(hook));
}

std::optional<std::string> ChooseFileToOpen(QWidget* parent, const FileOpenRequest& request) {
    if (OpenHook()) {
        return OpenHook()(parent, request);
    }
    return RunFileDialog(parent, request, false);
}

// The hook still comes first, so the caller's own dialog runs only when no hook is installed.
std::optional<std::string> ChooseFileToOpen(QWidget* parent, const FileOpenRequest& request,
                                            const FileOpenDialog& dialog) {
    if (OpenHook()) {
        return OpenHook()(parent, request);
    }
    return dialog(parent, request);
}

FileSaveHook SetFileSaveHook(FileSaveHook hook) {
    return std::exchange(SaveHook(), std::move(hook));
}

std::optional<std::string> ChooseFileToSave(QWidget* parent, const FileSaveRequest& request) {
    if (SaveHook()) {
        return SaveHook()(parent, request);
    }
    return RunFileDialog(parent, request, true);
}

QStringList NameFiltersFromFilter(std::string_view filter) {
    // "Sound|*.WAV;*.MID|" splits into "Sound", "*.WAV;*.MID" and an empty part, and gives the
    // single filter "Sound (*.[wW][aA][vV] *.[mM][iI][dD])".
    const QStringList parts = platform::FromCp949(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs of label and patterns; a last part without a partner, such as the
    // one after a closing bar, is ignored. An empty filter therefore gives an empty list, and
    // RunFileDialog then sets no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].isEmpty()) {
            continue;
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << AnyCasePattern(pattern.trimmed());
        }
        filters << parts[i] + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

} // namespace platform
