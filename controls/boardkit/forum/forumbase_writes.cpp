// forumbase_writes.cpp: the forum base's writes and operator commands (forumbase.h): permissions,
// writing an opinion, the reply by mail, deleting, backup, move, retitle, registering, operator and
// user mode, and the host's 'P' answers to them.
#include "controls/boardkit/bbs/bbs_records.h"
#include "controls/boardkit/forum/forum_records.h"
#include "controls/boardkit/forum/forum_texts.h"
#include "controls/boardkit/forum/forumbase.h"
#include "controls/boardkit/writedlg/toboarddlg.h"
#include "listwnd/boardregisterdlg.h"
#include "listwnd/forwarddlg.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QDate>
#include <QMetaObject>
#include <cstdio>

using namespace forum_text;

namespace {

// Callers pass this plus one to KeyOf, which keeps one byte of the size back, so a key is cut at
// 15 bytes.
constexpr std::size_t kKeyBytes = 15;

std::vector<std::string> FieldsOf(const CBufferParser& parser) {
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    return fields;
}

} // namespace

// The settings go into the form before it runs and come back out after it closes, whatever the
// result, so a cancelled form still keeps changed head and tail settings. The caller must test the
// result for IDOK before it sends anything.
int CForumBase::RunForm(CWriteDlgBase& dialog, bool quote) {
    HeadTailWords words;
    ExchangeHeadTail(words, TRUE);
    dialog.m_strHeadWord = words.headWord;
    dialog.m_strTailWord = words.tailWord;
    dialog.m_nAutoHead = words.autoHead;
    dialog.m_nAutoBody = words.autoBody;
    if (quote) {
        CopyQuotedText();
        dialog.m_nReplyPaste = 1;
    }
    // Set only while the modal loop runs, because the dialog is a local of the caller and the
    // pointer must not outlive it.
    m_pWriteDlg = &dialog;
    const int result = dialog.DoModal();
    m_pWriteDlg = nullptr;
    update();
    HeadTailWords back{dialog.m_strHeadWord, dialog.m_strTailWord, dialog.m_nAutoHead, dialog.m_nAutoBody};
    ExchangeHeadTail(back, FALSE);
    return result;
}

// Only asks. The answer comes back through OnForumAnswer, which sets m_bPermission and runs the
// operation a second time. The keyword must be one that handler tells apart: DEL, WRITE, or
// anything else, which is taken as the mail reply.
void CForumBase::RequestPermission(const std::string& operation, int board, const std::string& keys) {
    SendBounded(forum::PermissionRequest(operation, board, keys));
}

// Runs twice for one opinion. The first call has no permission, so it stores registerReply and
// asks the host; the second comes from the PermGranted answer with 0 as its argument and takes the
// choice from m_nReplyRegister instead. A key goes with the request only for a registering reply.
void CForumBase::WriteOpinion(int registerReply) {
    CSortListCtrl* list = ReportList();
    if (!m_bPermission) {
        m_nReplyRegister = registerReply;
        RequestPermission("WRITE", m_nBoardNumber,
                          registerReply ? KeyOf(list, kKeyBytes + 1) : std::string());
        return;
    }
    // With the upper focus off, the later success answer refreshes the board's own list instead of
    // the upper one.
    m_bUpperFocus = false;
    // One grant covers one attempt: cancelling the form or failing a check below means asking the
    // host again.
    m_bPermission = false;
    CToBoardDlg dialog(*this, this);
    dialog.m_nMode = 1;
    const std::string title = ColumnOf(list, kTitleHeading);
    // Quoting needs the automatic body setting, the text view rather than the list, and an
    // existing text pane to copy from.
    const bool quote = m_nAutoBody && !m_bListMode && TextPane();
    if (quote) {
        dialog.m_strTitle = kReplyPrefix + title;
    }
    if (m_nReplyRegister) {
        if (!CheckSelection(list, FALSE, kReplyRegisterCaption)) {
            return;
        }
        std::string id;
        if (GetUserId(list, id)) {
            dialog.m_strReceiver = id;
        }
        dialog.m_strTitle = kReplyPrefix + title;
    }
    if (RunForm(dialog, quote) != platform::IDOK) {
        return;
    }
    const std::optional<forum::Write> write =
        forum::OpinionWrite(m_nBoardNumber, dialog.m_strTitle, dialog.m_strReceiver, dialog.m_strBodyPath,
                            dialog.m_strAttachPath, dialog.m_nAttached != 0);
    // No request could be built within the bounds. The body file is removed by its path here
    // because m_strTempFile does not name it yet, so DeleteTempFile would miss it.
    if (!write) {
        ShowMessage(kTooLong, platform::MB_ICONINFORMATION);
        std::remove(dialog.m_strBodyPath.c_str());
        return;
    }
    // From here the body file belongs to the control and stays on disk until the host's final
    // answer, since the upload may still need it.
    m_strTempFile = dialog.m_strBodyPath;
    SendRequest(write->request, kItemRequest);
    m_bWriteUpload = true;
    // The upload list waits here until the host accepts the write; UploadOrFinish then sends it.
    m_strPendingText = write->uploads;
}

