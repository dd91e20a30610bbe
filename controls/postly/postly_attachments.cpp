// postly_attachments.cpp: every file that travels with a letter, on the mail control's side: the
// reading view's attachment button, the service letters' attachment list and downloads, the
// internet letters' file information, downloads and decoding, an HTML letter's inline pictures,
// the host's viewer, and the composer's list of attached files.
#include "controls/postly/attachment_files.h"
#include "controls/postly/attachment_list_ctrl.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/mail_dialogs.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/mail_menus.h"
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "controls/postly/postly_texts.h"
#include "controls/postly/reading_texts.h"
#include "libs/panehost/service_contract.h"
#include "libs/veskmime/decode_mime.h"
#include "platform/files/file_names.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <cstdio>
#include <cstring>

using namespace PostlyEvents;
using postly::CMailboxProtocol;

namespace {

// Serves both as the button's object name and as the command its click posts.
constexpr UINT kAttachButtonId = 52;
// Marks a picture's transfer copy, so "a.gif" travels as "R0W4a.gif". It is an array, not a
// pointer, so sizeof less one gives its length of 4.
constexpr char kInlinePrefix[] = "R0W4";

// Moves a file, copying across file systems.
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    // Clears the target first, so both the rename and the copy below meet a free name. The two
    // paths must therefore differ, or the source itself would be deleted.
    std::filesystem::remove(to, error);
    std::filesystem::rename(from, to, error);
    if (!error) {
        return true;
    }
    // A rename cannot cross file systems, so the content is copied and the source removed
    // afterwards. The result is true once the copy stands, even if the source could not be
    // removed.
    error.clear();
    std::filesystem::copy_file(from, to, error);
    if (error) {
        return false;
    }
    std::filesystem::remove(from, error);
    return true;
}

} // namespace

void CPostlyCtrl::OpenInViewer(const std::string& path) {
    // The frame frees the copy with delete[].
    char* copy = new char[path.size() + 1];
    // The extra byte carries the terminating zero, since the message passes only a pointer and no
    // length.
    std::memcpy(copy, path.c_str(), path.size() + 1);
    SendMsg(2, WM_VIEWEROPEN, reinterpret_cast<WPARAM>(copy), 0, 0);
}

// The attachment button.

void CPostlyCtrl::CreateAttachmentButton() {
    // Built once; later calls only renew the visibility below, which keeps the button hidden in
    // list mode.
    if (!m_pAttachButton) {
        m_pAttachButton = std::make_unique<QPushButton>(this);
        m_pAttachButton->setObjectName(QString::number(kAttachButtonId));
        m_pAttachButton->setIcon(QIcon(Bitmap(226)));
        m_pAttachButton->setIconSize(QSize(32, 32));
        QObject::connect(m_pAttachButton.get(), &QPushButton::clicked, this,
                         [this] { PostCommand(kAttachButtonId); });
    }
    m_pAttachButton->setVisible(!m_bListMode);
}

// Decides from the current row's text whether the button exists: "bin" or "+" in the cell, in
// either case of letters, creates it, and other text destroys it. Mode 6 is left out because there
// OnMimeInfo decides from the list of names.
void CPostlyCtrl::UpdateAttachmentButton() {
    if (m_nMode == 6) {
        return;
    }
    const std::string kind = platform::AsciiUpper(CellOfCurrentRow(4, 64));
    if (platform::ContainsText(kind, "BIN") || platform::ContainsText(kind, "+")) {
        CreateAttachmentButton();
    } else {
        m_pAttachButton.reset();
    }
    RecalcLayout();
}

