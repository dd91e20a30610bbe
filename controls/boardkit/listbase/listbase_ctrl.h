// listbase_ctrl.h: CListBaseCtrl, the base of every list-service control of the BOARDKIT module.
// One window holds two screens: list mode (an optional board selector, the report list of the
// host's rows, the list tool bar) and text mode (the header pane, the item's text, an optional
// picture with a splitter, the text tool bar). The base speaks the list protocol with the host
// through the main client's events (requests, the modal lock, header, rows, paging, searches),
// reads items with a disk cache of texts and read marks, starts downloads, plays the voice prompts
// and offers the menus, tool bars and find commands. Derived controls add their buttons, requests
// and records by overriding the virtual operations, which stand in the order every list control
// shares. Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/listbase/item_text.h"
#include "controls/boardkit/listbase/jpeg_view_wnd.h"
#include "listwnd/profile_events.h"
#include "platform/com/control.h"
#include "veskutil/bufferparser.h"
#include "veskutil/log_font.h"

#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QTextCharFormat>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CHeaderComboBox;

class CMenuItem;
class CPrintRangeDlg;
class CSortListCtrl;
class CSvcToolBarCtrl;
class CTextViewWnd;
class QAction;
class QMenu;
class QPushButton;
class QCheckBox;
class QTextEdit;
class QWidget;
namespace platform {
class PrintDocument;
}

// The windows' control ids and the private messages from them.
constexpr UINT IDC_BOARD_SELECTOR = 100;
constexpr UINT IDC_REPORT_LIST = 110;
constexpr UINT IDC_LIST_TOOLBAR = 150;
constexpr UINT IDC_TEXT_TOOLBAR = 1;
constexpr UINT IDC_TEXT_PANE = 50;
constexpr UINT IDC_HEADER_PANE = 51;
constexpr UINT IDC_PICTURE_BUTTON = 52;
constexpr UINT IDC_AUTO_PICTURE = 53;
constexpr UINT PANIC_SAVE = 1120;

// The list protocol's request kinds.
enum ListRequestKind : int {
    kBoardListHeader = 0,
    kBoardListRows = 1,
    kBoardHeader = 2,
    kListPage = 4,
    kItemRequest = 5,
};

// The head and tail words of a write dialog and its two switches.
struct HeadTailWords {
    std::string headWord;
    std::string tailWord;
    int autoHead = 1;
    int autoBody = 1;
};

class CListBaseCtrl : public platform::Control, public CProfileEvents {
public:
    CListBaseCtrl();
    ~CListBaseCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Automation members (dispatch ids 1 to 18).
    LONG RecvMsg(LONG msg, LONG wParam, LONG lParam, short send);
    virtual void CmdLineMsg(LONG code);
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    BOOL IsPrintable();
    void PrintVerb();
    BOOL IsUnDoable() { return FALSE; }
    void UnDo() {}
    BOOL IsCutable() { return FALSE; }
    void Cut() {}
    BOOL IsCopyable();
    virtual void CopyVerb();
    BOOL IsPasteable() { return FALSE; }
    void Paste() {}
    BOOL IsSelAllable();
    virtual void SelAll();
    BOOL IsFromFileable() { return FALSE; }
    void FromFile() {}
    void Panic();

