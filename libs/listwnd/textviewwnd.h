// textviewwnd.h: CTextViewWnd, the text pane of the list controls, in which a control shows the
// item the member opened (an article, a file description, a news item). It turns keys and clicks
// into posted messages to its parent carrying its id (next or previous item, back to the list,
// context menu, capture), searches its text through the find dialog, and, while its drop switch is
// on, shows a dropped text file. The owner fills it, makes it read-only and places it.
#pragma once

#include "platform/core/messages.h"

#include <QTextEdit>
#include <memory>
#include <string>

class CKeywordFindDlg;

constexpr UINT WM_HSCROLL = 0x0114;
constexpr WORD SB_LINERIGHT = 1;

class CTextViewWnd : public QTextEdit, public MessageWindow {
public:
    static constexpr UINT_PTR kRightClickTimer = 1;
    // A dropped file larger than this is refused as too big to show.
    static constexpr qint64 kMaxDropBytes = 16 * 1024 * 1024;

    CTextViewWnd();
    ~CTextViewWnd() override;

    // A child of parent with the id; the owner moves it into place. FALSE without a parent.
    BOOL Create(QWidget* parent, UINT id, DWORD style);
    UINT GetDlgCtrlID() const { return m_nId; }

    // Whether a dropped file is shown; off unless the owner sets it.
    BOOL m_bDropFiles = FALSE;

    virtual void OnFindCommand(WPARAM kind, LPARAM detail);
    CKeywordFindDlg* FindDialog() const { return m_pFindDlg.get(); }

    // A line step down (vertical) or right: FALSE when it is swallowed because the position has
    // not moved since the previous one.
    BOOL OnLineStep(Qt::Orientation orientation);
    // Shows the first file as the whole text (bytes up to the first zero, as CP949).
    void OnDropFiles(const QStringList& paths);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PostToOwner(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnRightButtonDown();
    void FindNext();

    std::unique_ptr<CKeywordFindDlg> m_pFindDlg;
    UINT m_nId = 0;
    BOOL m_bRightPending = FALSE;
    int m_nDoubleClickTime = 400;
    int m_nLastVertical = -1;
    int m_nLastHorizontal = -1;
    std::string m_strLastSearch;
    int m_nRangeStart = -1;
    int m_nRangeEnd = -1;
};
