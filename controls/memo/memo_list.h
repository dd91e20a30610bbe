// memo_list.h: CMemoListBox, the owner-drawn list of memo lines ("받은 메모", control 1018, and one
// per one-to-one tab; in preview mode the options dialog's sample): each line carries a MEMO_LINE
// record (sender, receive time, icon, colour slot), is drawn in its slot's colour behind its icon,
// and is trimmed to the newest lines past 200. Its context menu copies, saves to a text file,
// appends to a recent file, selects and deletes. Texts are CP949 bytes.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

class QColor;
class CMemoLineTip;
namespace memo {
class CRecentFiles;
}

struct MEMO_LINE {
    std::string sender;
    std::string time; // "(m/d h:m)", empty when the line carries its own stamp
    int icon = 0;     // icon resource, 0 none
    int slot = -2;    // -1 own, 0-11 a sender slot, other values other members
};

// The window a list draws for: its colours and settings, and what its commands need.
class IMemoListOwner {
public:
    virtual ~IMemoListOwner() = default;
    virtual QColor ListBackground() const = 0;
    virtual QColor SlotColour(int slot) const = 0;
    virtual bool ShowsTime() const = 0;
    virtual QWidget* NoteOwner() = 0;
    // The messenger's side; the preview answers nothing.
    virtual void OnListSelectionChanged() {}
    virtual std::string OwnId() const { return {}; }
    virtual bool MemoTabCurrent() const { return false; }
    virtual void AddToFriends(const std::string&) {}
    virtual memo::CRecentFiles* RecentFiles() { return nullptr; }
};

class CMemoListBox : public QListWidget {
public:
    // Menu commands of menu 246.
    static constexpr int kCmdAddToList = 32799;
    static constexpr int kCmdCopy = 32768;
    static constexpr int kCmdCopyAll = 32769;
    static constexpr int kCmdNewFile = 32797;
    static constexpr int kCmdFirstRecent = 118;
    static constexpr int kCmdSelectAll = 32770;
    static constexpr int kCmdDeselectAll = 32771;
    static constexpr int kCmdDelete = 32804;

    CMemoListBox(IMemoListOwner& owner, QWidget* parent, int controlId, bool preview = false);

    // Adds the line at the end (trimming the oldest 100 first past 200 lines) and scrolls it to the
    // top; its index.
    int AddLine(const std::string& text, MEMO_LINE record);
    void SetLargeIcons(bool large);
    void SetNoIcons(bool none);
    bool IsPreview() const { return m_bPreview; }

    int LineCount() const { return static_cast<int>(m_texts.size()); }
    const std::string& LineText(int row) const { return m_texts[static_cast<std::size_t>(row)]; }
    const MEMO_LINE& LineRecord(int row) const { return m_records[static_cast<std::size_t>(row)]; }
    std::vector<int> SelectedRows() const;
    int LineHeight() const;
    // The width the lines are laid out in: the widest line measured so far, and at least the view.
    int LineWidth() const;
    bool LargeIcons() const { return m_bLargeIcons; }
    bool NoIcons() const { return m_bNoIcons; }

    // The commands of the context menu (nothing in preview mode).
    void RunCommand(int command);
    void DeleteSelectedLines();

    IMemoListOwner& Owner() { return m_owner; }
    CMemoLineTip& LineTip() { return *m_pTip; }
    // The hover popup's work for the mouse at a point of the viewport.
    void HoverAt(QPoint point);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void RemoveRow(int row);
    void SaveToNewFile();
    void AppendToRecent(std::size_t index);
    std::string Block() const;

    IMemoListOwner& m_owner;
    bool m_bPreview;
    bool m_bLargeIcons = false;
    bool m_bNoIcons = false;
    std::vector<std::string> m_texts;
    std::vector<MEMO_LINE> m_records;
    CMemoLineTip* m_pTip;
    int m_nHover = -1;
    // The horizontal extent: grows to fit each line added (its text and 40 pixels), never shrinks.
    int m_nExtent = 0;
};
