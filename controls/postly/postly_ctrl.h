// postly_ctrl.h: CPostlyCtrl, the mail control. The service-window library creates it, gives it its
// menu node and a mode: 5 the service's mailbox, 6 the internet mailbox (7 and 8, the composer,
// show their tabs and wait for the open letter). A mailbox shows a tab strip of new, read and
// replied letters, the picture banner and the notice list above the letter list and the list tool
// bar at the bottom. Host data arrives through RecvMsg as WM_HOSTEVENT and goes to the mailbox
// protocol; requests, profile values and the host lock go out as events. User-interface thread only.
#pragma once

#include "controls/postly/adbannerwnd.h"
#include "controls/postly/composer_records.h"
#include "controls/postly/letter_text.h"
#include "controls/postly/mailbox_protocol.h"
#include "listwnd/profile_events.h"
#include "platform/com/control.h"
#include "veskutil/log_font.h"
#include "veskutil/menuitem.h"

#include <QCursor>
#include <QFont>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class PrintDocument;
}

class CAttachmentListCtrl;
class CFieldComboBox;
class CFieldEdit;
class QLabel;
class CHtmlEditCtl;
class CMailTextViewWnd;
class CMailListCtrl;
class QPushButton;
class QTextEdit;
class CMailTabCtrl;
class CSortListCtrl;
class CSvcToolBarCtrl;
class QMenu;

