// files_dialog.cpp: the several-files open dialog over QFileDialog, and its hook.
#include "platform/prompt/files_dialog.h"

#include "platform/text/cp949.h"

#include <QFileDialog>
#include <utility>

namespace platform {
namespace {

// Asks for several existing files, through the installed hook or else a modal QFileDialog. The
// setter and the chooser share one function-local static, built on first use; while it is empty
// the real dialog runs. CP949 texts become QString on the way in, and chosen paths become CP949
// again on the way out.
FilesOpenHook& FilesHook() {
    static FilesOpenHook hook;
    return hook;
}

} // namespace

FilesOpenHook SetFilesOpenHook(FilesOpenHook hook) {
    return std::exchange(FilesHook(), std::move(hook));
}

std::optional<std::vector<std::string>> ChooseFilesToOpen(QWidget* parent, const FileOpenRequest& request) {
    if (FilesHook()) {
        return FilesHook()(parent, request);
    }
    QFileDialog dialog(parent, FromCp949(request.title), FromCp949(request.initialDir));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters = NameFiltersFromFilter(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    // An accepted dialog without files counts as a cancel, so a list built below has at least one
    // path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles()) {
        paths.push_back(ToCp949(file));
    }
    return paths;
}

} // namespace platform
