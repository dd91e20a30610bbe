// listbase_transfer.cpp: downloads of the selected items, the upload permission answer, the
// transfer result 'M' with the viewer hand-over, the voice prompts and the head and tail words.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_events.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/downloadchoicedlg.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/sound.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

using namespace listbase_text;

namespace {

constexpr std::size_t kDownloadKeys = 448;

// The real path of path when it names a regular file (not a link) inside one of the folders.
std::string InsideFolders(const std::string& path, const std::vector<std::string>& folders) {
    struct stat info {};
    // lstat looks at the last path component itself, so a link there is refused before realpath
    // could follow it. An empty path, a missing file or a folder also ends here with an empty
    // result.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        return {};
    }
    const std::string file = resolved;
    for (const std::string& folder : folders) {
        char base[PATH_MAX];
        // An unset or unresolvable folder is skipped instead of ending the search, so the other
        // folders still count.
        if (folder.empty() || !::realpath(folder.c_str(), base)) {
            continue;
        }
        // Both sides are resolved before comparing, and the added slash makes the prefix end at a
        // folder boundary: with "/a/down" as base, "/a/down2/x" does not match.
        const std::string prefix = std::string(base) + "/";
        if (file.compare(0, prefix.size(), prefix) == 0) {
            return file;
        }
    }
    return {};
}

} // namespace

// Asks how the selected items are to be fetched and sends the matching request. It also prepares
// the two members OnTransferResult reads once the transfer ends: m_strTransferSound, the prompt to
// play, and m_bOpenViewerAfterTransfer.
void CListBaseCtrl::Download() {
    m_bOpenViewerAfterTransfer = true;
    // A copy is passed on, so m_nCurrentRow cannot change through this argument.
    int row = m_nCurrentRow;
    std::string keys;
    GetSelectedKeys(m_pList.get(), row, m_nKeyColumn, keys, kDownloadKeys, TRUE);
    CDownloadChoiceDlg dialog(this);
    const int choice = dialog.DoModal();
    std::string text;
    if (choice == platform::IDOK) {
        text = "DOWN|" + std::to_string(m_nBoardNumber) + "|" + keys + "|";
        m_strTransferSound = "File Download Wave File";
        FireSendMsg(1, WM_SHOWTRANSFERDLG, 0, 0, 0);
    } else if (choice == CDownloadChoiceDlg::IDC_BASKET) {
        text = "DTOBAG|" + std::to_string(m_nBoardNumber) + "|" + keys + "|";
        m_strTransferSound = "File Download Wave File";
        ListEvents::FireEventSetBagItemInsertionFlag::Fire(*this, 1);
        // OnTransferResult then stops after the prompt, and no viewer opens for a basket request.
        m_bOpenViewerAfterTransfer = false;
    } else {
        return;
    }
    update();
    // With no keys no request is sent, so the viewer flag is dropped as well; left set, it would
    // apply to some later transfer result.
    if (keys.empty()) {
        m_bOpenViewerAfterTransfer = false;
        return;
    }
    SendRequest(text, kItemRequest);
}

// Handles two kinds of answer. One containing "OK" starts the upload with the text kept in
// m_strPendingText; any other ends the attempt, releasing the lock and deleting the temporary
// file. The pending text is cleared last because SendUpload still needs it.
void CListBaseCtrl::OnUploadPermission(CBufferParser& parser, BOOL reload) {
    const std::string answer = platform::AsciiUpper(parser.GetAt(1));
    if (answer.find("OK") != std::string::npos) {
        m_bUploadPending = true;
        SendUpload(m_strPendingText);
    } else {
        m_bUploadPending = false;
        ReleaseLock();
        DeleteTempFile();
        if (parser.GetCount() >= 3) {
            ShowMessage(parser.GetAt(2), platform::MB_ICONINFORMATION);
        }
        // "SUCCESS" does not contain "OK", so it arrives in this branch, where the list is
        // reloaded if the caller asked for it.
        if (answer.find("SUCCESS") != std::string::npos && reload) {
            const int remembered = m_nCurrentRow;
            RequestFirstPage();
            if (!m_bListMode) {
                // The row is saved before the page request and moved down by one afterwards: row 4
                // becomes row 5. In list mode it is left as the request set it.
                m_nCurrentRow = remembered + 1;
            }
        }
    }
    m_strPendingText.clear();
}