// Follows the same ask-then-repeat pattern as WriteOpinion, but checks the selection on both
// passes, so a selection lost while waiting for the host ends the reply before the permission is
// used.
void CForumBase::ReplyToWriter() {
    CSortListCtrl* list = FocusList();
    if (!CheckSelection(list, FALSE, kReplyWriterCaption)) {
        return;
    }
    if (!m_bPermission) {
        RequestPermission("REPLY", m_nBoardNumber, KeyOf(list, kKeyBytes + 1));
        return;
    }
    // The list was fetched above, so clearing the focus does not change which row is being
    // answered.
    m_bUpperFocus = false;
    m_bPermission = false;
    // Read before the form opens, so the request names the row that was current then.
    const std::string key = KeyOf(list, kKeyBytes + 1);
    CToBoardDlg dialog(*this, this);
    dialog.m_strCaption = kReplyDialogCaption;
    dialog.m_nMailMode = 1;
    std::string id;
    if (GetUserId(list, id)) {
        dialog.m_strReceiver = id;
    }
    dialog.m_strTitle = kReplyPrefixBlank + ColumnOf(list, kTitleHeading);
    if (RunForm(dialog, m_nAutoBody && !m_bListMode && TextPane()) != platform::IDOK) {
        return;
    }
    const std::optional<std::string> request =
        forum::Compose({"REPLY", "1", std::to_string(m_nBoardNumber), key, dialog.m_strTitle,
                        dialog.m_strReceiver, bbs::FileNameOf(dialog.m_strBodyPath)});
    // Recorded before sending so that DeleteTempFile can find the body when SendBounded refuses
    // the request.
    m_strTempFile = dialog.m_strBodyPath;
    if (!SendBounded(request)) {
        DeleteTempFile();
        return;
    }
    // While this is set, OnSvcData hands every record to ReplyExchange, whatever its letter.
    m_bMailReplyPending = true;
}

