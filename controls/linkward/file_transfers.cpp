// file_transfers.cpp: transfer messages, cancel and skip.
#include "controls/linkward/file_transfers.h"

#include "controls/linkward/driver_messages.h"

namespace {

// "수신중인 데이타를 정리중입니다."
constexpr char kCleaningReceive[] = "\xBC\xF6\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                                    "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
// "송신중인 데이타를 정리중입니다."
constexpr char kCleaningSend[] = "\xBC\xDB\xBD\xC5\xC1\xDF\xC0\xCE \xB5\xA5\xC0\xCC\xC5\xB8\xB8\xA6 "
                                 "\xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
// "파일받기 준비중입니다."
constexpr char kPreparing[] =
    "\xC6\xC4\xC0\xCF\xB9\xDE\xB1\xE2 \xC1\xD8\xBA\xF1\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";

} // namespace

// Passes the driver window's transfer messages, the link's request to close files and the member's
// cancel or skip on to one downloader and one uploader, which share one TransferFlags. The view in
// those flags starts as the do-nothing view, and SetView puts it back for null, so flags_.view is
// called without a check. A stop by the member cuts a download at once, while an upload only gets
// a flag.
FileTransfers::FileTransfers(HostLink& link, CommandSender& sender, DriverPort& port)
    : link_(link), download_(link, sender, port, flags_), upload_(link, port, flags_) {
    flags_.view = &noView_;
}

void FileTransfers::CloseFiles() {
    download_.Reset();
    upload_.Close();
    // A transfer cut short or garbled ends here too: no progress dialog outlives it.
    HideProgressDialogs();
    // HideProgressDialogs leaves the wait text alone, and MemberStops may have put it up, so it is
    // taken down separately.
    flags_.view->HideWait();
}

void FileTransfers::HideProgressDialogs() {
    for (const ProgressDialog dialog : {ProgressDialog::MultiTransfer, ProgressDialog::FileTransfer,
                                        ProgressDialog::InfoFile, ProgressDialog::Upgrade}) {
        flags_.view->HideDialog(dialog);
    }
}

bool FileTransfers::HandleMessage(UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_UPLOADNEXT:
        upload_.OnUploadNext();
        return true;
    case WM_CLEARTEMPFLAG:
        download_.ClearTempFlag();
        return true;
    case WM_SHOWTRANSFERDLG:
        flags_.view->ShowWait(kPreparing);
        download_.SetWaitShownOnRequest();
        return true;
    case WM_HIDEPROGRESS:
        HideProgressDialogs();
        return true;
    case WM_CANCELDOWNLOAD:
        flags_.view->PressCancel(ProgressDialog::FileTransfer);
        return true;
    default:
        return false;
    }
}

void FileTransfers::MemberStops(bool skip) {
    LinkState& state = link_.State();
    if (state.transferKind == 'B') {
        // The next upload step acts on the flag.
        flags_.view->ShowWait(kCleaningSend);
    } else {
        // The first byte tells the host which stop was meant, 'A' for skip and 'B' for cancel; the
        // '*' bytes are fill.
        link_.SendControlFrame('I', {static_cast<BYTE>(skip ? 'A' : 'B'), '*', '*', '*'}, 'B');
        download_.StopFile();
        // '1' is no download letter, and EndTransfer leaves the same value.
        state.downloadLetter = '1';
        flags_.view->ShowWait(kCleaningReceive);
    }
    (skip ? flags_.skip : flags_.cancel) = true;
}
