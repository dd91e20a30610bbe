// postly_composer.cpp: the mail control's composer: its windows and layout, the receiver history,
// head and tail words, reply quoting, the focus ring, special characters, loading and saving a
// letter, the checks, the service and internet sends with their host conversation, closing, and
// the panic save with its recovery.
#include "controls/postly/attachment_files.h"
#include "controls/postly/attachment_list_ctrl.h"
#include "controls/postly/composer_dialogs.h"
#include "controls/postly/composer_texts.h"
#include "controls/postly/field_windows.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/mail_menus.h"
#include "controls/postly/mail_tab_ctrl.h"
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "controls/postly/postly_texts.h"
#include "libs/veskmime/encode_mime.h"
#include "listwnd/headtaildlg.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/resourcehandle.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextCursor>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

using namespace PostlyEvents;

namespace {

// Carries a letter from the opening of its input windows to the host's verdict on it. OpenComposer
// swaps the list or reading windows for the composer's, and m_bHtmlLetter then decides whether the
// text lives in m_pHtml or in m_pBody. SendLetter stages its files in m_sendFolder and sends only
// a header; the upload follows when OnComposerData hands an accepting answer to OnComposerReply.
// SendInternetLetter encodes one MIME file and uploads it at once. The send result removes the
// staged files and closes the composer, and a refused letter is kept on disk for the next
// OpenComposer to load.
constexpr UINT kComposeBarId = 200;
constexpr UINT kReceiversId = 210;
constexpr UINT kSubjectId = 220;
constexpr UINT kBodyId = 230;
constexpr UINT kAddressButtonId = 103;
constexpr UINT kFileButtonId = 250;
constexpr int kComposeButtons = 9;
constexpr UINT_PTR kForwardTimer = 7;
// Checked on a 500 ms timer, so a forward is given up at the first tick that finds 30 seconds
// gone.
constexpr DWORD kForwardWaitMs = 30000;

// The HTML editor's tool bar: its command numbers, -1 a separator.
constexpr std::int32_t kEditorToolbar[30] = {
    40003, 40222, 40007, 40006, -1, 40105, 40164, -1, 40042, 40043, 40044, 40047, -1,    40049, 40050,
    40051, -1,    40054, 40055, -1, 40052, 40053, -1, 40129, 40020, 40032, -1,    40034, -1,    40035};

constexpr char kHeadSection[] = "MailHead";
constexpr char kDefaultDomain[] = "veskaro.example";
constexpr char kPanicSection[] = "Ending Status";
constexpr char kPanicKey[] = "Panic Occurred";
// KeepUnsentLetter stores this under the panic key once the letter is on disk. RecoverPanicLetter
// compares for equality, so with another value there is nothing to recover.
constexpr char kPanicMark[] = "CPostlyCtrl";
// "돋움", "돋움체"
constexpr char kDotum[] = "\xB5\xB8\xBF\xF2";
constexpr char kDotumChe[] = "\xB5\xB8\xBF\xF2\xC3\xBC";
// "호스트의 응답이 없어 편지 전달을 취소합니다."
constexpr char kForwardTimedOut[] =
    "\xC8\xA3\xBD\xBA\xC6\xAE\xC0\xC7 \xC0\xC0\xB4\xE4\xC0\xCC \xBE\xF8\xBE\xEE "
    "\xC6\xED\xC1\xF6 \xC0\xFC\xB4\xDE\xC0\xBB \xC3\xEB\xBC\xD2\xC7\xD5\xB4\xCF\xB4\xD9.";

// Packs a pointer into an event argument. SendInternetLetter passes the address of a local string
// this way, so the pointer is good only while that string is in scope.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// Texts go into Qt's text windows with "\n" line ends.
QString WidgetText(const std::string& cp949) {
    QString text = platform::FromCp949(cp949);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// True for a regular file only: a folder gives false, and so does a failed lookup, because the
// error_code form does not throw.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

// Windows.

void CPostlyCtrl::OpenComposer() {
    // Both conditions are worked out before the windows change, since they depend on what is on
    // show now and on the HTML control that may be replaced below.
    const bool readingShown = !m_bListMode;
    const bool answerHtmlLetter = m_bAnswering && readingShown && m_bLetterIsHtml && m_pHtml;
    // CloseComposer only hides the old tool bar, so it is destroyed here before a new one is made.
    DestroyComposerWindows(true);
    ReadHeadTail();
    ShowListWindows(false);
    ShowReadingWindows(false);

    m_pComposeBar = std::make_unique<CSvcToolBarCtrl>();
    m_pComposeBar->Create(this, kComposeBarId, 0);
    const std::vector<std::string> captions(std::begin(postly::kComposerCaptions),
                                            std::end(postly::kComposerCaptions));
    m_pComposeBar->AddButtons(kComposeButtons, Bitmap(237), &captions, {});
    m_pComposeBar->SetTips(
        std::vector<std::string>(std::begin(postly::kComposerTips), std::end(postly::kComposerTips)));
    // Modes 6 and 8 send internet mail and hide button 203. The others hide 204, the command
    // SendInternetLetter posts when the English name is missing or not valid. Actions are found by
    // object name, which is the command number as text.
    const UINT hidden = m_nMode == 6 || m_nMode == 8 ? 203 : 204;
    if (QAction* action = m_pComposeBar->findChild<QAction*>(QString::number(hidden))) {
        action->setVisible(false);
    }
    m_pComposeBar->show();

    m_composerFont = QFont(platform::FromCp949(postly::kGulimChe));
    m_composerFont.setPixelSize(13);
    m_composerFont.setFixedPitch(true);
    m_bComposerEditor = FALSE;
    // Three cases follow: a plain letter gets its own text window, an HTML answer to the HTML
    // letter on show borrows the reading control, and any other HTML letter gets a new editor.
    if (!m_bHtmlLetter) {
        if (!m_bAnswering || !readingShown) {
            if (!readingShown) {
                m_pHtml.reset();
            }
        }
        m_pBody = std::make_unique<CMailTextViewWnd>();
        m_pBody->Create(this, kBodyId, 0);
        m_pBody->setReadOnly(false);
        m_pBody->setLineWrapMode(QTextEdit::NoWrap);
        m_pBody->setAcceptRichText(false);
        m_pBody->setFont(m_composerFont);
        m_pBody->document()->setModified(false);
        m_pBody->onFilesDropped = [this](const std::vector<std::string>& paths) {
            OnEditorFilesDropped(paths);
        };
        m_pBody->show();
    } else if (answerHtmlLetter) {
        // The letter must be cached before SetValue empties the borrowed control, because
        // CloseComposer brings it back with LoadLetterCache. m_bEditorIsReading is what tells it
        // to do so.
        SaveLetterCache();
        m_bEditorIsReading = TRUE;
        m_pHtml->SetEditingMode(1);
        m_pHtml->ShowToolbar(0, 1);
        m_pHtml->SetToolbarContents(0, kEditorToolbar, 30);
        m_pHtml->SetSwapEnter(1);
        m_pHtml->SetValue("");
        // CheckLetter takes a dirty editor as a letter with a body, so the emptied control has to
        // start clean.
        m_pHtml->SetIsDirty(0);
        m_pHtml->show();
    } else {
        m_pHtml = std::make_unique<CHtmlEditCtl>(this);
        // Marks the editor as the composer's own, so CloseComposer destroys it and does not hand
        // it back to reading.
        m_bComposerEditor = TRUE;
        m_pHtml->SetEditingMode(1);
        m_pHtml->ShowToolbar(0, 1);
        m_pHtml->SetToolbarContents(0, kEditorToolbar, 30);
        m_pHtml->SetDefaultFont(kDotum, 10, kDotumChe, 12);
        m_pHtml->SetSwapEnter(1);
        m_pHtml->onOpenSelected = [this] {
            m_pHtml->DoMenuAction(CHtmlEditCtl::kAfterOpen);
            // Opened content was not typed, so it is marked dirty here; otherwise CheckLetter
            // would find no body.
            m_pHtml->SetIsDirty(1);
        };
        m_pHtml->onFileDropped = [this](const std::vector<std::string>& paths) {
            OnEditorFilesDropped(paths);
        };
        m_pHtml->show();
    }
    CreateComposerWindows();
    m_bComposing = TRUE;
    // Needs the receivers field made by CreateComposerWindows; without it the call returns at once
    // and the history stays empty.
    LoadReceiverHistory();
    RecalcLayout();

    if (m_bAnswering) {
        m_pSubject->setText(platform::FromCp949(postly::kReplyPrefix + m_strRepliedSubject));
        BuildAnswerBody();
        m_protocol.SendRequest("R|" + m_strRepliedKey + "|", postly::kKindOther);
        // Comes after LoadReceiverHistory, which clears the field's text; in the other order the
        // writer's name would be lost.
        SelectReceiver(m_strRepliedWriter);
    } else {
        if (m_bAutoHead) {
            PasteHeadTail();
        }
        m_pReceivers->setFocus();
    }
    // Runs last, so that in a plain letter the recovered text replaces the head words or the quote
    // put in above.
    RecoverPanicLetter();
}

// Builds the labels, the two input fields and the two buttons. m_composerFont must be set before
// the call, since the labels and fields take it here. Each button passes its click on through
// PostCommand under the same number it carries as object name.
void CPostlyCtrl::CreateComposerWindows() {
    m_pReceiversLabel = std::make_unique<QLabel>(platform::FromCp949(postly::kReceiversLabel), this);
    m_pSubjectLabel = std::make_unique<QLabel>(platform::FromCp949(postly::kSubjectLabel), this);
    m_pReceivers = std::make_unique<CFieldComboBox>(this);
    m_pReceivers->setObjectName(QString::number(kReceiversId));
    // Counts characters and is wider than the service allows: SendLetter refuses more than 255
    // bytes, while internet letters have only this limit.
    m_pReceivers->lineEdit()->setMaxLength(500);
    // Enter adds nothing to the list. Entries come from LoadReceiverHistory and SelectReceiver,
    // which keeps half-typed names out of the saved history.
    m_pReceivers->setInsertPolicy(QComboBox::NoInsert);
    m_pSubject = std::make_unique<CFieldEdit>(this);
    m_pSubject->setObjectName(QString::number(kSubjectId));
    // Fields are numbered 1 for the receivers and 2 for the subject; the focus code takes other
    // numbers as the body.
    m_pSubject->SetFieldNumber(2);
    for (QWidget* window : std::initializer_list<QWidget*>{m_pReceiversLabel.get(), m_pSubjectLabel.get(),
                                                           m_pReceivers.get(), m_pSubject.get()}) {
        window->setFont(m_composerFont);
        window->show();
    }
    m_pAddressButton = std::make_unique<CAddressTipButton>(this);
    m_pAddressButton->setObjectName(QString::number(kAddressButtonId));
    m_pAddressButton->setIcon(QIcon(Bitmap(213)));
    QObject::connect(m_pAddressButton.get(), &QPushButton::clicked, this,
                     [this] { PostCommand(kAddressButtonId); });
    m_pFileButton = std::make_unique<CFileTipButton>(this);
    m_pFileButton->setObjectName(QString::number(kFileButtonId));
    m_pFileButton->setIcon(QIcon(Bitmap(211)));
    QObject::connect(m_pFileButton.get(), &QPushButton::clicked, this,
                     [this] { PostCommand(kFileButtonId); });
    m_pAddressButton->show();
    m_pFileButton->show();
}

// Leaves m_pHtml alone, because it may be the reading control on loan; CloseComposer decides its
// fate. Without withToolbar the tool bar is only hidden and lives until the next OpenComposer.
void CPostlyCtrl::DestroyComposerWindows(bool withToolbar) {
    if (withToolbar) {
        m_pComposeBar.reset();
    } else if (m_pComposeBar) {
        m_pComposeBar->hide();
    }
    m_pReceiversLabel.reset();
    m_pSubjectLabel.reset();
    m_pReceivers.reset();
    m_pSubject.reset();
    m_pAddressButton.reset();
    m_pFileButton.reset();
    m_pBody.reset();
    m_pAttachList.reset();
}

// Works from the bottom up: the tool bar takes its own height at the lower edge, the tab ends 3
// pixels above it, and the fields are placed inside the tab's display area.
void CPostlyCtrl::LayoutComposerView() {
    if (!m_pTab) {
        return;
    }
    int toolBarHeight = 0;
    if (m_pComposeBar) {
        for (QAction* action : m_pComposeBar->actions()) {
            if (QWidget* button = m_pComposeBar->widgetForAction(action)) {
                button->setFixedSize(m_nButtonWidth, m_nButtonHeight);
            }
        }
        m_pComposeBar->setToolButtonStyle(m_nButtonHeight < 30 ? Qt::ToolButtonIconOnly
                                                               : Qt::ToolButtonTextUnderIcon);
        toolBarHeight = m_pComposeBar->sizeHint().height();
        m_pComposeBar->setGeometry(0, height() - toolBarHeight, width(), toolBarHeight);
        m_pComposeBar->raise();
    }
    m_pTab->setGeometry(0, 0, width(), std::max(0, height() - toolBarHeight - 3));
    const QRect area = m_pTab->DisplayRect();
    const int left = area.left();
    const int top = area.top();
    // QRect::right() is the last pixel inside, so one is added to get the edge: an area starting
    // at 0 and 600 wide has right() 599 and gives 600.
    const int right = area.right() + 1;
    const int bottom = area.bottom() + 1;
    // Skips windows that do not exist, such as the attachment list before a file is added, and
    // cuts negative sizes to 0 when the control is very small.
    const auto place = [](QWidget* window, int x, int y, int w, int h) {
        if (window) {
            window->setGeometry(x, y, std::max(0, w), std::max(0, h));
            window->raise();
        }
    };
    place(m_pReceiversLabel.get(), left + 3, top + 6, 80, 20);
    // With left 0 and right 600 the field starts at 86 and is 485 wide, ending at 571, just short
    // of the address button at 573. The subject row uses the same sum.
    place(m_pReceivers.get(), left + 86, top + 3, right - left - 115, 20);
    place(m_pAddressButton.get(), right - 27, top + 3, 24, 20);
    place(m_pSubjectLabel.get(), left + 3, top + 32, 80, 20);
    place(m_pSubject.get(), left + 86, top + 29, right - left - 115, 20);
    place(m_pFileButton.get(), right - 26, top + 29, 23, 20);
    // The attachment list is 66 high with a 3 pixel margin. With bottom at 400 it starts at 331
    // and the body ends there; without a list the body runs on to 397.
    const int bodyBottom = m_pAttachList ? bottom - 69 : bottom - 3;
    place(m_pAttachList.get(), left + 3, bottom - 69, right - left - 6, 66);
    QWidget* body = m_bHtmlLetter ? static_cast<QWidget*>(m_pHtml.get()) : m_pBody.get();
    place(body, left + 3, top + 52, right - left - 6, bodyBottom - top - 52);
}

// Host data while composing or forwarding.

void CPostlyCtrl::OnComposerData(WPARAM letter, LPARAM lParam) {
    const LPARAM sub = lParam & 0xFFFF;
    switch (letter) {
    case '6': {
        if (m_bForwarding) {
            // Two events must meet before a forward's upload: this letter from the host and the
            // ReplyStep answer. If ReplyStep came first, m_bForwardWaiting is set and the upload
            // starts here; if not, the flag stays set for ReplyStep to find.
            m_bOpenSeenForwarding = TRUE;
            if (m_bForwardWaiting) {
                m_bForwardWaiting = FALSE;
                KillTimer(kForwardTimer);
                m_bOpenSeenForwarding = FALSE;
                m_protocol.SendUpload("1|" + m_bodyFile.string());
            }
        }
        if (m_protocol.TakeFirstOpen()) {
            if (m_pReceivers) {
                m_pReceivers->setFocus();
            }
            const std::string_view data = GetSvcData(0);
            if (!data.empty()) {
                UpdateSvcData(static_cast<long>(data.size()));
                SendMsg(2, postly::kMsgHostEvent, '6', sub, 0);
            }
        }
        break;
    }
    case 'K': {
        if (LastSubCode() != 'G') {
            break;
        }
        const std::string_view data = GetSvcData(0);
        if (data.empty()) {
            break;
        }
        // The record is copied up to its first NUL before UpdateSvcData releases the bytes, since
        // the view must not be read after that. The 'M' and 'P' cases keep the same order.
        const std::string record(data.substr(0, data.find('\0')));
        const postly::ComposerAnswer answer = postly::ReadComposerAnswer(postly::SplitFields(record));
        if (answer.kind == postly::ComposerReply::None) {
            // Not the composer's: the client offers it elsewhere, unconsumed.
            SendMsg(2, postly::kMsgHostEvent, 'K', lParam, 1);
            break;
        }
        // Released before the answer is acted on, because OnComposerReply may put up a message box
        // and would hold the record until it is closed.
        UpdateSvcData(static_cast<long>(data.size()));
        OnComposerReply(answer);
        break;
    }
    case 'M': {
        const std::string_view data = GetSvcData(0);
        if (data.empty()) {
            break;
        }
        const std::string record(data.substr(0, data.find('\0')));
        UpdateSvcData(static_cast<long>(data.size()));
        const std::vector<std::string> fields = postly::SplitFields(record);
        // An "F" record frees the host lock and a "T" record takes it. After "T" the lock is held
        // until a later "F", the send result or CloseComposer frees it.
        if (!fields.empty() && fields[0] == "F") {
            m_protocol.ReleaseHostLock();
        } else if (!fields.empty() && fields[0] == "T") {
            // The file went up; the send's result is still to come.
            m_protocol.TakeHostLock();
        }
        break;
    }
    case 'P': {
        const std::string_view data = GetSvcData(0);
        if (data.empty()) {
            break;
        }
        const std::string record(data.substr(0, data.find('\0')));
        // Every 'P' record is released: one left in the ring would stall every later delivery.
        UpdateSvcData(static_cast<long>(data.size()));
        const std::vector<std::string> fields = postly::SplitFields(record);
        // The answer to the MULTIATTACH request that ReplyStep sends in modes 5 and 7. A second
        // field without YES clears the flag, a record with no second field changes nothing, and
        // CloseComposer resets it.
        if (!fields.empty() && platform::ContainsText(platform::AsciiUpper(fields[0]), "MULTIATTACH") &&
            fields.size() > 1) {
            m_bMultiAttach = platform::ContainsText(fields[1], "YES");
            if (m_pAttachList && m_bMultiAttach) {
                m_pAttachList->SetMaxFiles(-1);
            }
        }
        break;
    }
    default:
        SendMsg(2, postly::kMsgHostEvent, letter, lParam, 1);
        break;
    }
}

// Takes the conversation one step further for each host answer. Windows are tested before use
// because a forward gets its answers here too, with no composer open. An answer with an empty
// message shows no box.
void CPostlyCtrl::OnComposerReply(const postly::ComposerAnswer& answer) {
    const auto show = [this](const std::string& text) {
        if (!text.empty()) {
            ShowMessage(text, platform::MB_ICONINFORMATION);
        }
    };
    using postly::ComposerReply;
    switch (answer.kind) {
    case ComposerReply::Rid:
        if (answer.ok) {
            if (m_pSubject) {
                m_pSubject->setFocus();
            }
        } else {
            show(answer.message);
            if (m_pReceivers) {
                m_pReceivers->setFocus();
            }
        }
        break;
    case ComposerReply::MailHeader:
        if (answer.ok) {
            std::vector<std::string> paths;
            // The order is body, text copy of an HTML letter, inline pictures, attachments. The
            // first three groups are read from m_sendFolder, so the folder made by SendLetter must
            // still be there when this answer arrives.
            if (m_bHasBody) {
                paths.push_back(m_bodyFile.string());
            }
            if (!m_htmlTextCopy.empty()) {
                paths.push_back(m_htmlTextCopy.string());
            }
            for (const std::string& name : m_inlineNames) {
                paths.push_back((m_sendFolder / ("R0W4" + name)).string());
            }
            paths.insert(paths.end(), m_uploadAttachments.begin(), m_uploadAttachments.end());
            m_protocol.SendUpload(postly::BuildUploadList(paths));
        } else {
            show(answer.message);
            // The composer stays open after a refused header. The member can correct the letter
            // and send again, and MakeSendFolder then stages everything afresh.
            RemoveSendFiles();
        }
        break;
    case ComposerReply::MailData:
        break;
    case ComposerReply::SendResult:
        // The upload is over whatever the result, so the staged files and the host lock go in both
        // cases.
        RemoveSendFiles();
        m_protocol.ReleaseHostLock();
        if (answer.ok) {
            m_bSent = TRUE;
            PlayMailSound("UP.WAV", TRUE);
            if ((m_nMode == 5 || m_nMode == 6) && m_bAnswering) {
                MarkCurrentRow(2);
            }
        } else {
            PlayMailSound("ERROR.WAV", TRUE);
            if (m_bComposing) {
                // The member's text survives the refusal: the next composer brings it back.
                KeepUnsentLetter();
            }
        }
        show(answer.message);
        // CloseComposer destroys the text windows, so a refused letter has to be saved before this
        // point. It also reads m_bSent, set above, to choose between END and CANCEL.
        if (m_bComposing) {
            CloseComposer();
        }
        // A forward's END goes out here, after a refusal as well as a success. For a composed
        // letter CloseComposer does the talking.
        if (m_bForwarding) {
            m_bForwarding = FALSE;
            m_protocol.SendRequest("END|", postly::kKindOther);
        }
        break;
    case ComposerReply::ReplyStart:
        if (answer.ok) {
            m_protocol.SendRequest("FWM|" + m_strRepliedKey + "|", postly::kKindOther);
        } else {
            show(answer.message);
            m_bSent = FALSE;
            PostCommand(209);
        }
        break;
    case ComposerReply::ReplyStep:
        if (!answer.ok) {
            show(answer.message);
            PostCommand(209);
            break;
        }
        if (m_bForwarding) {
            // If the host's '6' has already come, its flag is used up and the upload starts now.
            // Otherwise the wait begins, to be ended by the '6' case or by OnForwardTimer.
            if (m_bOpenSeenForwarding) {
                m_bOpenSeenForwarding = FALSE;
                m_protocol.SendUpload("1|" + m_bodyFile.string());
            } else {
                // The upload waits for the host's open letter, not in a nested message pump.
                m_bForwardWaiting = TRUE;
                m_dwForwardWaitStart = GetTickCount();
                SetTimer(kForwardTimer, 500);
            }
        } else if (m_pSubject) {
            m_pSubject->setFocus();
        }
        if (m_nMode == 5 || m_nMode == 7) {
            m_protocol.SendRequest("MULTIATTACH|", postly::kKindOther);
        }
        break;
    case ComposerReply::None:
        break;
    }
}

void CPostlyCtrl::OnForwardTimer() {
    if (!m_bForwardWaiting) {
        KillTimer(kForwardTimer);
        return;
    }
    // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFF00 and a
    // present count of 0x100 give 0x200, that is 512 ms.
    if (GetTickCount() - m_dwForwardWaitStart < kForwardWaitMs) {
        return;
    }
    KillTimer(kForwardTimer);
    // The flags are cleared before the message box goes up, so a '6' that arrives while it is open
    // cannot start an upload of the files removed here.
    m_bForwardWaiting = FALSE;
    m_bForwarding = FALSE;
    m_bOpenSeenForwarding = FALSE;
    RemoveSendFiles();
    ShowMessage(kForwardTimedOut, platform::MB_ICONINFORMATION);
    m_protocol.SendRequest("CANCEL|", postly::kKindOther);
}

// Closing.

int CPostlyCtrl::CloseComposer() {
    m_bComposing = FALSE;
    m_bMultiAttach = FALSE;
    if (m_bSent) {
        // Only a letter that was sent adds to the history. This has to run before
        // DestroyComposerWindows, because it reads the entries from m_pReceivers.
        SaveReceiverHistory();
        m_protocol.SendRequest("END|", postly::kKindOther);
    } else {
        m_protocol.SendRequest("CANCEL|", postly::kKindOther);
    }
    m_bSent = FALSE;
    m_protocol.ReleaseHostLock();
    if (m_pComposeBar) {
        m_pComposeBar->hide();
    }
    RemoveSendFiles();
    // Undoes what OpenComposer did to the borrowed reading control: editing off, tool bar hidden,
    // Enter swap off, and the cached letter loaded again under its key. An editor of the
    // composer's own is destroyed instead.
    if (m_bEditorIsReading && m_pHtml) {
        m_bEditorIsReading = FALSE;
        m_pHtml->SetEditingMode(0);
        m_pHtml->ShowToolbar(0, 0);
        m_pHtml->SetSwapEnter(0);
        LoadLetterCache(m_strLetterKey);
    } else if (m_bComposerEditor) {
        m_pHtml.reset();
    }
    m_bComposerEditor = FALSE;
    DestroyComposerWindows(false);
    // m_bListMode was not touched while composing, so it still names the view the member came
    // from.
    ShowListWindows(m_bListMode != 0);
    ShowReadingWindows(m_bListMode == 0);
    RecalcLayout();
    if (!m_bAnswering) {
        m_protocol.CloseMailbox();
    }
    return 0;
}

// Fields.

void CPostlyCtrl::OnFieldFocus(int field, LPARAM how) {
    if (!m_bComposing) {
        return;
    }
    // With -1 the call only records which field was used last; InsertIntoLastField and
    // focusInEvent rely on that record.
    if (how == -1) {
        m_nLastField = field;
        return;
    }
    // Steps round the ring: from 1 to the subject, from 2 to the body, and from any other number
    // back to the receivers.
    QWidget* body = m_bHtmlLetter ? static_cast<QWidget*>(m_pHtml.get()) : m_pBody.get();
    QWidget* next = field == 1 ? static_cast<QWidget*>(m_pSubject.get())
                               : (field == 2 ? body : static_cast<QWidget*>(m_pReceivers.get()));
    if (next) {
        next->setFocus();
    }
}

void CPostlyCtrl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // In mode 7, focus given to the control itself is passed on to the field used last, so typing
    // goes on where it stopped.
    if (m_nMode == 7 && m_bComposing) {
        QWidget* body = m_bHtmlLetter ? static_cast<QWidget*>(m_pHtml.get()) : m_pBody.get();
        QWidget* last = m_nLastField == 1 ? static_cast<QWidget*>(m_pReceivers.get())
                                          : (m_nLastField == 2 ? m_pSubject.get() : body);
        if (last) {
            last->setFocus();
        }
    }
}

void CPostlyCtrl::OnComposerRightClick() {
    TrackMenu(postly::kMenuMail, 3);
}

// Serves plain letters only. For an HTML letter m_pBody does not exist and the result is an empty
// string.
std::string CPostlyCtrl::BodyText() const {
    return m_pBody ? platform::ToCp949(m_pBody->toPlainText()) : std::string();
}

void CPostlyCtrl::SetBodyText(const std::string& text) {
    if (m_pBody) {
        m_pBody->setPlainText(WidgetText(text));
    }
}

// Inserts at the caret of the field recorded in m_nLastField. When that field is the body, or its
// window does not exist, the text goes into the letter itself.
void CPostlyCtrl::InsertIntoLastField(const std::string& text) {
    const QString typed = platform::FromCp949(text);
    if (m_nLastField == 1 && m_pReceivers) {
        m_pReceivers->lineEdit()->insert(typed);
    } else if (m_nLastField == 2 && m_pSubject) {
        m_pSubject->insert(typed);
    } else if (m_bHtmlLetter && m_pHtml) {
        m_pHtml->insertPlainText(typed);
    } else if (m_pBody) {
        m_pBody->insertPlainText(typed);
    }
}

// Replies, head and tail words.

void CPostlyCtrl::ReplyFromList(bool html) {
    if (!CheckSelection(false, postly::kReplySelectCaption)) {
        return;
    }
    m_bHtmlLetter = html;
    GetSelectedKeys(false);
    // Key, writer and subject are stored now because OpenComposer reads them to fill its fields.
    // The key is taken from column 1 and the subject from the last column, whatever the number of
    // columns.
    m_strRepliedKey = CellOfCurrentRow(1, 64);
    if (!GetItemUserId(m_strRepliedWriter)) {
        m_strRepliedWriter.clear();
    }
    m_strRepliedSubject = m_pList ? CellOfCurrentRow(m_pList->GetColumnCount() - 1, 512) : std::string();
    // The letter to quote is taken before the composer takes the reading windows' place.
    m_strAnsweredQuote = m_bListMode ? std::string() : CopyQuoted();
    m_bAnswering = TRUE;
    OpenComposer();
}

// In a plain letter with both options on, head "Hi", quote "> a" and tail "Bye" give "Hi ", "> a
// ", three lines of one blank and then "Bye". An HTML letter has only one line break before the
// tail. With both options off nothing is added.
void CPostlyCtrl::BuildAnswerBody() {
    std::string text;
    if (m_bAutoHead) {
        text += m_strHeadWord + " \r\n";
    }
    if (m_bAutoBody) {
        text += m_strAnsweredQuote;
    }
    if (m_bAutoHead) {
        text += (m_bHtmlLetter ? " \r\n" : " \r\n \r\n \r\n \r\n") + m_strTailWord;
    }
    if (m_bHtmlLetter && m_pHtml) {
        m_pHtml->insertPlainText(WidgetText(text));
    } else if (m_pBody) {
        m_pBody->insertPlainText(WidgetText(text));
    }
}

// Both options are on when the profile has no entry, so a first-time user gets head words and
// quoting. The values are read afresh for each composer, which picks up changes made since the
// last one.
void CPostlyCtrl::ReadHeadTail() {
    m_strHeadWord = GetProfileString(kHeadSection, "HeadWord", "");
    m_strTailWord = GetProfileString(kHeadSection, "TailWord", "");
    m_bAutoHead = GetProfileInt(kHeadSection, "AutoHeadAppend", 1) != 0;
    m_bAutoBody = GetProfileInt(kHeadSection, "AutoBodyAppend", 1) != 0;
}

// In a plain letter the head goes before any text already there and the tail after it. In an HTML
// letter both go in together at the caret.
void CPostlyCtrl::PasteHeadTail() {
    ReadHeadTail();
    if (m_bHtmlLetter) {
        if (m_pHtml) {
            m_pHtml->insertPlainText(WidgetText(m_strHeadWord + "\r\n\r\n\r\n\r\n" + m_strTailWord));
        }
        return;
    }
    if (!m_pBody) {
        return;
    }
    QTextCursor cursor(m_pBody->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(platform::FromCp949(m_strHeadWord + " \n"));
    // Remembers the place after the head line, since the next insertion moves the cursor to the
    // end. With head "Hi" it is 4, counting the blank and the line break, so the member starts
    // writing on the second line.
    const int caret = cursor.position();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(platform::FromCp949(" \n" + m_strTailWord));
    cursor.setPosition(caret);
    m_pBody->setTextCursor(cursor);
    m_pBody->setFocus();
}

void CPostlyCtrl::OnHeadTailSettings() {
    // The dialog starts from the stored words and options. Cancelling leaves the profile as it
    // was, and OK changes later letters but not the text already in the open one.
    ReadHeadTail();
    CHeadTailDlg dialog(this);
    dialog.m_strHead = m_strHeadWord;
    dialog.m_strTail = m_strTailWord;
    dialog.m_bAutoHeadTail = m_bAutoHead;
    dialog.m_bAutoBody = m_bAutoBody;
    if (dialog.DoModal() == platform::IDOK) {
        m_strHeadWord = dialog.m_strHead;
        m_strTailWord = dialog.m_strTail;
        m_bAutoHead = dialog.m_bAutoHeadTail;
        m_bAutoBody = dialog.m_bAutoBody;
        WriteProfileString(kHeadSection, "HeadWord", m_strHeadWord);
        WriteProfileString(kHeadSection, "TailWord", m_strTailWord);
        WriteProfileInt(kHeadSection, "AutoHeadAppend", m_bAutoHead ? 1 : 0);
        WriteProfileInt(kHeadSection, "AutoBodyAppend", m_bAutoBody ? 1 : 0);
    }
}

void CPostlyCtrl::OnSpecialCharacters() {
    if (!m_bComposing) {
        return;
    }
    // The characters come back to the control as WM_IME_CHAR and go into the last field.
    DoSpecialCodeInputFunc(AfxGetResourceHandle(), GetSafeHwnd());
    // OnFieldFocus moves one field on, so it is given the field before the wanted one: last field
    // 1 passes 3 and lands on the receivers, 2 passes 1 for the subject, and 3 passes 2 for the
    // body.
    OnFieldFocus(m_nLastField == 1 ? 3 : m_nLastField - 1, 0);
}

void CPostlyCtrl::OnEnglishName() {
    CMailSearchDlg dialog(this);
    dialog.m_strLabel = postly::kEnglishNameLabel;
    dialog.m_strTitle = postly::kEnglishNameCaption;
    dialog.m_strText = GetProfileString(kHeadSection, "English Name", "");
    if (dialog.DoModal() != platform::IDOK) {
        return;
    }
    // A name that fails the check is not stored and the earlier one stays. SendInternetLetter
    // applies the same check before using the name.
    if (!postly::IsEnglishNameValid(dialog.GetText())) {
        ShowMessage(postly::kBadEnglishName, platform::MB_ICONINFORMATION);
        return;
    }
    WriteProfileString(kHeadSection, "English Name", dialog.GetText());
}

// The receiver history.

std::string CPostlyCtrl::HistorySection() const {
    // Internet receivers and service receivers have separate histories, so neither kind is offered
    // in the other's list.
    return m_nMode == 6 || m_nMode == 8 ? "EMail Receiver" : "Mail Receiver";
}

void CPostlyCtrl::LoadReceiverHistory() {
    if (!m_pReceivers) {
        return;
    }
    for (int i = 0; i < 10; ++i) {
        const std::string value = GetProfileString(HistorySection(), "Receiver" + std::to_string(i), "");
        if (!value.empty()) {
            // Empty slots are skipped, and min() then keeps the position within the list: with
            // slot 1 empty, slot 2 goes in at min(2, 1) = 1.
            m_pReceivers->insertItem(std::min(i, m_pReceivers->count()), platform::FromCp949(value));
        }
    }
    // Qt selects the first entry put into an empty combo box. Both lines are needed so that a new
    // letter starts with no receiver filled in.
    m_pReceivers->setCurrentIndex(-1);
    m_pReceivers->setEditText(QString());
}

void CPostlyCtrl::SaveReceiverHistory() {
    if (!m_pReceivers) {
        return;
    }
    std::vector<std::string> items;
    for (int i = 0; i < m_pReceivers->count(); ++i) {
        items.push_back(platform::ToCp949(m_pReceivers->itemText(i)));
    }
    const std::string current = platform::ToCp949(m_pReceivers->currentText());
    const std::vector<std::string> list = postly::HistoryToSave(current, items);
    WriteProfileString(HistorySection(), "Receiver0", current);
    // Slots are numbered as they are written, so empty entries leave no gap: "a", "" and "b"
    // become Receiver0 and Receiver1. The first of them replaces the value written to Receiver0
    // just above.
    int key = 0;
    for (const std::string& entry : list) {
        if (!entry.empty()) {
            WriteProfileString(HistorySection(), "Receiver" + std::to_string(key++), entry);
        }
    }
}

// Selects an entry that matches exactly, case included, and otherwise puts the text at the top of
// the list. Repeated sends to the same receiver therefore add no second entry.
void CPostlyCtrl::SelectReceiver(const std::string& text) {
    if (!m_pReceivers) {
        return;
    }
    const QString wanted = platform::FromCp949(text);
    const int found = m_pReceivers->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        m_pReceivers->setCurrentIndex(found);
    } else {
        m_pReceivers->insertItem(0, wanted);
        m_pReceivers->setCurrentIndex(0);
    }
}

// Loading and saving a letter.

void CPostlyCtrl::LoadLetter() {
    if (!m_bComposing) {
        return;
    }
    if (m_bHtmlLetter) {
        // The editor opens the file through its own command. The dirty flag is what makes
        // CheckLetter count the loaded content as a body.
        if (m_pHtml) {
            m_pHtml->DoMenuAction(CHtmlEditCtl::kAfterOpen);
            m_pHtml->SetIsDirty(1);
        }
        return;
    }
    platform::FileOpenRequest request;
    request.defaultExt = "txt";
    request.fileName = "*.txt";
    request.filter = postly::kLoadFilter;
    request.title = postly::kLoadTitle;
    request.initialDir = Folder("UpDir", "").string();
    const auto path = platform::ChooseFileToOpen(this, request);
    if (!path) {
        return;
    }
    const std::filesystem::path file(*path);
    // The extension is compared in upper case, so .txt and .TXT both load without the question; a
    // file with no extension is asked about.
    if (platform::AsciiUpper(file.extension().string()) != ".TXT" &&
        ShowMessage(postly::kIsTextFile, platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES) {
        m_bHasBody = FALSE;
        return;
    }
    LoadTextFile(file);
}

void CPostlyCtrl::LoadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ShowMessage(postly::kNoMemoryToShow, platform::MB_ICONINFORMATION);
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The text ends at the first NUL byte. With none, find gives npos and substr returns the whole
    // file.
    SetBodyText(text.substr(0, text.find('\0')));
    if (m_pBody) {
        // Setting the text leaves the document unmodified, and SaveLetter would then pass over it,
        // so loaded text is marked as changed.
        m_pBody->document()->setModified(true);
        m_pBody->setEnabled(true);
    }
    m_bHasBody = TRUE;
}

bool CPostlyCtrl::WriteBodyFile(const std::filesystem::path& file) {
    // An existing file is emptied first. Binary mode writes the line ends just as BodyFileText
    // returns them.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string text = postly::BodyFileText(BodyText());
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out.good();
}

void CPostlyCtrl::SaveLetter() {
    if (m_bHtmlLetter) {
        if (m_pHtml && m_pHtml->IsDirty()) {
            m_pHtml->DoMenuAction(CHtmlEditCtl::kSave);
        }
        return;
    }
    if (!m_pBody || !m_pBody->document()->isModified()) {
        return;
    }
    const std::tm local = platform::LocalNow();
    char name[32];
    // The suggested name is month, day, hour and minute: 5 March at 09:07 gives 03050907.txt. One
    // is added because tm_mon counts from 0.
    std::snprintf(name, sizeof name, "%02d%02d%02d%02d.txt", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min);
    platform::FileSaveRequest request;
    request.defaultExt = "txt";
    request.fileName = name;
    request.filter = postly::kSaveFilter;
    request.title = postly::kSaveTitle;
    request.initialDir = DownDir().string();
    if (const auto path = platform::ChooseFileToSave(this, request)) {
        WriteBodyFile(*path);
    }
}

// The checks and the sends.

BOOL CPostlyCtrl::CheckLetter(int check) {
    // Besides checking, this fills m_strReceivers, m_strSubject and m_bHasBody, which both sends
    // use afterwards, so it has to run first. A check of 0 skips all of that and returns TRUE.
    if (check == 0) {
        return TRUE;
    }
    if (!m_pReceivers || !m_pSubject) {
        return FALSE;
    }
    const std::string receivers = platform::ToCp949(m_pReceivers->currentText());
    if (receivers.empty()) {
        ShowMessage(postly::kNoReceiver, platform::MB_ICONINFORMATION);
        m_pReceivers->setFocus();
        return FALSE;
    }
    // Puts typed text into the list as an entry, from where SaveReceiverHistory collects it after
    // the send.
    SelectReceiver(receivers);
    m_strReceivers = receivers;
    m_strSubject = platform::ToCp949(m_pSubject->text());
    // A subject that is empty or only blanks gives npos and is refused.
    if (m_strSubject.find_first_not_of(' ') == std::string::npos) {
        ShowMessage(postly::kNoSubject, platform::MB_ICONINFORMATION);
        m_pSubject->setFocus();
        return FALSE;
    }
    int files = 0;
    if (m_pAttachList) {
        std::string missing;
        const std::vector<std::string> paths = m_pAttachList->Paths();
        // Goes from the last file to the first, because removing entry i would shift the entries
        // after it but not those still to be looked at.
        for (int i = static_cast<int>(paths.size()) - 1; i >= 0; --i) {
            if (FileExists(paths[static_cast<std::size_t>(i)])) {
                ++files;
            } else {
                missing += postly::PathText(paths[static_cast<std::size_t>(i)]) + ",\n";
                m_pAttachList->RemoveFileOf(i);
            }
        }
        // Missing files do not stop the send: they have left the list, the member is told, and
        // only the files found count below.
        if (!missing.empty()) {
            ShowMessage(postly::kMissingFilesHead + missing + postly::kMissingFilesTail,
                        platform::MB_ICONINFORMATION);
        }
    }
    if (m_bHtmlLetter) {
        // An HTML letter counts as having a body only when the editor is dirty, which is why the
        // loading paths set that flag themselves.
        m_bHasBody = m_pHtml && m_pHtml->IsDirty() ? TRUE : FALSE;
    } else if (m_pBody) {
        const std::vector<std::string> lines = postly::TextLines(BodyText());
        // A letter of one line with at most two bytes gets a line end added. A plain letter counts
        // as having a body even when it is empty, so the refusal below is met mainly by an
        // untouched HTML letter without files.
        if (lines.size() <= 1 && lines.front().size() <= 2) {
            m_pBody->moveCursor(QTextCursor::End);
            m_pBody->insertPlainText(QStringLiteral("\n"));
        }
        m_bHasBody = TRUE;
    }
    if (!m_bHasBody && files == 0) {
        ShowMessage(postly::kNoBody, platform::MB_ICONINFORMATION);
        QWidget* body = m_bHtmlLetter ? static_cast<QWidget*>(m_pHtml.get()) : m_pBody.get();
        if (body) {
            body->setFocus();
        }
        return FALSE;
    }
    return TRUE;
}

// Tests the receivers and subject that CheckLetter stored, so it must be called after it. Service
// letters put both into a host record and use IsRecordSafe. Internet letters put them into mail
// headers, where a line break would end the header early, so control characters are refused.
bool CPostlyCtrl::CheckRecordTexts(bool record) {
    const auto safe = [record](const std::string& text) {
        return record ? postly::IsRecordSafe(text) : std::none_of(text.begin(), text.end(), [](char c) {
            // Where char is signed, CP949 bytes are negative, 0xB5 being -75, and would pass for
            // control characters without the cast.
            return static_cast<unsigned char>(c) < 0x20;
        });
    };
    if (safe(m_strReceivers) && safe(m_strSubject)) {
        return true;
    }
    ShowMessage(postly::kBadRecordText, platform::MB_ICONINFORMATION);
    return false;
}

std::vector<std::string> CPostlyCtrl::AttachedPaths() const {
    return m_pAttachList ? m_pAttachList->Paths() : std::vector<std::string>();
}

// The host reads an upload's name from a header of blank-separated fields, in CP949: a file whose
// name on disk is not its upload name goes as a copy under that name, each in a folder of its own.
bool CPostlyCtrl::StageUploads() {
    m_uploadAttachments.clear();
    std::vector<std::string> failed;
    for (const std::string& path : AttachedPaths()) {
        const std::string name = postly::BareName(path);
        const std::string upload = postly::UploadName(postly::PathText(name));
        if (upload == name) {
            m_uploadAttachments.push_back(path);
            continue;
        }
        // The folder is named after the number of uploads so far, so a third file is copied into
        // "2". Two files whose upload names turn out the same cannot overwrite each other.
        const std::filesystem::path folder = m_sendFolder / std::to_string(m_uploadAttachments.size());
        std::error_code error;
        std::filesystem::create_directory(folder, error);
        // If the folder could not be made, the copy into it fails too, so one test of error
        // afterwards covers both steps.
        std::filesystem::copy_file(path, folder / upload, error);
        if (error) {
            failed.push_back(path);
        }
        // Added even after a failed copy, to keep the folder numbers moving. The list is not used
        // in that case, since SendLetter clears it when this method returns false.
        m_uploadAttachments.push_back((folder / upload).string());
    }
    if (!failed.empty()) {
        postly::ReportUnattachable(this, failed);
        return false;
    }
    return true;
}

// An inline picture's name in the letter: CP949, and for the service host also an upload name.
std::string CPostlyCtrl::InlineName(const std::string& path) const {
    const std::string name = postly::PathText(postly::BareName(path));
    return m_nMode == 5 || m_nMode == 7 ? postly::UploadName(name) : name;
}

bool CPostlyCtrl::MakeSendFolder() {
    // Drops what an earlier attempt left, so there is one send folder at a time.
    RemoveSendFiles();
    std::filesystem::path temp = TempDir();
    if (temp.empty()) {
        temp = InstallRoot() / "TEMP";
    }
    std::error_code error;
    std::filesystem::create_directories(temp, error);
    std::string pattern = (temp / "send-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a name not yet in use and creates the folder, so
    // it needs a writable buffer. If the parent folder could not be created, that shows up here as
    // a null result.
    if (!::mkdtemp(pattern.data())) {
        ShowMessage(postly::kNoMemory, platform::MB_ICONINFORMATION);
        return false;
    }
    m_sendFolder = pattern;
    return true;
}

// Can be called repeatedly: the folder path is cleared after the first removal and an empty one is
// skipped. Attachments sent under their own names are outside this folder, so the member's files
// are not touched.
void CPostlyCtrl::RemoveSendFiles() {
    if (!m_sendFolder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_sendFolder, error);
        m_sendFolder.clear();
    }
    m_htmlTextCopy.clear();
    m_uploadAttachments.clear();
}

// Changes the editor's content in place, so it must run before SaveFile writes the body.
// References that may not travel are mapped to an empty name first, which leaves
// RewriteInlineFiles only the permitted ones. Both senders clear the inline lists before the call
// and read them after it.
void CPostlyCtrl::PrepareHtmlBody() {
    if (!m_pHtml) {
        return;
    }
    // Only files the member chose travel: pictures put in while writing, or the client's own.
    const std::vector<std::string>& inserted = m_pHtml->InsertedFiles();
    const std::filesystem::path imageDir = Folder("ImageDir", "");
    std::vector<std::pair<std::string, std::string>> dropped;
    for (const std::string& path : m_pHtml->GetLocalFileList()) {
        const bool chosen = std::find(inserted.begin(), inserted.end(), path) != inserted.end();
        const bool own = postly::FileInsideFolders(path, {m_pictureDir, imageDir}).has_value();
        // A picture is dropped when it is not on disk, or when it was neither inserted by the
        // member nor lies in one of the two picture folders.
        if (!postly::PathOnDisk(path) || (!chosen && !own)) {
            dropped.emplace_back(path, "");
        }
    }
    if (!dropped.empty()) {
        m_pHtml->ReplaceFileList(dropped);
    }
    RewriteInlineFiles();
}

void CPostlyCtrl::SendLetter() {
    // Modes 6 and 8 take a separate path with its own checks; what follows is for the service
    // host.
    if (m_nMode == 6 || m_nMode == 8) {
        SendInternetLetter();
        return;
    }
    if (!CheckLetter(1) || !CheckRecordTexts(true)) {
        return;
    }
    // The limit is in CP949 bytes, not characters. Hangul takes two bytes each, so 127 syllables
    // pass with 254 bytes and 128 are refused with 256.
    if (m_strReceivers.size() > 255) {
        ShowMessage(postly::kTooManyReceivers, platform::MB_ICONINFORMATION);
        m_pReceivers->setFocus();
        return;
    }
    if (!MakeSendFolder()) {
        return;
    }
    // Done before the body is written, so a file that cannot be copied ends the send before
    // anything has gone to the host.
    if (!StageUploads()) {
        RemoveSendFiles();
        return;
    }
    m_inlineNames.clear();
    m_inlinePaths.clear();
    m_inlineOrder.clear();
    if (m_bHasBody) {
        if (!m_bHtmlLetter) {
            m_bodyFile = m_sendFolder / "veskaro.tmp";
            WriteBodyFile(m_bodyFile);
        } else {
            PrepareHtmlBody();
            m_bodyFile = m_sendFolder / "veskaro.htm";
            m_pHtml->SaveFile(m_bodyFile.string(), 0);
            // An HTML letter travels twice, as the page itself and as this text copy. The copy's
            // bare name goes into the header and its full path into the upload list.
            m_htmlTextCopy = m_sendFolder / "R0W4HtmlText.txt";
            m_pHtml->SaveFile(m_htmlTextCopy.string(), 1);
        }
    }
    postly::MailHeader header;
    header.receivers = m_strReceivers;
    header.subject = m_strSubject;
    header.html = m_bHtmlLetter;
    header.hasBody = m_bHasBody;
    header.bodyFile = m_bodyFile;
    header.htmlTextCopy = m_htmlTextCopy.empty() ? std::string() : m_htmlTextCopy.filename().string();
    for (const int index : m_inlineOrder) {
        // m_inlineOrder holds positions in m_inlineNames: names a and b with the order 1, 0 are
        // announced as b, a.
        header.inlineNames.push_back(m_inlineNames[static_cast<std::size_t>(index)]);
    }
    header.attachments = m_uploadAttachments;
    header.options = m_options;
    // Only the header goes out here. The staged files must stay in place until the host has
    // answered it and the upload has finished.
    m_protocol.SendJump(postly::BuildMailHeader(header));
}

void CPostlyCtrl::SendInternetLetter() {
    if (!CheckLetter(1) || !CheckRecordTexts(false)) {
        return;
    }
    // One '@' anywhere in the field is enough to pass; the addresses are not looked at one by one.
    if (m_strReceivers.find('@') == std::string::npos) {
        ShowMessage(postly::kBadInternetReceiver, platform::MB_ICONINFORMATION);
        m_pReceivers->setFocus();
        return;
    }
    const std::string englishName = GetProfileString(kHeadSection, "English Name", "");
    if (englishName.empty() || !postly::IsEnglishNameValid(englishName)) {
        ShowMessage(englishName.empty() ? postly::kNoEnglishName : postly::kBadEnglishName,
                    platform::MB_ICONINFORMATION);
        // Sending stops here and the composer stays open, so the member can set the name and send
        // again.
        PostCommand(204);
        return;
    }
    if (!MakeSendFolder()) {
        return;
    }
    CEncodeMime mime;
    std::string id;
    // The handler of this event fills id through the pointer. If nothing fills it, it stays empty.
    EventGetCurUserID::Fire(*this, Address(&id));
    const std::string domain = GetProfileString(kHeadSection, "MailDomain", kDefaultDomain);
    mime.SetMimeHeaderEx("From", postly::BuildSender(englishName, id, domain).c_str());
    mime.SetMimeHeaderEx("To", m_strReceivers.c_str());
    mime.SetMimeHeaderEx("Subject", m_strSubject.c_str());
    m_inlineNames.clear();
    m_inlinePaths.clear();
    m_inlineOrder.clear();
    if (m_bHtmlLetter && m_bHasBody) {
        PrepareHtmlBody();
        for (const std::string& path : m_inlinePaths) {
            mime.AddAttachFile(postly::PathOnDisk(path).value_or(path).c_str(), MIME_DISP_INLINE);
        }
    }
    std::vector<std::string> unreadable;
    for (const std::string& path : AttachedPaths()) {
        // Each file is opened once as a test. The failures are collected so that they are reported
        // together, and a single one stops the send.
        if (std::ifstream(path, std::ios::binary)) {
            mime.AddAttachFile(path.c_str(), MIME_DISP_ATTACHMENT);
        } else {
            unreadable.push_back(path);
        }
    }
    if (!unreadable.empty()) {
        postly::ReportUnattachable(this, unreadable);
        RemoveSendFiles();
        return;
    }
    const std::filesystem::path textFile = m_sendFolder / "vesktext.txt";
    m_bodyFile = m_sendFolder / "veskmime.mim";
    if (!m_bHasBody) {
        // The encoder reads the letter from a file, so a letter with attachments only gets one
        // holding a single blank.
        std::ofstream(textFile, std::ios::binary) << ' ';
    } else if (m_bHtmlLetter) {
        m_pHtml->SaveFile(textFile.string(), 0);
    } else {
        WriteBodyFile(textFile);
    }
    const int result = mime.EncodeMail(textFile.c_str(), m_bodyFile.c_str(), m_bHtmlLetter ? 1 : 0, nullptr);
    std::error_code error;
    // Removed as soon as the encoder has read it, whatever the result; only the MIME file is
    // uploaded.
    std::filesystem::remove(textFile, error);
    if (result != CEncodeMime::kSuccess) {
        ShowMessage(postly::kNoMemory, platform::MB_ICONINFORMATION);
        RemoveSendFiles();
        return;
    }
    // The headers are inside the MIME file, so the upload needs no header exchange first. The send
    // folder stays until the host reports the result.
    m_protocol.SendUpload("1|" + m_bodyFile.string());
}

// The send options and the address book.

void CPostlyCtrl::OnSendOptions() {
    CMailOptionDlg dialog(this);
    dialog.m_options = m_options;
    if (dialog.DoModal() == platform::IDOK) {
        m_options = dialog.m_options;
        update();
    }
}

void CPostlyCtrl::OnAddressBookCommand() {
    if (!m_pReceivers) {
        return;
    }
    CAddressBookDlg dialog(m_mailDir, this);
    if (dialog.DoModal() == platform::IDOK) {
        // Replaces the whole field, including receivers already typed.
        m_pReceivers->setEditText(platform::FromCp949(dialog.m_strResult));
    }
}

// Panic save and recovery.

std::filesystem::path CPostlyCtrl::InstallRoot() {
    const std::string exeDir = GetProfileString("Path", "ExeDir", "");
    if (!exeDir.empty()) {
        // The root is the parent of the program folder: /opt/app/bin gives /opt/app. A trailing
        // slash would make parent_path return /opt/app/bin instead.
        return std::filesystem::path(exeDir).parent_path();
    }
    const char* env = std::getenv("LUMOWIN_ROOT");
    // With neither the profile entry nor the variable set, the result is an empty path, which
    // PanicFile tests for.
    return env ? std::filesystem::path(env) : std::filesystem::path();
}

std::filesystem::path CPostlyCtrl::PanicFile() {
    std::filesystem::path folder = DownDir();
    if (folder.empty()) {
        // Never the file system's root: the install root's download folder.
        const std::filesystem::path root = InstallRoot();
        if (root.empty()) {
            return {};
        }
        folder = root / "DOWN";
    }
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows later, when the file
    // in it fails to open.
    std::filesystem::create_directories(folder, error);
    return folder / "Panic.txt";
}

// Must run while the text windows still exist. There is one panic file, so a newer refused letter
// replaces the one before.
void CPostlyCtrl::KeepUnsentLetter() {
    const std::filesystem::path file = PanicFile();
    if (file.empty()) {
        return;
    }
    if (m_bHtmlLetter) {
        if (!m_pHtml || !m_pHtml->SaveFile(file.string(), 0)) {
            return;
        }
    } else if (!WriteBodyFile(file)) {
        return;
    }
    // Written last, after the file was saved, so the mark is not set for a letter that failed to
    // reach the disk.
    WriteProfileString(kPanicSection, kPanicKey, kPanicMark);
}

void CPostlyCtrl::RecoverPanicLetter() {
    if (GetProfileString(kPanicSection, kPanicKey, "") != kPanicMark) {
        return;
    }
    // The mark is cleared before loading, so recovery is tried once even if the file turns out to
    // be unreadable.
    WriteProfileString(kPanicSection, kPanicKey, "");
    const std::filesystem::path file = PanicFile();
    if (file.empty()) {
        return;
    }
    if (m_bHtmlLetter) {
        if (m_pHtml) {
            m_pHtml->OpenFile(file.string());
            m_pHtml->SetIsDirty(1);
        }
    } else {
        // Head words or a quote already put in are cleared first, so they are gone even when
        // LoadTextFile cannot open the file.
        SetBodyText("");
        LoadTextFile(file);
    }
}