// The first pass sends the selected keys with the permission request, and asks nothing when there
// are none. The second pass, after the grant, confirms with the user and sends the deletion. A
// nonzero upper replaces the given list with the upper one if that exists.
void CForumBase::DeleteSelected(CSortListCtrl* list, BOOL, int upper) {
    if (upper && m_pUpperList) {
        list = m_pUpperList.get();
    }
    // The null test matters: without an upper list, a null list would otherwise compare equal to
    // it and count as upper.
    const bool onUpper = list && list == m_pUpperList.get();
    auto selectedKeys = [&] {
        // A local copy, so the call below cannot move the current-row members.
        int row = onUpper ? m_nUpperCurrentRow : m_nCurrentRow;
        std::string keys;
        GetSelectedKeys(list, row, onUpper ? m_nUpperKeyColumn : m_nKeyColumn, keys, forum::kKeysBound + 1,
                        TRUE);
        return keys;
    };
    if (!m_bPermission) {
        const std::string keys = selectedKeys();
        if (!keys.empty()) {
            // Board number 0 stands for the upper list, whose rows are not items of the current
            // board.
            RequestPermission("DEL", onUpper ? 0 : m_nBoardNumber, keys);
        }
        return;
    }
    m_bPermission = false;
    if (!CheckSelection(list, TRUE, kDeleteCaption)) {
        return;
    }
    if (platform::MessageBox(this, kDeleteAsk, kNotice, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES) {
        return;
    }
    // Collected afresh, because the selection may have changed since the permission was asked for.
    const std::string keys = selectedKeys();
    if (!keys.empty()) {
        SendBounded(forum::DeleteRequest(onUpper, m_nBoardNumber, keys));
    }
}

void CForumBase::SysDelete() {
    DeleteSelected(FocusList(), TRUE, m_bUpperFocus ? 1 : 0);
}

// Needs no permission round. The dialog starts with a file name and the selected keys, and the
// request is built from the dialog's own fields after it closes.
void CForumBase::SysBackup() {
    CSortListCtrl* list = FocusList();
    const bool upper = list == m_pUpperList.get() && list;
    if (!CheckSelection(list, TRUE, kBackupCaption)) {
        return;
    }
    int row = upper ? m_nUpperCurrentRow : m_nCurrentRow;
    std::string keys;
    GetSelectedKeys(list, row, upper ? m_nUpperKeyColumn : m_nKeyColumn, keys, forum::kDeleteBound + 1, TRUE);
    CForwardDlg dialog(this);
    dialog.m_strCaption = kBackupTitle;
    dialog.m_strFirstLabel = kBackupFileLabel;
    const QDate today = QDate::currentDate();
    char name[32];
    // Month and day are padded to two digits, so month 3, day 5 gives 0305. With a four-digit year
    // the name takes 12 characters, well within the buffer.
    std::snprintf(name, sizeof name, "%04d%02d%02d.txt", today.year(), today.month(), today.day());
    dialog.m_strFirst = name;
    dialog.m_strSecondLabel = kBackupKeysLabel;
    dialog.m_strSecond = keys;
    dialog.m_strHint = kBackupHint;
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    // The two forms differ in field order: for the upper list the keys come before the fixed 0,
    // for a board the board number comes before the keys.
    SendBounded(upper ? forum::Compose({"BAT", "0", dialog.m_strSecond, "0", dialog.m_strFirst})
                      : forum::Compose({"BAT", "1", std::to_string(m_nBoardNumber), dialog.m_strSecond,
                                        dialog.m_strFirst}));
}

void CForumBase::MoveItem() {
    CSortListCtrl* list = FocusList();
    const bool upper = list == m_pUpperList.get() && list;
    if (!CheckSelection(list, FALSE, kMoveCheck)) {
        return;
    }
    CForwardDlg dialog(this);
    dialog.m_strCaption = kMoveTitle;
    dialog.m_strFirstLabel = kMoveFromLabel;
    dialog.m_strFirst = KeyOf(list, kKeyBytes + 1);
    dialog.m_strSecondLabel = kMoveToLabel;
    dialog.m_strHint = kMoveHint;
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    // For an item on board 12 the fields are MV, 1, 12, source, target; for an upper row both
    // middle fields are 0.
    SendBounded(forum::Compose({"MV", upper ? "0" : "1", upper ? "0" : std::to_string(m_nBoardNumber),
                                dialog.m_strFirst, dialog.m_strSecond}));
}

// The column argument is the heading whose text fills the dialog as the old title. An empty new
// title is treated like a cancel, so a title cannot be blanked this way.
void CForumBase::ChangeItemTitle(const std::string& column) {
    CSortListCtrl* list = FocusList();
    const bool upper = list == m_pUpperList.get() && list;
    if (!CheckSelection(list, FALSE, kRetitleCheck)) {
        return;
    }
    const std::string key = KeyOf(list, kKeyBytes + 1);
    CSearchDlg dialog(this);
    dialog.m_strLabel = kRetitleLabel;
    dialog.m_strTitle = kRetitleCaption;
    dialog.m_strText = ColumnOf(list, column);
    if (dialog.DoModal() != platform::IDOK || dialog.GetText().empty()) {
        return;
    }
    SendBounded(forum::TitledRequest({"CHG", upper ? "0" : "1", upper ? "0" : std::to_string(m_nBoardNumber),
                                      key, dialog.GetText(), "", "", ""},
                                     dialog.GetText()));
}

// Works on the upper list whenever there is one, whether or not it has the focus, and falls back
// to the board's list otherwise.
void CForumBase::SysRegister() {
    CSortListCtrl* list = m_pUpperList ? m_pUpperList.get() : ReportList();
    if (!CheckSelection(list, FALSE, kRegisterCheck)) {
        return;
    }
    CSearchDlg dialog(this);
    dialog.m_strLabel = kRegisterLabel;
    dialog.m_strTitle = kRegisterCaption;
    dialog.m_strText = KeyOf(list, kKeyBytes + 1);
    if (dialog.DoModal() == platform::IDOK) {
        SendBounded(forum::Compose({"REG", "0", dialog.GetText()}));
    }
}

// Needs no selected row. Its success answer carries SBBS, which reloads the upper list regardless
// of focus.
void CForumBase::RegisterBoard() {
    CBoardRegisterDlg dialog(this);
    if (dialog.DoModal() == platform::IDOK) {
        SendBounded(forum::Compose({"SBBS", "0", dialog.m_strTitle, dialog.m_strKind}));
    }
}

// Changes nothing locally; the mode flips only when the host answers OperatorOn.
void CForumBase::SysOperatorMode() {
    SendRequest("SYSOP|1|", kItemRequest);
}

void CForumBase::SysUserMode() {
    // Both query modes are reset before the request goes out, while m_bOperatorMode waits for the
    // UserOn answer.
    m_nUpperQueryMode = 0;
    m_nQueryMode = 1;
    SendRequest("USER|" + std::to_string(m_nBoardNumber) + "|", kItemRequest);
}

void CForumBase::SysSequence() {
    SendRequest(m_bUpperFocus ? "SEQ|0|" : "SEQ|1|", kItemRequest);
}

// The host's answers.

void CForumBase::OnSvcData(WPARAM letter, LPARAM lParam) {
    // Incoming data normally ends the wait for a reply. Picture loading and a pending upload are
    // exempt; for an upload, UploadOrFinish releases the lock at the end.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    if (m_bMailReplyPending) {
        ReplyExchange(letter, lParam);
        return;
    }
    if (static_cast<char>(letter) != 'P') {
        CBbsCtrl::OnSvcData(letter, lParam);
        return;
    }
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    // The write flag is passed in because the parser reads an answer with regard to whether a
    // write is waiting to upload.
    const forum::ForumAnswer answer = forum::ParseForumAnswer(FieldsOf(parser), m_bWriteUpload);
    if (answer.kind == forum::Answer::BoardAnswer || answer.kind == forum::Answer::Other) {
        // Left in the ring for the board's handling, which reads it again.
        CBbsCtrl::OnSvcData(letter, lParam);
        return;
    }
    // Released before the answer is acted on, as the handlers may show a message or send a new
    // request and this record must not be read again.
    Release(record.size());
    OnForumAnswer(answer);
}