void CListBaseCtrl::OnTransferResult() {
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    // The record was copied into a string first, so it stays usable after its bytes are released.
    Release(record.size());
    // The result of a picture load is consumed here, so it plays no prompt, deletes no temporary
    // file and leaves the viewer flag for the download it belongs to.
    if (m_bPictureLoading) {
        m_bPictureLoading = false;
        return;
    }
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    if (parser.GetAt(0) != "T") {
        // A failed transfer replaces the prompt that Download chose.
        m_strTransferSound = "File UpDown Error Wave File";
    }
    PlayPrompt(m_strTransferSound, TRUE);
    DeleteTempFile();
    if (record[0] != 'T') {
        m_bOpenViewerAfterTransfer = false;
        return;
    }
    if (!m_bOpenViewerAfterTransfer) {
        return;
    }
    // Cleared before the path is checked, so a refused file does not leave the flag set for the
    // next result.
    m_bOpenViewerAfterTransfer = false;
    // Only a file the driver downloaded reaches the viewer.
    const std::string file = InsideFolders(parser.GetAt(1), {GetProfileString("Path", "DownDir", ""),
                                                             GetProfileString("Path", "TempDir", ""),
                                                             GetProfileString("Path", "ImageOnDir", "")});
    if (file.empty()) {
        return;
    }
    // The frame frees the copy with delete[].
    char* copy = new char[file.size() + 1];
    // The extra byte copies the terminating zero, since the receiver gets only a pointer and no
    // length.
    std::memcpy(copy, file.c_str(), file.size() + 1);
    FireSendMsg(2, WM_VIEWEROPEN, reinterpret_cast<WPARAM>(copy), 0, 0);
}

// Forgetting the name after removal makes a repeated call do nothing, so the upload answer and the
// transfer result can both call it.
void CListBaseCtrl::DeleteTempFile() {
    if (!m_strTempFile.empty()) {
        std::remove(m_strTempFile.c_str());
        m_strTempFile.clear();
    }
}

// The key is the name of a profile entry, not a file path; the entry holds the wave file. A
// missing entry means silence, as does a "Use" value that is absent or begins with '0'.
void CListBaseCtrl::PlayPrompt(const std::string& key, BOOL async) {
    const std::string use = GetProfileString("Prompt Voice", "Use", "");
    if (use.empty() || use[0] == '0') {
        return;
    }
    const std::string path = GetProfileString("Prompt Voice", key, "");
    if (!path.empty()) {
        PlayWaveFile(path.c_str(), async);
    }
}

// With toDialog the profile is read into the members and from there into the dialog; otherwise the
// dialog's values go to the members and are written back. Both directions must use the same entry
// names.
void CListBaseCtrl::ExchangeHeadTail(HeadTailWords& dialog, BOOL toDialog) {
    if (toDialog) {
        m_strHeadWord = GetProfileString("MailHead", "HeadWord", "");
        m_strTailWord = GetProfileString("MailHead", "TailWord", "");
        m_nAutoHead = GetProfileInt("MailHead", "AutoHeadAppend", 1);
        m_nAutoBody = GetProfileInt("MailHead", "AutoBodyAppend", 1);
        dialog = {m_strHeadWord, m_strTailWord, m_nAutoHead, m_nAutoBody};
        return;
    }
    m_strHeadWord = dialog.headWord;
    m_strTailWord = dialog.tailWord;
    m_nAutoHead = dialog.autoHead;
    m_nAutoBody = dialog.autoBody;
    WriteProfileString("MailHead", "HeadWord", m_strHeadWord);
    WriteProfileString("MailHead", "TailWord", m_strTailWord);
    WriteProfileInt("MailHead", "AutoHeadAppend", m_nAutoHead);
    WriteProfileInt("MailHead", "AutoBodyAppend", m_nAutoBody);
}