// Does nothing while the host lock is held. In mode 6 it offers the letter's file names as a menu;
// in other modes it posts the command for the attachment list.
void CPostlyCtrl::OnAttachmentButton() {
    if (m_protocol.HostLockHeld()) {
        return;
    }
    if (m_nMode != 6) {
        PostCommand(156);
        return;
    }
    QMenu menu;
    for (std::size_t i = 0; i < m_mimeNames.size(); ++i) {
        QAction* action = menu.addAction(platform::FromCp949(m_mimeNames[i]));
        // The item's number is 40000 plus its index in m_mimeNames, so the third name gives 40002.
        // OnAttachmentCommand subtracts the same base, so the two must change together.
        action->setData(static_cast<int>(40000 + i));
        action->setObjectName(QString::number(40000 + i));
    }
    if (QAction* chosen = platform::TrackPopupMenu(menu, QCursor::pos())) {
        PostCommand(chosen->data().toUInt());
    }
}

// Service letters' attachment list.

void CPostlyCtrl::RequestAttachList() {
    if (!CheckSelection(false, postly::kDownloadCaption)) {
        return;
    }
    m_nAttachCommand = 156;
    const std::string key = GetSelectedKeys(false);
    // In modes 5 and 7 the first call asks for the password and stops. The request goes out only
    // on a call made with the answered flag set, and the flag is cleared then, so one answer
    // serves one list.
    if ((m_nMode == 5 || m_nMode == 7) && !m_bPasswordAnswered) {
        RequestPassword(m_protocol.CurrentRow());
        return;
    }
    m_bPasswordAnswered = FALSE;
    char head[32];
    std::snprintf(head, sizeof head, "ATTLIST|%d|", CMailboxProtocol::kBoxNumber);
    // For key 57 the text is "ATTLIST|1|57|".
    m_protocol.SendRequest(head + key + "|", postly::kKindOther);
}

// An answer may bring a message, names or both. The message is shown first, and with no names the
// dialog stays closed, though the stored names are still replaced.
void CPostlyCtrl::OnAttachListAnswer(const postly::AttachListAnswer& answer) {
    m_attachNames = answer.names;
    if (!answer.message.empty()) {
        ShowMessage(answer.message, platform::MB_ICONINFORMATION);
    }
    if (!m_attachNames.empty()) {
        OnAttachList();
    }
}

void CPostlyCtrl::OnAttachList() {
    CAttachListDlg dialog(this);
    dialog.m_names = m_attachNames;
    dialog.m_strExclusion = kInlinePrefix;
    // Taken before the dialog runs, so the request concerns the letters selected when it opened.
    const std::string keys = GetSelectedKeys(true);
    const int choice = dialog.DoModal();
    std::string text;
    char box[16];
    std::snprintf(box, sizeof box, "%d|", CMailboxProtocol::kBoxNumber);
    // Makes OnTransferResult treat the coming file as an ordinary download to open in the viewer,
    // not as a picture of the letter's page.
    m_bInlinePending = FALSE;
    if (choice == platform::IDOK) {
        text = "DOWN|" + std::string(box) + keys + "|" + dialog.m_strResult + "|";
        SendMsg(1, WM_SHOWTRANSFERDLG, 0, 0, 0);
    } else if (choice == CAttachListDlg::IDC_BASKET) {
        FireEventSetBagItemInsertionFlag::Fire(*this, 1);
        text = "DTOBAG|" + std::string(box) + keys + "|" + dialog.m_strResult + "|";
    } else {
        // Any other way of closing the dialog sends nothing to the host.
        return;
    }
    update();
    m_protocol.SendRequest(text, postly::kKindOther);
}

// Internet letters.

void CPostlyCtrl::RequestMimeInfo(int step) {
    // Asks about the letter step rows away from the current one: with row 4 current, a step of -1
    // asks about row 3. The current row itself is not moved here.
    if (!CheckSelection(false, postly::kReadCaption)) {
        return;
    }
    // Stays false until OnMimeInfo has stored the answer, so the old names are not taken for this
    // letter's.
    m_bMimeInfoKnown = FALSE;
    // The returned keys are dropped; the call is made before CurrentRow is read below, and that
    // order should be kept.
    if (step == 0) {
        GetSelectedKeys(false);
    }
    const int row = m_protocol.CurrentRow() + step;
    if (row < 0) {
        ShowMessage(postly::kListStart, platform::MB_ICONINFORMATION);
        return;
    }
    if (!m_pList || row >= m_pList->GetItemCount()) {
        ShowMessage(postly::kNoNextItem, platform::MB_ICONINFORMATION);
        return;
    }
    char head[32];
    std::snprintf(head, sizeof head, "MIMEINFO|%d|", CMailboxProtocol::kBoxNumber);
    m_protocol.SendRequest(head + m_pList->GetCellText(row, m_protocol.KeyColumn()) + "|",
                           postly::kKindOther);
}

