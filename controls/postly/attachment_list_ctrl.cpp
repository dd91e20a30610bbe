// attachment_list_ctrl.cpp: the attached files' rows, their menu and their drops.
#include "controls/postly/attachment_list_ctrl.h"

#include "controls/postly/attachment_files.h"

#include "controls/postly/mail_menus.h"
#include "controls/postly/postly_texts.h"
#include "controls/postly/reading_records.h"
#include "controls/postly/reading_texts.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// A row shows the file's name as the client's text, whatever the disk spells it in.
QString RowName(const std::string& path) {
    return platform::FromCp949(postly::PathText(postly::BareName(path)));
}

// The size is whole kilobytes rounded down: 2560 bytes show as " (2KB)" and 1023 bytes as "
// (0KB)". A failed file_size returns a huge number, so the error is checked before dividing and
// the row shows 0.
QString RowText(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    char kb[32];
    std::snprintf(kb, sizeof kb, " (%uKB)", static_cast<unsigned>(error ? 0 : size / 1024));
    return RowName(file.string()) + QString::fromLatin1(kb);
}

} // namespace

CAttachmentListCtrl::CAttachmentListCtrl() {
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The drop settings follow setMovement, because static movement makes Qt switch dragging and
    // dropping off for the view. DropOnly then lets files in while rows cannot be dragged about,
    // which would part them from m_paths.
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    SetLargeIcons(true);
}

// The list is constructed without a parent and attached here. A widget given a new parent is left
// hidden, so show() comes last. The ID becomes the object name, as for the controls in the
// dialogs.
BOOL CAttachmentListCtrl::Create(QWidget* parent, UINT id) {
    if (!parent) {
        return FALSE;
    }
    setParent(parent);
    setObjectName(QString::number(id));
    show();
    return TRUE;
}

// Row n of the list and m_paths[n] stand for the same file, so both grow at the end together.
// Duplicates are found by comparing the path text exactly. Read permission is not tested here; the
// menu and the drop ask AttachablePath first.
void CAttachmentListCtrl::AddFile(const std::string& path) {
    // A file that cannot be added leaves the one it would have replaced.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::find(m_paths.begin(), m_paths.end(), path) != m_paths.end()) {
        return;
    }
    // With a limit of 3 and three files present, row 0 goes and the new file becomes row 2. One
    // row at most is removed per call, and a limit of 0 or below never removes one.
    if (m_nMax > 0 && static_cast<int>(m_paths.size()) >= m_nMax && count() > 0) {
        RemoveRow(0);
    }
    m_paths.push_back(path);
    static QFileIconProvider icons;
    auto* item = new QListWidgetItem(
        icons.icon(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path)))), RowText(path));
    addItem(item);
}

// takeItem hands the item over to the caller, hence the delete. Erasing the same index from
// m_paths keeps rows and paths in step. The owner is not told here, so a replacement in AddFile
// does not report an empty list.
void CAttachmentListCtrl::RemoveRow(int row) {
    delete takeItem(row);
    m_paths.erase(m_paths.begin() + row);
}

void CAttachmentListCtrl::RemoveSelected() {
    // Rows are walked from the bottom because a removal shifts the rows below it: with rows 1 and
    // 3 selected, 3 goes first and 1 still means the same file.
    for (int row = count() - 1; row >= 0; --row) {
        if (item(row)->isSelected()) {
            RemoveRow(row);
        }
    }
    if (count() == 0 && postToOwner) {
        postToOwner(kEmptyCommand);
    }
}

// The index counts entries of m_paths, and one outside the list is ignored. The name is copied
// before the search, so it outlives the removed entry.
void CAttachmentListCtrl::RemoveFileOf(int index) {
    if (index < 0 || index >= static_cast<int>(m_paths.size())) {
        return;
    }
    const QString name = RowName(m_paths[static_cast<std::size_t>(index)]);
    for (int row = count() - 1; row >= 0; --row) {
        // The row text goes on after the name with a size such as " (12KB)", so it cannot be
        // compared for equality with the bare name.
        if (item(row)->text().contains(name)) {
            RemoveRow(row);
            break;
        }
    }
    if (count() == 0 && postToOwner) {
        postToOwner(kEmptyCommand);
    }
}

// With several rows selected the lowest one wins. Without a selection the path is left untouched
// and FALSE is returned.
BOOL CAttachmentListCtrl::GetSelectedPath(std::string& path) const {
    for (int row = count() - 1; row >= 0; --row) {
        if (item(row)->isSelected()) {
            path = m_paths[static_cast<std::size_t>(row)];
            return TRUE;
        }
    }
    return FALSE;
}

