// host_pages.cpp: what the browser host control does with the browser's events: the service's link
// schemes, host pages cached with their stamps, the answers to 'm', the walk for a page's pictures,
// the rewrite of the page file and the one-at-a-time picture requests; the older build collects the
// picture names from the browser's status texts instead of walking the document. Only files inside
// the picture folder are shown, read or rewritten.
#include "controls/webleaf/html_ctrl.h"

#include "controls/webleaf/host_page.h"
#include "controls/webleaf/webleaf_interface.h"
#include "controls/webleaf/webleaf_rules.h"
#include "controls/webleaf/webleaf_texts.h"
#include "platform/files/atomic_file.h"
#include "platform/prompt/files_dialog.h"

#include <QApplication>
#include <QPointer>
#include <filesystem>

using namespace HtmlEvents;

namespace {

namespace fs = std::filesystem;

// Carries a host page from the clicked link to its last picture. A link becomes an 'm' request;
// the answer to it, taken in OnHostAnswer, makes the browser load the page. The loaded page yields
// picture names, by a document walk or from status texts, and these fill m_arrPictures. The page
// file is then rewritten and RequestNextPicture asks for one missing picture, whose answer leads
// to the next. The rewrite has to come before the requests, since each request takes its entry off
// the list that the rewrite reads.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string FolderWithSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

#ifdef WEBLEAF_OLDER_BROWSER
// Set when a collected picture name holds a folder part; the page is rewritten at its end of loading.
bool g_bRewritePage = FALSE;
#endif

} // namespace

void CHtmlCtrl::OnBeforeNavigate(const std::string& address, bool* cancel) {
    // Pass and WebAddress leave cancel alone, so the browser goes on by itself; the other actions
    // are handled here and stop the navigation.
    const webleaf::LinkRule rule = webleaf::ClassifyLink(address, m_bWwwMode != FALSE);
    switch (rule.action) {
    case webleaf::LinkAction::Pass:
        return;
    case webleaf::LinkAction::WebAddress:
        m_strUrl = address;
        EventNotifyUrl::Fire(*this, Address(m_strUrl.c_str()));
        return;
    case webleaf::LinkAction::Close:
        *cancel = true;
        // The close is only noted here, while the browser is still inside its own event.
        m_bClosePending = TRUE;
        return;
    case webleaf::LinkAction::Mail:
        *cancel = true;
        StartMailProgram();
        return;
    case webleaf::LinkAction::Upload: {
        *cancel = true;
        const std::string text = UploadDialog();
        // Empty text also stands for a cancelled dialog, so cancelling beeps and sends nothing.
        if (text.empty()) {
            QApplication::beep();
        } else {
            RequestHost(text, 'R');
        }
        return;
    }
    case webleaf::LinkAction::HostRequest:
        *cancel = true;
        RequestHost(rule.text, 'm');
        TakeLockIfFree();
        return;
    case webleaf::LinkAction::Go:
        *cancel = true;
        EventDoGo::Fire(*this, Address(rule.text.c_str()));
        return;
    }
}

std::string CHtmlCtrl::UploadDialog() {
    platform::FileOpenRequest request;
    request.title = webleaf_text::kUploadTitle;
    request.initialDir = Profile("Path", "UpDir", "");
    request.fileName = "*.*";
    request.filter = "*.*|*.*|";
    const auto paths = platform::ChooseFilesToOpen(this, request);
    return paths ? webleaf::UploadText(*paths) : std::string();
}

// Both paths are resolved before they are compared, so ".." parts and symbolic links cannot
// disguise a file outside; weakly_canonical also accepts a file that does not exist yet. With the
// folder /p, /p/sub/a.gif gives "sub/a.gif" and passes, /q/a.gif gives "../q/a.gif" and fails, and
// the folder itself gives "." and fails. Without a folder setting everything is refused.
bool CHtmlCtrl::InsidePictureFolder(const std::string& path) {
    const std::string folder = Profile("Path", "ImageOnDir", "");
    if (folder.empty() || path.empty()) {
        return false;
    }
    std::error_code error;
    const fs::path relative =
        fs::weakly_canonical(path, error).lexically_relative(fs::weakly_canonical(folder, error));
    return !error && !relative.empty() && *relative.begin() != ".." && relative != ".";
}

void CHtmlCtrl::CheckHostPage(const std::string& text) {
    const webleaf::HostPageText page = webleaf::SplitHostPageText(text);
    if (const auto cached = webleaf::CurrentCachedPage(page, Profile("Path", "ImageOnDir", ""),
                                                       Profile("Path", "TimeDir", "c:\\vesk98\\TimeDir"))) {
        m_pBrowser->Navigate(*cached);
        return;
    }
    // Reached only without a current cached copy; a cache hit leaves m_strPage as it was.
    m_strPage = page.page;
}

