// output_view.h: CChatOutputView, the conversation of a chat room: one row per line with the
// speaker's icon and name and the text (system lines without speaker in red), read aloud when
// speech is on, captured line by line into a file, copied, saved and held by a scroll lock. Rows
// are written to files as "%-12s %s\r\n". Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <QIcon>
#include <QTreeWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CChatCtrl;

class CChatOutputView : public QTreeWidget {
public:
    // When the line count reaches this the view is emptied and counting starts again.
    static constexpr long long kLineLimit = 2'147'483'640;

    CChatOutputView(CChatCtrl& owner, UINT id);
    ~CChatOutputView() override;

    // text ends with one line-end byte, which is not shown.
    void AppendLine(const std::string& speaker, const std::string& text);
    // Column 0 is 150 pixels; column 1 the rest, never narrower than the widest text.
    void SetColumnWidths();
    // Writes all lines, or only those of the visible page; a bare file name goes into the
    // download folder. False (and a message box) when the file cannot be made.
    bool SaveToFile(const std::string& path, bool visibleOnly);
    void Copy();
    void SelectAll();
    void ReleaseScrollLock();
    void ToggleScrollLock();
    bool IsScrollLocked() const { return scrollLock_; }
    // Capture on (asking for the file) or off.
    void ToggleCapture();
    bool IsCapturing() const { return capture_ != nullptr; }

    // Menu 1806 as it would open now: (command, text).
    std::vector<std::pair<int, std::string>> MenuItems() const;
    void RunMenuCommand(int command);

    long long LineCount() const { return lineCount_; }
    std::string Speaker(int row) const;
    std::string Text(int row) const;
    // "%-12s %s" of a speaker and a text.
    static std::string FormatRow(const std::string& speaker, const std::string& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Opens the file for writing, emptying it; reports a failure in a message box.
    std::unique_ptr<std::FILE, FileCloser> OpenForWriting(const std::string& path);

    CChatCtrl& owner_;
    std::vector<QIcon> icons_;
    long long lineCount_ = 0;
    int widestText_ = 0;
    bool scrollLock_ = false;
    std::unique_ptr<std::FILE, FileCloser> capture_;
};