int CAttachmentListCtrl::SelectedCount() const {
    int selected = 0;
    for (int row = 0; row < count(); ++row) {
        selected += item(row)->isSelected() ? 1 : 0;
    }
    return selected;
}

void CAttachmentListCtrl::SetLargeIcons(bool large) {
    m_bLargeIcons = large;
    setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    setFlow(large ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(true);
    // An empty QSize turns the fixed grid off, so small rows take the size of their own content.
    setGridSize(large ? QSize(110, 52) : QSize());
}

void CAttachmentListCtrl::OnCommand(UINT command) {
    switch (command) {
    case 32772: {
        std::string path;
        // The count is tested again although the menu disables the entry, because a double click
        // arrives here without the menu.
        if (SelectedCount() == 1 && GetSelectedPath(path) && onOpen) {
            onOpen(path);
        }
        break;
    }
    case 32773:
        if (SelectedCount() == 1) {
            SaveSelectedAs();
        }
        break;
    case 32774: {
        platform::FileOpenRequest request;
        request.filter = postly::kAttachOpenFilter;
        if (const auto chosen = postly::ChooseFileToAttach(this, request)) {
            // The dialog's answer may be CP949 text or an unreadable file, so it becomes a path on
            // disk before AddFile sees it.
            if (const auto path = postly::AttachablePath(this, *chosen)) {
                AddFile(*path);
            }
        }
        break;
    }
    case 32775:
        if (SelectedCount() > 0) {
            RemoveSelected();
        }
        break;
    case 32776:
        SetLargeIcons(true);
        break;
    case 32779:
        SetLargeIcons(false);
        break;
    default:
        break;
    }
}

void CAttachmentListCtrl::SaveSelectedAs() {
    std::string source;
    if (!GetSelectedPath(source)) {
        return;
    }
    platform::FileSaveRequest request;
    // The converted name is just the suggestion shown in the dialog; the copy reads from the
    // unconverted source path.
    request.fileName = postly::PathText(postly::BareName(source));
    request.filter = postly::kAttachSaveFilter;
    request.title = postly::kAttachSaveTitle;
    const auto target = platform::ChooseFileToSave(this, request);
    if (!target) {
        return;
    }
    // The member confirmed replacing an existing file in the dialog.
    std::error_code error;
    std::filesystem::copy_file(source, *target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        platform::MessageBox(this, postly::kSaveFailed, postly::kInfoCaption, platform::MB_ICONWARNING);
    }
}

void CAttachmentListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    std::unique_ptr<QMenu> menu = postly::LoadSubMenu(postly::kMenuRight, 3);
    if (!menu) {
        platform::MessageBox(this, postly::kCannotRun, postly::kInfoCaption, platform::MB_ICONWARNING);
        return;
    }
    const int selected = SelectedCount();
    // FindCommand's results are used without a test, so submenu 3 must contain all five commands
    // looked up here.
    postly::FindCommand(*menu, 32772)->setEnabled(selected == 1);
    postly::FindCommand(*menu, 32773)->setEnabled(selected == 1);
    postly::FindCommand(*menu, 32775)->setEnabled(selected > 0);
    QAction* large = postly::FindCommand(*menu, 32776);
    QAction* small = postly::FindCommand(*menu, 32779);
    large->setCheckable(true);
    large->setChecked(m_bLargeIcons);
    small->setCheckable(true);
    small->setChecked(!m_bLargeIcons);
    // The command runs after the menu has closed, through the same switch that a double click
    // uses.
    OnCommand(postly::TrackMenuAtCursor(*menu));
}

void CAttachmentListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        RemoveSelected();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CAttachmentListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the click first, so the selection is up to date when the open command
    // reads it.
    QListWidget::mouseDoubleClickEvent(event);
    OnCommand(32772);
}

void CAttachmentListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Moves need accepting as well as the entry: the base class would judge them by the list's own
// model, which does not know dropped files.
void CAttachmentListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Links that are not local files are skipped, and each file that cannot be attached brings its own
// message. The files are added in turn, so with a limit of 1 a drop of three good files leaves the
// third.
void CAttachmentListCtrl::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            if (const auto path =
                    postly::AttachablePath(this, QFile::encodeName(url.toLocalFile()).toStdString())) {
                AddFile(*path);
            }
        }
    }
    event->acceptProposedAction();
}