// Called up to twice for a write: first to send the stored list, leaving the lock and the
// temporary file in place, then to show the result and give up both.
void CForumBase::UploadOrFinish(bool upload, const std::optional<std::string>& text) {
    if (upload) {
        SendUpload(m_strPendingText);
        m_bUploadPending = true;
        return;
    }
    if (text) {
        ShowMessage(*text, platform::MB_ICONINFORMATION);
    }
    m_bUploadPending = false;
    ReleaseLock();
    DeleteTempFile();
}

// Cases that return leave the write state alone; Upload and Finished break out to the reset at the
// end.
void CForumBase::OnForumAnswer(const forum::ForumAnswer& answer) {
    using forum::Answer;
    switch (answer.kind) {
    case Answer::PermGranted: {
        // Set before the call is queued, since the repeated operation tests it to take its second
        // pass.
        m_bPermission = true;
        // Run again once this host event is done, not inside it.
        const std::string operation = answer.operation;
        QMetaObject::invokeMethod(
            this,
            [this, operation] {
                if (operation == "DEL") {
                    DeleteSelected(FocusList(), TRUE, m_bUpperFocus ? 1 : 0);
                } else if (operation == "WRITE") {
                    WriteOpinion(0);
                } else {
                    ReplyToWriter();
                }
            },
            Qt::QueuedConnection);
        return;
    }
    case Answer::PermRefused:
        if (answer.text) {
            ShowMessage(*answer.text, platform::MB_ICONINFORMATION);
        }
        return;
    case Answer::Upload:
        UploadOrFinish(true, std::nullopt);
        break;
    case Answer::Finished:
        UploadOrFinish(false, answer.text);
        // A retitled board item only needs the list fetched again; its cached text is kept, unlike
        // after the other board operations below.
        if (answer.success && (m_bUpperFocus || answer.keyword == "CHG")) {
            if (m_bUpperFocus) {
                ReloadForumList();
            } else {
                RequestFirstPage();
            }
        } else if (answer.success) {
            // Done before the refresh, while the current row still points at the item concerned.
            DeleteCachedTexts(ReportList(), m_nCurrentRow, m_nKeyColumn);
            const int remembered = m_nCurrentRow;
            RequestFirstPage();
            if (!m_bListMode) {
                // In the text view the position steps back one row: 5 becomes 4, and 0 stays 0.
                m_nCurrentRow = std::max(remembered - 1, 0);
            }
        }
        break;
    case Answer::ModeRefused:
        if (answer.text) {
            ShowMessage(*answer.text, platform::MB_ICONINFORMATION);
        }
        return;
    case Answer::OperatorOn:
    case Answer::UserOn: {
        const bool operatorMode = answer.kind == Answer::OperatorOn;
        m_bOperatorMode = operatorMode;
        if (ReportList()) {
            // Operator mode works on the upper list, so the board's list and tool bar are disabled
            // until user mode returns.
            ReportList()->setEnabled(!operatorMode);
        }
        if (ListToolbar()) {
            ListToolbar()->setEnabled(!operatorMode);
        }
        RequestForumHeader(operatorMode ? 1 : 0);
        ClearForumList();
        m_bUpperTarget = true;
        return;
    }
    case Answer::Listed:
        // The temporary file goes on success and failure alike, because no upload follows this
        // answer.
        DeleteTempFile();
        if (answer.text) {
            ShowMessage(*answer.text, platform::MB_ICONINFORMATION);
        }
        if (answer.success) {
            if (answer.keyword == "SBBS" || m_bUpperFocus) {
                ReloadForumList();
            } else {
                RequestFirstPage();
            }
        }
        return;
    case Answer::NoPictures:
        m_nPictureCount = 0;
        m_arrPictureNames.clear();
        ClearPicture();
        Relayout();
        return;
    case Answer::Pictures:
        ClearPicture();
        m_nPictureCount = answer.pictureCount;
        // The index starts equal to the count, so three pictures give 3.
        m_nPictureIndex = answer.pictureCount;
        m_bHasPictures = answer.pictureCount > 0;
        m_arrPictureNames = answer.pictures;
        return;
    default:
        return;
    }
    // "WRITE", "DEL" and "CHG" end the write either way.
    m_bWriteUpload = false;
    // After an Upload answer the text has already been passed to SendUpload, so clearing it here
    // loses nothing.
    m_strPendingText.clear();
}