// Stores the answer and makes the button match it before posting the waiting command, so that
// command's handler finds the new names and letter type.
void CPostlyCtrl::OnMimeInfo(const postly::MimeInfoAnswer& answer) {
    m_bLetterIsHtml = answer.html;
    m_mimeNames = answer.names;
    if (!m_mimeNames.empty()) {
        CreateAttachmentButton();
    } else {
        m_pAttachButton.reset();
    }
    m_bMimeInfoKnown = TRUE;
    if (m_nAttachCommand > 0) {
        PostCommand(static_cast<UINT>(m_nAttachCommand));
    }
}

// Gives the letter's own folder under the download folder, such as "PAGE_123" for page "PAGE" and
// letter 123. Page and key become part of a path, so each is checked first; an unfit one gives an
// empty path, which callers must test for. Nothing is created on disk.
std::filesystem::path CPostlyCtrl::LetterFolder() {
    const std::string page = PageName();
    const std::filesystem::path down = DownDir();
    if (down.empty() || !platform::IsPlainFileName(page) || !postly::IsLetterNumber(m_strLetterKey)) {
        return {};
    }
    return down / (page + "_" + m_strLetterKey);
}

void CPostlyCtrl::OnAttachmentCommand(UINT command) {
    const std::filesystem::path folder = LetterFolder();
    // Command 40001 asks for index 1 of m_mimeNames. Without a letter folder there is no file to
    // look for.
    const auto file =
        folder.empty() ? std::nullopt : postly::MimeAttachmentFile(folder, m_mimeNames, command - 40000);
    std::error_code error;
    const std::filesystem::path cache =
        postly::LetterCachePath(TempDir(), PageName(), m_strLetterKey, m_bLetterIsHtml);
    // A cached letter has been fetched before, so outside mode 5 its file is opened from disk and
    // the host is not asked, even when the file is not found.
    if (!cache.empty() && std::filesystem::exists(cache, error) && m_nMode != 5) {
        if (file) {
            OpenInViewer(file->string());
        }
        return;
    }
    // Outside mode 6 this sends an HTML letter's arrival to the inline branch of OnTransferResult;
    // in mode 6 the arrival is decoded before the flag is looked at.
    m_bInlinePending = TRUE;
    char head[32];
    std::snprintf(head, sizeof head, "DOWN|%d|", CMailboxProtocol::kBoxNumber);
    m_protocol.SendRequest(head + m_strLetterKey + "|", postly::kKindOther);
}

