// room_panes.h: the windows of the Go lobby's room face that the lobby fills itself: the room
// header (556: number, grade and state on a teal band; a click opens the list settings), the chat
// output view (558: one row per line with the speaker's room mark as its icon, system lines in
// red, spoken when speech is on; copy, select all, capture to a file, save and scroll lock) and
// the chat input line (559: every typed line stays; Enter sends the caret's line through the
// lobby, Alt+1 .. Alt+0 the quick phrases; Backspace never joins lines; a menu pastes the line
// last copied or opens the special characters). Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QFrame>
#include <QIcon>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QMenu;

namespace reriv {

class CWaitRoomWnd;

class CRoomHeaderStatic : public QFrame {
public:
    static constexpr unsigned kId = 556;

    explicit CRoomHeaderStatic(CWaitRoomWnd& owner);
    void SetRoom(int number, const std::string& grade, const std::string& state);
    void SetStateText(const std::string& state);
    std::string Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Refresh();

    CWaitRoomWnd& owner_;
    int number_ = 0;
    std::string grade_ = " ";
    std::string state_ = " ";
};

class CLobbyOutputView : public QTreeWidget {
public:
    static constexpr unsigned kId = 558;
    enum MenuCommand { kCopy = 1888, kSelectAll = 1889, kCapture = 1890, kSave = 1891, kScroll = 1892 };

    explicit CLobbyOutputView(CWaitRoomWnd& owner);
    ~CLobbyOutputView() override;

    // A host line (ended by its line end) of nickname, "" for a system line.
    void AddLine(const std::string& nickname, const std::string& text);
    void SetColumnWidths(int total, std::span<const int> weights);
    int LineCount() const { return topLevelItemCount(); }
    std::string CellText(int row, int column) const;
    // The icon of a row: the speaker's mark 0-9, 10 for a stranger, 11 for a system line.
    int IconOf(int row) const;

    // While scroll lock is on, new lines do not scroll into view.
    bool ScrollLock() const { return scrollLock_; }
    void SetScrollLock(bool on) { scrollLock_ = on; }
    // Shows the last line and ends scroll lock.
    void ScrollToEnd();

    // The selected lines to the clipboard; the last of them becomes the lobby's paste text.
    void OnCopy();
    // Capture: every new line also goes to a file the member names; again, the capture ends.
    bool Capturing() const { return capture_ != nullptr; }
    void ToggleCapture();
    // Writes all lines, or the visible page and one line more; false (and the member told) when
    // the file cannot be written, in which case an existing file is left as it was.
    bool SaveToFile(const std::string& path, bool visibleOnly);

    // Menu 1887 as it opens now, and its commands.
    void FillMenu(QMenu& menu) const;
    void OnMenuCommand(int command);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int TopVisibleRow() const;
    int RowsPerPage() const;

    CWaitRoomWnd& owner_;
    std::vector<QIcon> icons_;
    bool scrollLock_ = false;
    std::unique_ptr<std::ofstream> capture_;
};

class CLobbyInputEdit : public QPlainTextEdit, public MessageWindow {
public:
    static constexpr unsigned kId = 559;
    enum MenuCommand { kPaste = 1882, kSpecial = 1883, kHeaderTail = 1884 };

    explicit CLobbyInputEdit(CWaitRoomWnd& owner);
    // Replaces the selection with the lobby's paste text.
    void PasteLine();
    void FillMenu(QMenu& menu) const;
    void OnMenuCommand(int command);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SubmitCaretLine();
    void SendPhrase(int index);

    CWaitRoomWnd& owner_;
};

} // namespace reriv