class CPostlyCtrl : public platform::Control,
                    public CProfileEvents,
                    public CBannerOwner,
                    private postly::CMailHostLink,
                    private postly::CMailboxView {
public:
    static constexpr UINT kListId = 110;
    static constexpr UINT kNoticeId = 111;
    static constexpr UINT kToolBarId = 150;
    static constexpr int kListButtons = 10;

    CPostlyCtrl();
    ~CPostlyCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DPostly.
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void CmdLineMsg(LPARAM code);
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    BOOL IsPrintable();
    void Print();
    BOOL IsUnDoable();
    void UnDo();
    BOOL IsCutable();
    void Cut();
    BOOL IsCopyable();
    void Copy();
    BOOL IsPasteable();
    void Paste();
    BOOL IsSelAllable();
    void SelAll();
    BOOL IsFromFileable();
    void FromFile();
    void Panic();
    void Terminate();

    // CProfileEvents: the host's profile events.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    void WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    // CBannerOwner.
    bool BannerLockHeld() override { return m_protocol.HostLockHeld(); }
    const std::string& BannerTarget() const override { return m_strBannerTarget; }
    void BannerGo(const std::string& target) override;

    // The windows, for tests and the layout.
    CMailTabCtrl* TabStrip() const { return m_pTab.get(); }
    CMailListCtrl* LetterList() const { return m_pList.get(); }
    CSortListCtrl* NoticeList() const { return m_pNotice.get(); }
    CSvcToolBarCtrl* ListToolBar() const { return m_pToolBar.get(); }
    CAdBannerWnd* Banner() const { return m_pBanner.get(); }
    const QRect& BannerRect() const { return m_rcBanner; }
    const postly::CMailboxProtocol& Protocol() const { return m_protocol; }
    QSize ButtonSize() const { return {m_nButtonWidth, m_nButtonHeight}; }

    // The reading view's windows, for tests and the layout.
    CSvcToolBarCtrl* ReadingToolBar() const { return m_pReadBar.get(); }
    QTextEdit* HeaderPane() const { return m_pHeaderPane.get(); }
    CMailTextViewWnd* TextViewer() const { return m_pViewer.get(); }
    CHtmlEditCtl* HtmlEditor() const { return m_pHtml.get(); }
    QPushButton* AttachmentButton() const { return m_pAttachButton.get(); }
    CAttachmentListCtrl* AttachmentList() const { return m_pAttachList.get(); }
    // The shown letter with '>' before every line, put on the clipboard and returned.
    std::string CopyQuoted();
    bool InListView() const { return m_bListMode != 0; }
    const std::string& HeaderText() const { return m_letter.Header(); }
    bool Capturing() const { return m_bCapturing != 0; }

    // The composer's windows, for tests and the layout.
    bool Composing() const { return m_bComposing != 0; }
    CSvcToolBarCtrl* ComposerToolBar() const { return m_pComposeBar.get(); }
    CFieldComboBox* ReceiversBox() const { return m_pReceivers.get(); }
    CFieldEdit* SubjectField() const { return m_pSubject.get(); }
    CMailTextViewWnd* TextBody() const { return m_pBody.get(); }
    QPushButton* AddressButton() const { return m_pAddressButton.get(); }
    const postly::SendOptions& Options() const { return m_options; }

    // The letter numbers of the selected rows joined into ranges, or the current row's number.
    std::string GetSelectedKeys(bool multiple);
    // The writer's ID of the current row; FALSE when no column names it.
    BOOL GetItemUserId(std::string& id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Creation and windows.
    void OnCreate();
    void OnDestroy();
    BOOL CreateListWindows(int mode);
    QPixmap Bitmap(int id) const;
    void ShowListView(bool on);
    void ShowListWindows(bool on);
    void RecalcLayout();
    void LayoutListView();
    void OnTabChange(int index);
    void UpdateToolbars();

    // Commands.
    void OnCommand(UINT id, LPARAM lParam);
    void OnRightClick();
    void ShowCaptureMenu();
    void TrackMenu(int menu, int index);
    void InitMenuState(QMenu& menu);
    void OnToolbarSize();
    void OnFind();
    void OnClose();
    void OnListClick();
    BOOL CheckSelection(bool multiple, const char* caption);
    void MarkSelectedLetters();
    void MarkAllLetters();
    void MarkCurrentLetter();
    void ToggleMarksOfSelected(bool selectAllFirst);
    void FindByKeyword(const char* caption, const char* label, int mode, bool upper);
    void FindByDate();
    void RequestFirstPage();
    void CopyList(bool selectedOnly);
    void OnMemberCommand(UINT id);

    // The banner.
    void HandleBannerNotice();
    void ShowStoredBanner();
    void RequestNoticeRows();
    void DropBanner();

    // Files.
    std::filesystem::path Folder(const char* key, const char* fallback);
    void DeleteCacheFiles(bool withHtml);
    std::filesystem::path TempDir();
    std::filesystem::path DownDir();
    std::string PageName() const;

    // Reading letters.
    void ReadLetter(bool notice);
    void ShowLetterStep(int step);
    void ShowNextLetter();
    void ShowPreviousLetter();
    void BackToList();
    // Asks whether the letter of row needs a password (all selected letters for -1).
    void RequestPassword(int row);
    void CreateReadingView();
    void ClearReadingView();
    void DestroyReadingView(bool withToolbar);
    void AdjustReadingToolbar();
    void ShowReadingWindows(bool on);
    void LayoutReadingView();
    void LayoutViewer();
    void AppendLetterText(std::string_view data);
    void AddViewerLines(const std::vector<std::string>& lines);
    void ShowLetterText(const std::string& text);
    BOOL ShowLetterFile(const std::filesystem::path& path);
    std::string GetViewerText(bool blanks, char prefix) const;
    void SaveLetterCache();
    BOOL LoadLetterCache(const std::string& key);
    void SetHeaderPane();
    void ShowHtmlFile(const std::filesystem::path& file);
    void SendLetterRequest();
    std::string CellOfCurrentRow(int column, std::size_t bytes) const;
    std::string CurrentKey() const;
    void MarkCurrentRow(int kind);
    void MarkLettersRead(const std::vector<int>& numbers);
    int FindRowByNumber(int number, int column) const;
    void PlayMailSound(const char* name, BOOL async);
    void DispPane(const std::string& text);
    void OnHyperlink(const std::string& link);
    void OnEditorFilesDropped(const std::vector<std::string>& paths);
    void CloseLetterFile();

    // The composer.
    void OpenComposer() override;
    int CloseComposer();
    void DestroyComposerWindows(bool withToolbar);
    void CreateComposerWindows();
    void LayoutComposerView();
    void OnComposerData(WPARAM letter, LPARAM lParam);
    void OnComposerReply(const postly::ComposerAnswer& answer);
    void OnFieldFocus(int field, LPARAM how);
    void OnComposerRightClick();
    void ReplyFromList(bool html);
    void BuildAnswerBody();
    void ReadHeadTail();
    void PasteHeadTail();
    void OnHeadTailSettings();
    void OnSpecialCharacters();
    void OnEnglishName();
    void LoadLetter();
    void LoadTextFile(const std::filesystem::path& file);
    void SaveLetter();
    bool WriteBodyFile(const std::filesystem::path& file);
    std::string BodyText() const;
    void SetBodyText(const std::string& text);
    BOOL CheckLetter(int check);
    bool CheckRecordTexts(bool record);
    void InsertIntoLastField(const std::string& text);
    bool MakeSendFolder();
    std::filesystem::path InstallRoot();
    void SendLetter();
    void SendInternetLetter();
    void PrepareHtmlBody();
    std::vector<std::string> AttachedPaths() const;
    bool StageUploads();
    std::string InlineName(const std::string& path) const;
    void RemoveSendFiles();
    void LoadReceiverHistory();
    void SaveReceiverHistory();
    void SelectReceiver(const std::string& text);
    std::string HistorySection() const;
    void OnSendOptions();
    void OnAddressBookCommand();
    std::filesystem::path PanicFile();
    void KeepUnsentLetter();
    void RecoverPanicLetter();
    void OnForwardTimer();

    // Forwarding, refusals and printing.
    void ForwardLetter();
    void OnRefusalList();
    void OnPrint();
    bool PrintList(platform::PrintDocument& document, int from, int to);
    bool PrintLetter(platform::PrintDocument& document);

    // Capture.
    void OnCaptureStart();
    void OnCapturePause();
    void CaptureList();
    void CaptureLetter();
    bool CaptureWrite(const std::string& text);
    void EndCapture(const char* message);

    // Attachments and internet letters.
    void UpdateAttachmentButton();
    void CreateAttachmentButton();
    void OnAttachmentButton();
    void RequestAttachList();
    void OnAttachList();
    void RequestMimeInfo(int step);
    void OnAttachmentCommand(UINT command);
    void OpenInViewer(const std::string& path);
    void RewriteInlineFiles();
    void MoveInlineFile(const std::string& name);
    void DecodeInternetLetter(const std::filesystem::path& received);
    std::filesystem::path LetterFolder();
    void OnAttachFile();
    void AttachFile(const std::string& path);
    void OnAttachmentsEmpty();

    // CMailHostLink.
    std::string_view GetSvcData(short option) override;
    void UpdateSvcData(long length) override;
    void PutSvcData(const std::string& text) override;
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) override;
    bool QueryLock() override;
    void TakeLock() override;
    void ReleaseLock() override;
    BYTE LastSubCode() override;

    // CMailboxView.
    int ShowMessage(const std::string& text, UINT type) override;
    void SetColumns(const std::vector<postly::ColumnSpec>& columns,
                    const postly::ColumnRoles& roles) override;
    int ListFontHeight() override { return m_lfList.lfHeight; }
    void AddNoticeRow(const std::string& row) override;
    void FillList(const std::vector<std::pair<std::string, int>>& rows) override;
    void SelectRow(int row) override;
    void OnAdRecord(const std::string& target, const std::string& name, const std::string& stamp) override;
    void OnBannerNotice() override;
    void PostCommand(UINT command) override;
    void EndService() override;
    void OnLetterText(const std::string& text, bool last) override;
    void OnTransferResult(const postly::TransferResult& result) override;
    void OnPasswordAnswer(const postly::PasswordAnswer& answer) override;
    void OnAttachListAnswer(const postly::AttachListAnswer& answer) override;
    void OnMultiAttach(bool allowed) override { m_bMultiAttach = allowed; }
    void OnMimeInfo(const postly::MimeInfoAnswer& answer) override;
    void OnRetAnswer(const postly::RetAnswer& answer) override;
    void OnCopyAnswer(const std::string& letter, const std::string& expected) override;

    postly::CMailboxProtocol m_protocol{*this, *this};
    std::unique_ptr<CMailTabCtrl> m_pTab;
    std::unique_ptr<CAdBannerWnd> m_pBanner;
    std::unique_ptr<CSortListCtrl> m_pNotice;
    std::unique_ptr<CMailListCtrl> m_pList;
    std::unique_ptr<CSvcToolBarCtrl> m_pToolBar;
    CMenuItem* m_pMenuItem = nullptr;
    QCursor m_hand;

    int m_nButtonWidth = 55;
    int m_nButtonHeight = 36;
    int m_nMode = 5;
    BOOL m_bListMode = TRUE;
    BOOL m_bComposing = FALSE;
    LOGFONT m_lfList;
    std::filesystem::path m_mailDir;
    std::filesystem::path m_pictureDir;
    std::filesystem::path m_timeDir;
    int m_nDisplayBits = 8;

    QRect m_rcBanner{5, 28, 320, 64};
    std::string m_strBannerTarget;
    std::string m_strBannerName;
    std::string m_strBannerStamp;
    BOOL m_bBannerTargetWanted = FALSE;
    // A banner notice is being handled; notices that arrive meanwhile wait in the count.
    bool m_bBannerBusy = false;
    int m_nBannerWaiting = 0;
    bool m_bNoticeRowsAsked = false;
    // Its window is destroyed: a command queued before runs no more.
    bool m_bWindowGone = false;

    // The reading view.
    std::unique_ptr<CSvcToolBarCtrl> m_pReadBar;
    std::unique_ptr<QTextEdit> m_pHeaderPane;
    std::unique_ptr<CMailTextViewWnd> m_pViewer;
    std::unique_ptr<CHtmlEditCtl> m_pHtml;
    std::unique_ptr<QPushButton> m_pAttachButton;
    QFont m_viewerFont;
    int m_nViewerFontHeight = 13;
    int m_nHeaderHeight = 61;
    QRect m_rcReading;
    postly::LetterTextAssembler m_letter;
    BOOL m_bLetterIsHtml = FALSE;
    std::FILE* m_pHtmlFile = nullptr;
    std::FILE* m_pLetterFile = nullptr;
    std::filesystem::path m_letterFilePath;
    // The letter shown was read after a password or a COPY answer: it is never cached.
    BOOL m_bSecretLetter = FALSE;
    BOOL m_bPasswordAnswered = FALSE;
    // The password was typed into the dialog, not just waved through.
    BOOL m_bPasswordTyped = FALSE;
    int m_nAttachCommand = -1;
    BOOL m_bMimeInfoKnown = FALSE;
    std::vector<std::string> m_mimeNames;
    std::vector<std::string> m_attachNames;
    std::vector<std::string> m_inlineNames;
    std::vector<std::string> m_inlinePaths;
    std::vector<int> m_inlineOrder;
    BOOL m_bInlinePending = FALSE;
    BOOL m_bReadingNotice = FALSE;
    BOOL m_bMultiAttach = FALSE;
    std::string m_strLetterKey;

    // Capture.
    BOOL m_bCapturing = FALSE;
    BOOL m_bCapturePaused = FALSE;
    std::FILE* m_pCapture = nullptr;
    std::string m_strCapturePath;

    // The composer's attachment list.
    std::unique_ptr<CAttachmentListCtrl> m_pAttachList;

    // The composer.
    std::unique_ptr<CSvcToolBarCtrl> m_pComposeBar;
    std::unique_ptr<QLabel> m_pReceiversLabel;
    std::unique_ptr<QLabel> m_pSubjectLabel;
    std::unique_ptr<CFieldComboBox> m_pReceivers;
    std::unique_ptr<CFieldEdit> m_pSubject;
    std::unique_ptr<QPushButton> m_pAddressButton;
    std::unique_ptr<QPushButton> m_pFileButton;
    std::unique_ptr<CMailTextViewWnd> m_pBody;
    QFont m_composerFont;
    BOOL m_bHtmlLetter = FALSE;
    BOOL m_bAnswering = FALSE;
    // The HTML editor shows an answered HTML letter and goes back to it at closing.
    BOOL m_bEditorIsReading = FALSE;
    std::string m_strRepliedKey;
    std::string m_strRepliedWriter;
    std::string m_strRepliedSubject;
    std::string m_strReceivers;
    std::string m_strSubject;
    std::filesystem::path m_bodyFile;
    std::filesystem::path m_htmlTextCopy;
    // The send under way keeps its temporary files in a private folder of its own, removed when
    // it ends or the composer closes.
    std::filesystem::path m_sendFolder;
    // The service letter's attachments as uploaded: each file, or a copy of it under a name the
    // host can read.
    std::vector<std::string> m_uploadAttachments;
    // The composer made the HTML editor (it goes at closing).
    BOOL m_bComposerEditor = FALSE;
    // The answered letter quoted, taken before the composer covers the reading view.
    std::string m_strAnsweredQuote;
    BOOL m_bHasBody = FALSE;
    BOOL m_bSent = FALSE;
    BOOL m_bForwarding = FALSE;
    BOOL m_bOpenSeenForwarding = FALSE;
    // The forward's upload waits for the host's open letter, at most 30 seconds.
    BOOL m_bForwardWaiting = FALSE;
    DWORD m_dwForwardWaitStart = 0;
    int m_nLastField = 1;
    std::string m_strHeadWord;
    std::string m_strTailWord;
    BOOL m_bAutoHead = TRUE;
    BOOL m_bAutoBody = TRUE;
    postly::SendOptions m_options;
};