// Renames the received message after its letter, decodes it into the letter's folder, shows the
// page if it is HTML and then sweeps up received messages. A missing folder or a failed move ends
// it early with the error sound and no sweep.
void CPostlyCtrl::DecodeInternetLetter(const std::filesystem::path& received) {
    const std::filesystem::path folder = LetterFolder();
    if (folder.empty()) {
        PlayMailSound("ERROR.WAV", TRUE);
        return;
    }
    const std::filesystem::path down = DownDir();
    const std::filesystem::path mime = down / (PageName() + "_" + m_strLetterKey + ".MIM");
    // When the message already bears its final name the move must be skipped, because MoveFile
    // begins by deleting its target.
    if (received != mime && !MoveFile(received, mime)) {
        PlayMailSound("ERROR.WAV", TRUE);
        return;
    }
    // A page from an earlier decoding is removed, so that a page found after this one cannot be
    // the old one.
    if (const auto page = platform::FindFileNoCase(folder, "Veskmail.html")) {
        std::error_code error;
        std::filesystem::remove(*page, error);
    }
    CDecodeMime decoder;
    const int result = decoder.DecodeMail(mime.c_str(), folder.c_str());
    if (result == CDecodeMime::kOutOfMemory) {
        ShowMessage(postly::kNoMemory, platform::MB_ICONWARNING);
    } else if (result != CDecodeMime::kSuccess) {
        ShowMessage(postly::kUndecodable, platform::MB_ICONWARNING);
        // An HTML letter that cannot be decoded is still shown, as the raw message.
        if (m_bLetterIsHtml && m_pHtml) {
            m_pHtml->OpenFile(mime.string());
        }
    } else if (m_bLetterIsHtml) {
        if (m_protocol.SelectedTab() == 0) {
            MarkCurrentRow(1);
        }
        if (const auto page = platform::FindFileNoCase(folder, "Veskmail.html"); page && m_pHtml) {
            m_pHtml->OpenFile(page->string());
        }
    }
    // The received messages go; the letter's own message stays for forwarding, even when the
    // page's name makes it look like one of them.
    std::error_code error;
    // Runs after a failed decoding too. Links and folders are passed over, and a download folder
    // that cannot be opened simply gives no entries.
    for (const auto& entry : std::filesystem::directory_iterator(down, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && !entry.is_symlink(error) && name != mime.filename().string() &&
            postly::MatchesWildcard(name, "EMAIL*.MIM")) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

// An HTML letter's inline files.

void CPostlyCtrl::RewriteInlineFiles() {
    if (!m_pHtml) {
        return;
    }
    // Fills m_inlinePaths and m_inlineNames in step, so one index serves both, then gives the
    // editor a table from path to name in the order InlineOrder returns. OnTransferResult later
    // uses the names to tell which pictures have come.
    const std::vector<std::string> files = m_pHtml->GetLocalFileList();
    m_inlinePaths.clear();
    m_inlineNames.clear();
    for (const std::string& path : files) {
        const bool writing = m_bComposing && !m_sendFolder.empty();
        const std::string name = writing ? InlineName(path) : postly::BareName(path);
        if (writing) {
            // The writer's own pictures are sent as copies in the send's own folder; a letter
            // being read names the sender's files, never the member's. The letter's paths are
            // CP949 text; the disk may spell them otherwise.
            std::error_code error;
            // A failed copy does not stop the loop; the picture keeps its place in the table.
            std::filesystem::copy_file(postly::PathOnDisk(path).value_or(path),
                                       m_sendFolder / (kInlinePrefix + name),
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
        m_inlinePaths.push_back(path);
        m_inlineNames.push_back(name);
    }
    m_inlineOrder = postly::InlineOrder(m_inlineNames);
    std::vector<std::pair<std::string, std::string>> table;
    for (const int index : m_inlineOrder) {
        table.emplace_back(m_inlinePaths[static_cast<std::size_t>(index)],
                           m_inlineNames[static_cast<std::size_t>(index)]);
    }
    m_pHtml->ReplaceFileList(table);
}

// Moves one arrived picture from the download folder to the temporary folder without its prefix:
// "R0W4a.gif" becomes "a.gif". A file that has not come yet is passed over silently, so it may be
// called for every name at each arrival.
void CPostlyCtrl::MoveInlineFile(const std::string& name) {
    if (!platform::IsPlainFileName(name)) {
        return;
    }
    const std::filesystem::path down = DownDir();
    const std::filesystem::path temp = TempDir();
    if (down.empty() || temp.empty()) {
        return;
    }
    std::string target = name;
    if (const std::size_t at = target.find(kInlinePrefix); at != std::string::npos) {
        target.erase(at, sizeof kInlinePrefix - 1);
    }
    // Checked again because dropping the prefix can spoil a good name: "R0W4" leaves nothing and
    // "R0W4.." leaves "..".
    if (!platform::IsPlainFileName(target)) {
        return;
    }
    std::error_code error;
    // symlink_status does not follow links, so only a real file is moved.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(down / name, error))) {
        MoveFile(down / name, temp / target);
    }
}

void CPostlyCtrl::OnTransferResult(const postly::TransferResult& result) {
    // The letter's file is closed before it is deleted, and its path is then cleared so that the
    // next result does not delete it again.
    CloseLetterFile();
    if (!m_letterFilePath.empty()) {
        std::error_code error;
        std::filesystem::remove(m_letterFilePath, error);
        m_letterFilePath.clear();
    }
    // Set only when the transfer arrived and its path lies inside the download or temporary
    // folder; the branches below open or decode nothing else.
    const auto file =
        result.arrived ? postly::FileInsideFolders(result.path, {DownDir(), TempDir()}) : std::nullopt;
    if (result.arrived && m_nMode == 6) {
        if (!file) {
            PlayMailSound("ERROR.WAV", TRUE);
            return;
        }
        DecodeInternetLetter(*file);
        // Comes after the decoding; OnAttachmentCommand looks for this cache to decide whether the
        // host must be asked again.
        SaveLetterCache();
        return;
    }
    if (result.arrived && m_bLetterIsHtml && m_bInlinePending) {
        // The host may send the pictures one transfer each: the references are rewritten at the
        // first, and every arrival moves what has come so far.
        if (m_inlineNames.empty()) {
            RewriteInlineFiles();
        }
        // With a.gif and b.gif expected, the first arrival leaves b.gif missing and the flag set;
        // the second completes the set and clears it. With no names at all the flag is cleared at
        // once.
        bool all = true;
        for (const std::string& name : m_inlineNames) {
            MoveInlineFile(kInlinePrefix + name);
            std::error_code error;
            all = all && std::filesystem::exists(TempDir() / name, error);
        }
        m_bInlinePending = !all;
        if (m_pHtml) {
            // The pictures now lie in the temporary folder under bare names, so the page is
            // resolved against it and reloaded at each arrival.
            m_pHtml->SetBaseFolder(TempDir());
            m_pHtml->DoMenuAction(CHtmlEditCtl::kReload);
        }
        return;
    }
    if (file) {
        OpenInViewer(file->string());
    }
    // The success sound needs both an accepted file and a plain result; a file that is not plain
    // is still opened above, but with the error sound.
    PlayMailSound(file && result.plain ? "DOWN.WAV" : "ERROR.WAV", TRUE);
}

// The composer's attached files.

void CPostlyCtrl::AttachFile(const std::string& chosen) {
    const std::optional<std::string> path = postly::AttachablePath(this, chosen);
    if (!path) {
        return;
    }
    // The list is built with the first file and reused for later ones.
    if (!m_pAttachList) {
        m_pAttachList = std::make_unique<CAttachmentListCtrl>();
        m_pAttachList->Create(this, CAttachmentListCtrl::kId);
        const bool unlimited = m_nMode == 6 || m_nMode == 8 || m_bMultiAttach;
        // -1 lifts the limit. The choice is made only at creation, so a later change of
        // m_bMultiAttach takes effect once the list has been dropped and built anew.
        m_pAttachList->SetMaxFiles(unlimited ? -1 : 1);
        m_pAttachList->onOpen = [this](const std::string& file) { OpenInViewer(file); };
        m_pAttachList->postToOwner = [this](UINT command) { PostCommand(command); };
        RecalcLayout();
    }
    m_pAttachList->AddFile(*path);
}

void CPostlyCtrl::OnAttachFile() {
    platform::FileOpenRequest request;
    request.title = postly::kAttachOpenTitle;
    request.initialDir = Folder("UpDir", "").string();
    request.defaultExt = "exe";
    request.filter = postly::kAttachOpenFilter;
    if (const auto path = postly::ChooseFileToAttach(this, request)) {
        AttachFile(*path);
    }
    update();
}

// Destroys the list instead of hiding it, so the next AttachFile creates it afresh and the layout
// regains its space.
void CPostlyCtrl::OnAttachmentsEmpty() {
    m_pAttachList.reset();
    RecalcLayout();
}
