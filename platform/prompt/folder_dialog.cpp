// folder_dialog.cpp: the folder chooser over QFileDialog, and its hook (folder_dialog.h).
#include "platform/prompt/folder_dialog.h"

#include "platform/text/cp949.h"

#include <QFileDialog>
#include <utility>

namespace platform {
namespace {

// Asks for a folder through the hook kept in this function-local static, or through Qt's own
// chooser while that hook is empty, converting CP949 to QString and back.
FolderHook& FolderPickHook() {
    static FolderHook hook;
    return hook;
}

} // namespace

FolderHook SetFolderHook(FolderHook hook) {
    return std::exchange(FolderPickHook(), std::move(hook));
}

std::optional<std::string> ChooseFolder(QWidget* parent, const FolderRequest& request) {
    if (FolderPickHook()) {
        return FolderPickHook()(parent, request);
    }
    const QString folder =
        QFileDialog::getExistingDirectory(parent, FromCp949(request.title), FromCp949(request.initialDir));
    // Qt reports a cancel as an empty string; callers get nullopt instead.
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return ToCp949(folder);
}

} // namespace platform
