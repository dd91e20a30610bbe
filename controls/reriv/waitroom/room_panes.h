// room_panes.h: the windows of the Go lobby's room face that the lobby fills itself: the room
// header (556: number, grade and state on a teal band; a click opens the list settings), the chat
// output view (558: one row per line with the speaker's room mark as its icon, system lines in
// red, spoken when speech is on; copy puts the selected lines on the clipboard) and the chat
// input line (559: Enter sends the caret's line through the lobby; paste inserts the line last
// copied). Texts are CP949.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <span>
#include <string>
#include <vector>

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
    CWaitRoomWnd& owner_;
    int number_ = 0;
    std::string grade_ = " ";
    std::string state_ = " ";
};

class CLobbyOutputView : public QTreeWidget {
public:
    static constexpr unsigned kId = 558;
    // A line keeps at most this many bytes before its line end is dropped.
    static constexpr std::size_t kLineBytes = 255;

    explicit CLobbyOutputView(CWaitRoomWnd& owner);
    void AddLine(const std::string& nickname, const std::string& text);
    void SetColumnWidths(int total, std::span<const int> weights);
    int LineCount() const { return topLevelItemCount(); }
    std::string CellText(int row, int column) const;
    // The icon of a row: the speaker's mark 0-9, 10 for a stranger, 11 for a system line.
    int IconOf(int row) const;
    bool ScrollLock() const { return scrollLock_; }
    // The selected lines to the clipboard; the last of them becomes the lobby's paste text.
    void OnCopy();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    CWaitRoomWnd& owner_;
    std::vector<QIcon> icons_;
    bool scrollLock_ = false;
};

class CLobbyInputEdit : public QPlainTextEdit {
public:
    static constexpr unsigned kId = 559;

    explicit CLobbyInputEdit(CWaitRoomWnd& owner);
    // Inserts the lobby's paste text at the caret.
    void PasteLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SubmitCaretLine();

    CWaitRoomWnd& owner_;
};

} // namespace reriv