    // CProfileEvents: the main client's profile through the control's events.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    void WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    // Virtual operations, in the order every list control shares.
    virtual BOOL CreateListWindows(int type, QWidget* parent, int bitmap, int count, int rowBitmap,
                                   const std::vector<std::string>& labels,
                                   const std::vector<std::string>& tips, int, int, BOOL withToolbar);
    virtual void SetListMode(BOOL list);
    virtual void ShowListWindows(BOOL show);
    virtual void ShowTextWindows(BOOL show);
    virtual int GetSelectedKeys(CSortListCtrl* list, int& row, int keyColumn, std::string& keys,
                                std::size_t size, BOOL multiple);
    virtual BOOL CheckSelection(CSortListCtrl* list, BOOL multiple, const std::string& caption);
    virtual void GetCurrentKey(CSortListCtrl* list, int& row, int keyColumn, std::string& key,
                               std::size_t size);
    virtual void MarkRead(BOOL allSelected);
    virtual void CreateTextView();
    virtual void CreateTextToolbar(const std::vector<std::string>& labels,
                                   const std::vector<std::string>& tips);
    virtual void ResetTextView(int pictureCount);
    virtual void StepPicture(int delta);
    virtual void NextPicture() { StepPicture(-1); }
    virtual void PreviousPicture() { StepPicture(+1); }
    virtual BOOL CanStep(int delta);
    virtual void Vote(BOOL agree);
    virtual void DeleteShownItem();
    virtual void Download();
    virtual void ReplyByMail() {}
    virtual void ShowContextMenu() { PopupMenu(227, 1); }
    virtual void ShowCaptureMenu() { PopupMenu(227, 0); }
    virtual void GoBack();
    virtual void GoForward();
    virtual void AddFavorite();
    virtual void MemoToWriter();
    virtual void TalkToWriter();
    virtual void ShowWriterProfile();
    virtual void DownloadFromMenu() {}
    virtual void OnCaptureStart();
    virtual void PauseCapture();
    virtual void ToggleToolbarSize();
    virtual void FindText();
    virtual void SavePicture();
    virtual void Close();
    virtual void OrderItem() {}
    virtual void MoveItemFromText() {}
    virtual void Print() { OnPrint(); }
    virtual void BackToList();
    virtual void DestroyTextView(BOOL withToolbar);
    virtual void CopyQuotedText();
    virtual void GetShownText(std::string& out, BOOL blankForLineEnd, char prefix);
    virtual void RequestItem(int step);
    virtual void CaptureShownText();
    virtual void CaptureListRows();
    virtual void PopupMenu(int menu, int subMenu);
    virtual void GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub);
    virtual void GetExtraMenu(int& menuOut, int& subOut, int menu, int sub);
    virtual void AppendText(const char* data, int length, int);
    virtual std::string ExpandLineEnds(const std::string& text);
    virtual void ShowText(const std::string& text);
    virtual void Relayout();
    virtual void LayoutList();
    virtual void LayoutText();
    virtual void GetTextToolbarHeight(int& height);
    virtual void PlaceTextPane();
    virtual void RedrawList();
    virtual void RedrawText();
    // Paints the picture (or, without one, the file loaded for the purpose) whole into the target
    // with the composition mode; a file that does not load paints nothing.
    virtual void PaintPicture(QPainter& painter, const std::string& file, const QImage* picture,
                              const QRect& target, QPainter::CompositionMode mode);
    virtual void DestroyPictureButtons();
    virtual void CreatePictureButtons();
    virtual void ExchangeHeadTail(HeadTailWords& dialog, BOOL toDialog);
    virtual void DeleteSelected(CSortListCtrl* list, BOOL multiple, int);
    virtual void OnReplyRecord(CBufferParser& parser);
    virtual void ClearList();
    virtual void OnUploadPermission(CBufferParser& parser, BOOL reload);
    virtual void CopyListRows(CSortListCtrl* list, BOOL all);
    virtual void CopyShownText(BOOL all);
    virtual void Copy();
    virtual void CopyAll();
    virtual void DeleteFiles(const std::string& folder, const std::string& pattern);
    virtual void DeleteCachedTexts(CSortListCtrl* list, int row, int keyColumn);
    virtual void RenamePictureFile();
    virtual void SaveItemCache();
    virtual BOOL LoadItemCache(const std::string& key);
    virtual BOOL LoadPicture(const std::string& path);
    virtual BOOL GetUserId(CSortListCtrl* list, std::string& id);
    virtual void GetColumnText(CSortListCtrl* list, int row, std::string& text, const std::string& heading);
    virtual void PlayMedia(const std::string& name);
    virtual void DeleteTempFile();
    virtual void LoadReadMarks();
    virtual void SaveReadMarks();
    virtual void AddReadMark(const std::string& key);
    virtual void ApplyReadMarks();
    virtual void GetAreaName(std::string& name);
    virtual void SysSequence();
    virtual void SysBackup();
    virtual void SysTransfer();
    virtual void SysDelete();
    virtual void SysRenameBoard();
    virtual void SysRetitleItem();
    virtual void SysOperatorMode();
    virtual void SysRegister();
    virtual void SysUserMode();
    virtual void OnPictureButton() { StepPicture(-1); }
    virtual void OnAutoPictureCheck();
    virtual void AfterTextShown();
    virtual void FocusView();
    virtual BOOL ShowTextFile(const std::string& path);
    virtual void SendRequest(const std::string& text, int kind);
    virtual void SendUpload(const std::string& text);
    virtual void GoToPage(const std::string& page);
    virtual void SendJump(const std::string& text);
    virtual void OnRequestReply();
    virtual void RequestHeader();
    virtual void ReadHeaderRecords(int& a, int& b, std::string& widths, std::string& titles);
    virtual void ReadBoardListHeader();
    virtual void ReceiveBoardList();
    virtual void SetupColumns(CSortListCtrl* list);
    virtual void ReceiveRows(CSortListCtrl* list, int row);
    virtual void AppendRawRows(CSortListCtrl* list);
    virtual void RequestListHeader(int mode, int kind);
    virtual void RequestList(int position, int kind);
    virtual void ViewSelected(BOOL createTextView);
    virtual void SetQueryMode(int mode) { m_nQueryMode = mode; }
    virtual void RequestFirstPage();
    virtual void MoveToItem(CSortListCtrl* list, int& keyColumn, int& count);
    virtual void RequestNextPage(CSortListCtrl* list, int keyColumn, int, int);
    // The tool bars' "go to item" and "next page" on the report list.
    void MoveToItemInList();
    void RequestNextListPage() { RequestNextPage(ReportList(), m_nKeyColumn, m_nRowsReceived, m_nQueryMode); }
    virtual BOOL SetupPrintRange(CSortListCtrl* list);
    virtual void OnPrint();
    virtual void PrintList(CSortListCtrl* list, platform::PrintDocument& document, bool& error,
                           const QFont& font);
    virtual void PrintText(platform::PrintDocument& document, bool& error, const QFont& font);
    virtual void CloseService();
    virtual void UpdateToolbars();
    virtual void AdjustTextToolbar() {}
    virtual void AdjustListToolbar() {}
    virtual void FindByTitle();
    virtual void FindByKeyword();
    virtual void FindByFileName();
    virtual void FindById();
    virtual void FindByDate();
    virtual void FindByReadCount();
    virtual void FindByReceiver();
    virtual void FindBySubject();
    virtual void QueryMode9() { RunFixedQuery(9); }
    virtual void QueryMode10() { RunFixedQuery(10); }
    virtual void QueryMode11() { RunFixedQuery(11); }
    virtual void OnListOpen() { ViewSelected(TRUE); }
    virtual void OnListRightDoubleClick() { Close(); }
    virtual void OnListEnd();
    virtual void OnViewEscape() { Close(); }
    virtual void OnViewContextMenu(int sender, int);
    virtual void OnViewStep(int sender, int delta);
    virtual void OnSvcData(WPARAM letter, LPARAM lParam);
    virtual void FireSendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send);
    virtual void FireGetSvcData(char** data, LONG* length, short option);
    virtual void FireUpdateSvcData(LONG length);
    virtual void FirePutSvcData(const char* data, LONG length);
    virtual void FireServiceStatus(LONG type, LONG mode, LPARAM value);
    virtual void FireServiceExit(CMenuItem* item);
    virtual void FireDispPane(const std::string& text);
    virtual void FireDoGo(const std::string& name);

    // Non-virtual helpers of the protocol.
    void TakeLock();
    void ReleaseLock();
    void ReplyExchange(WPARAM letter, LPARAM lParam);
    void CreateColumns(int fieldCount, CSortListCtrl* list);
    void PlayPrompt(const std::string& key, BOOL async);
    void ReadProfileFont(const std::string& section, LOGFONT& font);
    void RunQuery(const char* label, const char* caption, int mode, BOOL upperCase, int kind);
    void RunFixedQuery(int mode);
    // Letters 'N', 'j' and 'o' (pictures and media): the base consumes what waits.
    virtual void OnPictureLetter(WPARAM letter, LPARAM lParam);
    // The picture data record of letter 'N': 'A' first block written, 'C' more, 'B' complete.
    void ReceivePictureData();
    void OnPictureStarted(const std::string& path);
    void OnPictureComplete();
    // The item and place a picture is filed under in the picture cache.
    struct PictureSlot {
        std::string key;
        int count = 0;
        int index = 0;
    };
    // The current row's key with the current picture count and index.
    PictureSlot CurrentPictureSlot();
    // The image view window is destroyed, and with it the picture buttons.
    void ClearPicture();
    // The stored size of the picture with that index; FALSE when there is none.
    BOOL GetPictureSize(int index, std::pair<int, int>& size) const;
    CJpegViewWnd* PictureWindow() const { return m_pPictureWnd.data(); }
    const std::string& PictureFile() const { return m_strPictureFile; }
    bool IsPictureLoading() const { return m_bPictureLoading; }
    bool IsPictureShown() const { return m_bPictureShown; }
    // Letters 'j' and 'o': the media name is kept and the record handed back.
    void OnMediaLetter(WPARAM letter, LPARAM lParam);
    // The item information record 'Y': the picture count and sizes are kept, the item confirmed and
    // its text view made ready for the text.
    virtual void SetUpPictures(CBufferParser& parser);
    // Opens the item's TXT file for the text that follows the item information.
    void OpenSpoolFile(const std::string& key);
    // The host's answer to an operator command ('P' "SYS").
    void OnSysAnswer(CBufferParser& parser);
    void SendSys(const std::string& command, const std::vector<std::string>& fields);
    std::string SelectedKeyList();
    std::string SelectedBoardTitle() const;
    // The command table of the base; FALSE for an id it does not handle.
    virtual BOOL OnCommandId(UINT id);

    // State a derived control and the tests read.
    CSortListCtrl* ReportList() const { return m_pList.get(); }
    CHeaderComboBox* BoardSelector() const { return m_pBoardSelector.get(); }
    CSvcToolBarCtrl* ListToolbar() const { return m_pListToolbar.get(); }
    CSvcToolBarCtrl* TextToolbar() const { return m_pTextToolbar.get(); }
    CTextViewWnd* TextPane() const { return m_pTextPane.get(); }
    QTextEdit* HeaderPane() const { return m_pHeaderPane.get(); }
    bool IsBusy() const { return m_bBusy; }
    bool IsListMode() const { return m_bListMode; }
    bool IsPagePending() const { return m_bPagePending; }
    int CurrentRow() const { return m_nCurrentRow; }
    int KeyColumn() const { return m_nKeyColumn; }
    int ServiceType() const { return m_nServiceType; }
    int QueryMode() const { return m_nQueryMode; }
    int UserLevel() const { return m_nUserLevel; }
    int ButtonWidth() const { return m_nButtonWidth; }
    const std::string& TemporaryFolder() const { return m_strTempDir; }
    const std::vector<std::uint32_t>& ReadMarks() const { return m_arrReadMarks; }
    bool MailingList() const { return m_bMailingList; }
    // The overlay line of a splitter drag, null when none is being dragged.
    QWidget* SplitterOverlay() const { return m_pSplitterOverlay; }
    const QRect& SplitterRect() const { return m_rcSplitter; }
    const QRect& PictureRect() const { return m_rcPicture; }
    const QRect& TextRect() const { return m_rcText; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    virtual int OnCreate();
    virtual void OnDestroy();
    void OnBoardPicked();
    virtual void OnInitMenuPopup(QMenu& menu);
    // The command id of a menu or any of its sub-menus; null when none has it.
    static QAction* FindCommand(QMenu& menu, int id);
    // The text tool bar's ids 2 to 19.
    void OnTextToolbarCommand(UINT id);
    // Letter 'O' (item text) and letter 'M' (a transfer ended).
    void OnItemText(LPARAM lParam);
    void OnTransferResult();
    // A read from the service-data ring: the bytes (empty when nothing waits).
    std::string ReadRecord(short option);
    void Release(std::size_t length);
    void PutRecord(const std::string& text, char letter);
    void HandBack(WPARAM letter, LPARAM lParam);
    void ShowMessage(const std::string& text, UINT type);
    int Ask(const std::string& text);
    bool FrameLocked();
    char LastSubCode();
    std::string TextToolbarBitmapPath(int bitmap) const;
    QFont ViewerFont() const;
    void InsertPaneLine(const std::string& line);
    // The text pane's lines (CP949, without line ends); a last empty line is left out.
    std::vector<std::string> PaneLines() const;
    // The row's key-column text, whole and within size - 1 bytes; empty for a row not in the list.
    void ReadRowKey(CSortListCtrl* list, int row, int keyColumn, std::string& key, std::size_t size) const;
    // The cells of a row of the list.
    std::vector<std::string> RowCells(CSortListCtrl* list, int row) const;
    // What the base does when an item's first text arrives in list mode: the text view opens and
    // the text fills it without a separate header.
    void OpenIntoText();
    // The item's whole text goes into the text pane, without a separate header.
    void SetHeaderPlaced() { m_text.SetHeaderDone(true); }
    void ShowHeader(const std::string& header);
    // A query word the records can carry: no '|', zero, byte 4, CR or LF.
    bool QueryWordAllowed(const std::string& word);
    void SetSelectedKeyText(std::string& keys, const std::vector<std::string>& cells, std::size_t size);

    // Members, in the order the list controls share.
    std::unique_ptr<CHeaderComboBox> m_pBoardSelector;
    std::unique_ptr<CSortListCtrl> m_pList;
    std::unique_ptr<CSvcToolBarCtrl> m_pListToolbar;
    int m_nButtonWidth = 55;
    int m_nButtonHeight = 36;
    QColor m_clrListText;
    QColor m_clrListBack;
    int m_nServiceType = 0;
    int m_nPendingKind = 0;
    int m_nQueryMode = 1;
    std::string m_strQueryWord;
    int m_nBoardNumber = 0;
    const int m_nPageSize = 30;
    int m_nCurrentRow = 0;
    int m_nKeyColumn = 0;
    bool m_bListMode = true;
    bool m_bPagePending = false;
    int m_nListButtonCount = 0;
    int m_nRowsReceived = 0;
    int m_nLastKey = -1;
    CPrintRangeDlg* m_pPrintRangeDlg = nullptr;
    std::unique_ptr<CSvcToolBarCtrl> m_pTextToolbar;
    std::unique_ptr<QTextEdit> m_pHeaderPane;
    std::unique_ptr<CTextViewWnd> m_pTextPane;
    QPointer<CJpegViewWnd> m_pPictureWnd;
    LOGFONT m_lfViewer;
    QColor m_clrText2;
    QColor m_clrBack2;
    QRect m_rcPicture;
    QRect m_rcText;
    int m_nSelectorHeight = 0;
    int m_nViewerFontHeight = 13;
    int m_nHeaderHeight = 61;
    bool m_bHasPictures = false;
    bool m_bPictureLoading = false;
    bool m_bPictureShown = false;
    int m_nPictureCount = 0;
    int m_nPictureIndex = 0;
    // Kept from the request, so that a picture arriving after the member has moved on still goes to
    // its own item.
    std::optional<PictureSlot> m_pictureAsked;
    std::optional<PictureSlot> m_pictureArriving;
    bool m_bCaptureOn = false;
    bool m_bCapturePaused = false;
    std::FILE* m_pCaptureFile = nullptr;
    int m_nCaptureButton = 0;
    std::string m_strCaptureFile;
    std::string m_strMediaName;
    std::string m_strPictureFile;
    std::vector<std::optional<std::pair<int, int>>> m_arrPictureSizes;
    bool m_bSplitterDragging = false;
    QRect m_rcSplitter;
    QRect m_rgnSplitter;
    // Where the member let the splitter go for the shown item; the layout starts from it, not from
    // the rectangle it laid out last, so that a relayout never moves the splitter.
    std::optional<int> m_splitterPlaced;
    int m_nForum[5] = {};
    bool m_bOpenViewerAfterTransfer = false;
    bool m_bOpenedIntoText = false;
    bool m_bPermission = false;
    bool m_bMailingList = false;
    int m_nUserLevel = 2;
    bool m_bOperatorMode = false;
    int m_nWaitingForum = 0;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    bool m_bBusy = false;
    int m_nCountColumn = -1;
    bool m_bNoBoardChosen = false;
    int m_nPictureDepth = 0;
    CBufferParser m_columnWidths;
    CBufferParser m_columnTitles;
    bool m_bColumnsPending = false;
    bool m_bShownDeletable = true;
    std::string m_strHeadWord;
    std::string m_strTailWord;
    int m_nAutoHead = 0;
    int m_nAutoBody = 0;
    std::string m_strPendingText;
    bool m_bAgreeList = false;
    // The write dialog while it is open; it saves its text on PANIC_SAVE.
    MessageWindow* m_pWriteDlg = nullptr;
    bool m_bUploadPending = false;
    std::string m_strBoardListWidths;
    std::string m_strTempDir;
    std::vector<std::uint32_t> m_arrReadMarks;
    std::string m_strPageName;
    bool m_bClosing = false;
    std::string m_strTransferSound = "File Download Wave File";
    int m_nForumExtra = 0;
    bool m_bOpened = false;
    QFont m_controlFont;
    std::unique_ptr<QPushButton> m_pPictureButton;
    std::unique_ptr<QCheckBox> m_pAutoPictureButton;
    bool m_bAutoPictures = false;
    bool m_bSkipCacheOnce = false;
    std::FILE* m_pSpoolFile = nullptr;
    bool m_bMailReplyPending = false;
    std::string m_strTempFile;
    CMenuItem* m_pMenuItem = nullptr;

private:
    void EndSplitterDrag(int x);
    void PlaceSplitterOverlay(int x);

    listbase::ItemTextAssembler m_text;
    QWidget* m_pSplitterOverlay = nullptr;
    // The text pane's formats: a line's leading blank and the rest of it.
    QTextCharFormat m_fmtSpacer;
    QTextCharFormat m_fmtLine;
    // The header text shown in the header pane.
    std::string m_strHeader;
    // The shown item's text is whole (arrived to its last piece, or read from the cache), so
    // leaving it may cache it.
    bool m_bTextComplete = false;
};