void CHtmlCtrl::OnHostAnswer() {
    char* data = nullptr;
    LONG length = 0;
    EventGetSvcData::Fire(*this, Address(&data), Address(&length), 0);
    if (length <= 0 || data == nullptr) {
        return;
    }
    const auto record =
        webleaf::ParseTransferRecord(std::string_view(data, static_cast<std::size_t>(length)));
    // Fired for refused records too. The record owns its strings by now, and data is not read
    // after this event.
    EventUpdateSvcData::Fire(*this, length);
    if (!record || record->kind != 'B' || !InsidePictureFolder(record->path)) {
        return;
    }
    const bool page = webleaf::IsPagePath(record->path);
    const std::string folder = record->path.substr(0, record->path.find_last_of("/\\") + 1);
#ifdef WEBLEAF_OLDER_BROWSER
    // The lock must go first, because in this build RequestNextPicture returns at once while a
    // lock is held.
    ReleaseOwnLock();
    if (page) {
        m_strPage = record->path;
        m_strPageDir = folder;
        m_bCollecting = TRUE;
        m_pBrowser->Navigate(record->path);
        return;
    }
    bool allThere = true;
    for (const std::string& entry : m_arrPictures) {
        const auto name = webleaf::PictureFileName(entry);
        allThere = allThere && name && Exists(m_strPageDir + *name);
    }
    // Small pictures do not each cause a reload: at 30000 bytes or less the refresh waits until
    // the list is empty or its remaining pictures are all on disk.
    if (record->size > 30000 || m_arrPictures.empty() || allThere) {
        m_pBrowser->Refresh();
    }
    RequestNextPicture();
#else
    // The lock is tested before its release, which would hide that a request was outstanding. The
    // flag makes OnPageWalked reload once after the walk.
    if (LockHeld()) {
        ReleaseOwnLock();
        m_bReloadOnComplete = TRUE;
    }
    if (page) {
        m_strPage = record->path;
        m_strPageDir = folder;
        m_pBrowser->Navigate(record->path);
        // No picture is requested yet; the page's own list is filled only after it has loaded.
        return;
    }
    m_pBrowser->Refresh();
    RequestNextPicture();
#endif
}

void CHtmlCtrl::OnDocumentComplete(bool topLevel) {
    if (m_bWwwMode || !topLevel || kOlderBrowser) {
        return;
    }
    // The walk reports through a callback that may run after the control is destroyed; the
    // QPointer is null by then.
    QPointer<CHtmlCtrl> self(this);
    m_pBrowser->WalkPictures([self](std::optional<std::vector<std::string>> addresses) {
        if (self) {
            self->OnPageWalked(addresses);
        }
    });
}

void CHtmlCtrl::OnPageWalked(const std::optional<std::vector<std::string>>& addresses) {
    // A walk without a result adds nothing, but the entries already listed are still rewritten and
    // requested.
    if (addresses) {
        const std::string imageOnDir = Profile("Path", "ImageOnDir", "");
        for (const std::string& address : *addresses) {
            webleaf::AddPictureReference(m_arrPictures, address, imageOnDir);
        }
    }
    RewritePageFile();
#ifndef WEBLEAF_OLDER_BROWSER
    if (m_bReloadOnComplete) {
        // Cleared before the refresh, whose own completion comes back here and would otherwise
        // reload without end.
        m_bReloadOnComplete = FALSE;
        m_pBrowser->Refresh();
    }
#endif
    RequestNextPicture();
}

// The page is read whole, rewritten in memory and put back by one rename, so a failure leaves the
// old file as it was.
void CHtmlCtrl::RewritePageFile() {
    if (m_strPage.empty() || m_arrPictures.empty() || !InsidePictureFolder(m_strPage)) {
        return;
    }
    std::string text;
    if (!platform::ReadWholeFile(m_strPage, text)) {
        return;
    }
    const std::string rewritten = webleaf::RewritePage(text, m_arrPictures);
    // An unchanged page is not written, so a second pass over a rewritten file leaves it alone.
    if (rewritten != text) {
        platform::WriteFileAtomically(m_strPage, rewritten);
    }
}

void CHtmlCtrl::RequestNextPicture() {
    if (kOlderBrowser && (m_arrPictures.empty() || LockHeld())) {
        return;
    }
    if (!kOlderBrowser) {
        // The newer build looks for pictures directly in the picture folder, reading the setting
        // again on each call.
        m_strPageDir = FolderWithSlash(Profile("Path", "ImageOnDir", ""));
    }
    while (!m_arrPictures.empty()) {
        const std::string entry = m_arrPictures.front();
        // The entry leaves the list before it is judged, so unusable names and pictures already on
        // disk are dropped for good. For "/sub/a.gif" the file checked is a.gif in m_strPageDir,
        // but the host is asked for the whole entry.
        m_arrPictures.erase(m_arrPictures.begin());
        const auto name = webleaf::PictureFileName(entry);
        if (!name || Exists(m_strPageDir + *name)) {
            continue;
        }
        RequestHost(entry, 'm');
        TakeLockIfFree();
        // One request per call; OnHostAnswer calls again for the next.
        return;
    }
}

void CHtmlCtrl::OnStatusTextChange(const std::string& text) {
    // In this mode status texts go to the host's pane and are not searched for picture names.
    if (m_bWwwMode) {
        EventDispPane::Fire(*this, Address(text.c_str()));
        return;
    }
    if (kOlderBrowser) {
        CollectPictures(text);
    }
}

void CHtmlCtrl::CollectPictures([[maybe_unused]] const std::string& status) {
#ifdef WEBLEAF_OLDER_BROWSER
    if (webleaf::IsDoneStatus(status)) {
        // Cleared before the refresh, so the status texts of that reload are not collected again.
        m_bCollecting = FALSE;
        if (g_bRewritePage) {
            RewritePageFile();
            m_pBrowser->Refresh();
        }
        g_bRewritePage = FALSE;
        RequestNextPicture();
    }
    bool folder = false;
    if (!m_bCollecting) {
        return;
    }
    const auto name = webleaf::CollectedPictureName(status, &folder);
    if (!name) {
        return;
    }
    // One name with a folder part is enough, and it counts even if the loop below finds the name
    // already listed. The flag holds until the next end of loading.
    g_bRewritePage = g_bRewritePage || folder;
    for (const std::string& entry : m_arrPictures) {
        if (entry.find(*name) != std::string::npos) {
            return;
        }
    }
    m_arrPictures.push_back(*name);
#endif
}
