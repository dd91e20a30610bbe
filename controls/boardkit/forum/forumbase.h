// forumbase.h: CForumBase, the common base of the forum controls (discussion rooms) and the
// multi-board control. On the board control it adds a second list above the base's: the upper list
// (id 200) of rooms or boards with its own tool bar (id 250), a horizontal splitter whose height the
// profile keeps, and the forum protocol: every request goes with letter 'U', the upper list has its
// own header, rows, searches and paging, and a right click on it redirects copy, print and the
// operator commands there. It also writes opinions, replies by mail, deletes and runs the
// operator's commands, each with the host's permission or answer ('P' records). Texts are CP949.
// User-interface thread only.
#pragma once

#include "controls/boardkit/bbs/bbsctrl.h"
#include "veskutil/bufferparser.h"

#include <memory>
#include <string>
#include <vector>

class CSortListCtrl;
class QAction;
class CSvcToolBarCtrl;
namespace forum {
struct ForumAnswer;
}

class CForumBase : public CBbsCtrl {
public:
    static constexpr UINT IDC_UPPER_LIST = 200;
    static constexpr UINT IDC_UPPER_TOOLBAR = 250;

    CForumBase();
    ~CForumBase() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void CopyVerb() override;
    void SelAll() override;

    // The list base's operations the forum overrides.
    BOOL OnCommandId(UINT id) override;
    void ShowListWindows(BOOL show) override;
    void ShowTextWindows(BOOL show) override;
    void CreateTextToolbar(const std::vector<std::string>& labels,
                           const std::vector<std::string>& tips) override;
    void StepPicture(int delta) override;
    void FindText() override;
    void BackToList() override;
    void RequestItem(int step) override;
    void CaptureListRows() override;
    void GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void LayoutList() override;
    void LayoutText() override;
    void GetTextToolbarHeight(int& height) override;
    void DeleteSelected(CSortListCtrl* list, BOOL multiple, int upper) override;
    void ClearList() override;
    void Copy() override;
    void CopyAll() override;
    BOOL GetUserId(CSortListCtrl* list, std::string& id) override;
    void SysSequence() override;
    void SysBackup() override;
    void SysDelete() override;
    void SysOperatorMode() override;
    void SysRegister() override;
    void SysUserMode() override;
    void SendRequest(const std::string& text, int kind) override;
    void OnRequestReply() override;
    void RequestHeader() override;
    void RequestList(int position, int kind) override;
    void SetQueryMode(int mode) override;
    BOOL SetupPrintRange(CSortListCtrl* list) override;
    void PrintList(CSortListCtrl* list, platform::PrintDocument& document, bool& error,
                   const QFont& font) override;
    void UpdateToolbars() override;
    void FindByTitle() override;
    void FindById() override;
    void FindByDate() override;
    void FindByReadCount() override;
    void OnListOpen() override;
    void OnViewContextMenu(int sender, int) override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;

    // The forum's own operations.
    virtual BOOL CreateForumListWindows(QWidget* parent, int bitmap, int count, int rowBitmap,
                                        const std::vector<std::string>& labels,
                                        const std::vector<std::string>& tips, BOOL withToolbar);
    virtual void RequestForumHeader(int board);
    virtual void RequestForumList(int position, char c);
    virtual void WriteOpinion(int registerReply);
    virtual void RequestPermission(const std::string& operation, int board, const std::string& keys);
    virtual void ReloadForumList();
    virtual void ClearForumList();
    virtual void MoveInForumList();
    virtual void RequestNextForumPage();
    virtual void PopupSearchMenu(int menu, int position, bool upperTarget);
    virtual void ChangeItemTitle(const std::string& column);
    virtual void ReplyToWriter();
    virtual void MoveItem();
    virtual void RegisterBoard();

    // State the derived controls and the tests read.
    CSortListCtrl* UpperList() const { return m_pUpperList.get(); }
    CSvcToolBarCtrl* UpperToolbar() const { return m_pUpperToolbar.get(); }
    int BoardNumber() const { return m_nBoardNumber; }
    int UpperHeight() const { return m_nUpperHeight; }
    bool UpperTarget() const { return m_bUpperTarget; }
    bool UpperFocus() const { return m_bUpperFocus; }
    bool OperatorMode() const { return m_bOperatorMode; }
    int UpperQueryMode() const { return m_nUpperQueryMode; }
    const QRect& BandRect() const { return m_rcBand; }
    const std::vector<std::string>& PictureNames() const { return m_arrPictureNames; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void OnInitMenuPopup(QMenu& menu) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The list the operations act on: the upper list while the upper focus is set.
    CSortListCtrl* FocusList() const;
    // A request within its bound is sent (kind 5); one that is not is refused with a message.
    bool SendBounded(const std::optional<std::string>& request);
    // A host answer of the forum's table (the record already released).
    void OnForumAnswer(const forum::ForumAnswer& answer);
    // The write-upload flag's end: the upload list sent when the host accepted the write.
    void UploadOrFinish(bool upload, const std::optional<std::string>& text);
    // The head and tail settings into and out of a form, the form run modally while registered.
    int RunForm(CWriteDlgBase& dialog, bool quote);
    // The list's key (of its current row), at most size - 1 bytes.
    std::string KeyOf(CSortListCtrl* list, std::size_t size);
    // The row's text in the column whose heading holds the word.
    std::string ColumnOf(CSortListCtrl* list, const std::string& heading);
    // The upper list's own key column, rows and column records swapped in while it is worked on.
    template <class F> void WithUpper(F&& work);
    void DestroyUpperList();
    // A menu's command (searched through its pop-ups) and its removal.
    static QAction* FindCommand(QMenu& menu, int id);
    static void RemoveCommand(QMenu& menu, int id);

    std::unique_ptr<CSortListCtrl> m_pUpperList;
    std::unique_ptr<CSvcToolBarCtrl> m_pUpperToolbar;
    int m_nUpperHeight = 160;
    int m_nUpperButtonCount = 0;
    int m_nUpperCaptureButton = 0;
    bool m_bUpperActive = false;
    int m_nUpperKeyColumn = 0;
    int m_nUpperCurrentRow = 0;
    int m_nUpperRowsReceived = 0;
    int m_nUpperLastKey = -1;
    int m_nUpperCountColumn = -1;
    int m_nUpperQueryMode = 0;
    bool m_bUpperTarget = false;
    bool m_bUpperFocus = false;
    int m_nReplyRegister = 0;
    std::string m_strUpperQueryWord;
    CBufferParser m_upperWidths;
    CBufferParser m_upperTitles;
    bool m_bWriteUpload = false;
    std::vector<std::string> m_arrPictureNames;

private:
    void EndBandDrag();

    bool m_bBandDragging = false;
    QRect m_rcBand;
    QWidget* m_pBandOverlay = nullptr;
};
