// html_edit_ctl.h: CHtmlEditCtl, the mail control's HTML view and editor (id 102) on Qt's rich
// text. It shows a letter's page with no script engine and no network: remote pictures are never
// fetched and a local reference resolves only inside the page's own folder. It lists and rewrites
// the local files the page refers to, saves the page or its plain text, and tells its owner of
// link clicks and dropped files. Texts and paths are CP949 bytes. User-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

#include <QTextBrowser>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QToolBar;

class CHtmlEditCtl : public QTextBrowser {
public:
    static constexpr UINT kId = 102;

    // Menu actions of DoMenuAction.
    enum MenuAction {
        kCut = 0,
        kCopy = 1,
        kPaste = 2,
        kUndo = 3,
        kSelectAll = 5,
        kAfterOpen = 6,
        kSave = 7,
        kReload = 9
    };

    explicit CHtmlEditCtl(QWidget* parent = nullptr);

    // Shows an HTML file; its folder is where its local references resolve. FALSE when it cannot
    // be read.
    BOOL OpenFile(const std::string& path);
    // Writes the page, or its plain text with asText. FALSE when it cannot be written.
    BOOL SaveFile(const std::string& path, BOOL asText);
    // 0 reads, anything else edits.
    void SetEditingMode(long mode);
    long GetEditingMode() const { return m_nEditingMode; }
    long GetLocalFilesNum();
    // The local files the page refers to, as written in it.
    std::vector<std::string> GetLocalFileList();
    // Every reference equal to a pair's first text becomes its second.
    void ReplaceFileList(const std::vector<std::pair<std::string, std::string>>& files);
    void SetDefaultFont(const std::string& face, int size, const std::string& fixedFace, int fixedSize);
    // The tool bar of the editor's commands: the table's entries in order, -1 a separator; unknown
    // numbers are left out. Bar 0 is the only one.
    void SetToolbarContents(long bar, const std::int32_t* table, long count);
    void ShowToolbar(long bar, long show);
    QToolBar* Toolbar() const { return m_pToolbar; }
    // Puts a picture file into the page at the caret; the member chose it, so it may travel.
    void InsertPicture(const std::string& path);
    // The local files the member put into the page while editing.
    const std::vector<std::string>& InsertedFiles() const { return m_inserted; }
    long IsDirty() const { return m_nDirty; }
    void SetIsDirty(long dirty) { m_nDirty = dirty; }
    void SetSwapEnter(long swap) { m_nSwapEnter = swap; }
    // The page's HTML text, and a new page (its references resolve in the folder of the last file).
    std::string GetValue() const;
    void SetValue(const std::string& html);
    void DoMenuAction(long action);

    // The folder of the shown page, where its local references resolve.
    const std::filesystem::path& Folder() const { return m_folder; }
    void SetBaseFolder(const std::filesystem::path& folder) { m_folder = folder; }

    // Events, as the owner sinks them.
    std::function<void()> onOpenSelected;
    std::function<void(const std::string& link)> onHyperlinkSelected;
    std::function<void(const std::vector<std::string>& paths)> onFileDropped;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void resizeEvent(QResizeEvent* event) override;

private:
    void Render();
    void RunCommand(int command);
    void PlaceToolbar();

    std::string m_source;
    std::filesystem::path m_folder;
    long m_nEditingMode = 0;
    long m_nDirty = 0;
    long m_nSwapEnter = 0;
    QToolBar* m_pToolbar = nullptr;
    bool m_bToolbarShown = false;
    std::vector<std::string> m_inserted;
};
