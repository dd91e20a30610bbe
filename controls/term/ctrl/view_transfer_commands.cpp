// view_transfer_commands.cpp: the terminal view's ZMODEM commands (lanman_view.h): a file chosen by
// the member goes to the host, and the host's files come into the download folder, each with the
// transfer dialog over the view. The module's flags keep the control's Terminate waiting for the
// transfer's end, and a good receive hands its last file to the host's viewer.
#include "controls/term/ctrl/lanman_view.h"
#include "controls/term/ctrl/term_ctrl.h"
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/session/term_mode.h"
#include "controls/term/settings/term_settings.h"
#include "controls/term/zmodem/le_term_zmodem.h"
#include "controls/term/zmodem/transfer_dlg.h"
#include "libs/panehost/service_contract.h"
#include "platform/com/module_resources.h"
#include "platform/files/file_names.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"

#include <QPointer>
#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace term;

namespace {

namespace fs = std::filesystem;

constexpr char kSendFailed[] = "ZMODEM \xBC\xDB\xBD\xC5 \xBD\xC7\xC6\xD0"; // ZMODEM 송신 실패
constexpr char kSendFilter[] =
    "\xBE\xD0\xC3\xE0 \xC6\xC4\xC0\xCF (*.zip;*.arj;*.rar;*.lzh)|*.zip; *.arj; *.rar; *.lzh|" // 압축 파일
    "\xB9\xD9\xC0\xCC\xB3\xCA\xB8\xAE \xC6\xC4\xC0\xCF (*.com;*.bat;*.exe;*.dll;*.bin)|" // 바이너리 파일
    "*.com; *.bat; *.exe; *.dll; *.bin|"
    "\xC5\xD8\xBD\xBA\xC6\xAE \xC6\xC4\xC0\xCF (*.txt;*.cap;*.me;*.gal)|*.txt; *.cap; *.me; *.gal|" // 텍스트
                                                                                                    // 파일
    "\xB1\xD7\xB8\xB2 \xC6\xC4\xC0\xCF (*.jpg;*.gif;*.bmp;*.ico)|*.jpg; *.gif; *.bmp; *.ico|" // 그림 파일
    "\xB8\xF0\xB5\xE7 \xC6\xC4\xC0\xCF (*.*)|*.*||";                                          // 모든 파일

// The folder a receive writes into: "DownDir", else the install root's DOWN folder, made when
// missing; a receive never writes anywhere else.
std::string DownloadFolder() {
    std::string folder = GetDownDir();
    if (folder.empty()) {
        const std::string root = GetSysDir();
        static const char anchor = 0;
        const fs::path base =
            !root.empty() ? fs::path(root) : platform::ModuleFolderOf(&anchor).parent_path();
        folder = (base / "DOWN").string();
    }
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

// The host's viewer opens the file; the host frees the buffer.
void HandToViewer(const std::string& path) {
    auto* control = dynamic_cast<CTermCtrl*>(GetTermCtrl());
    if (control == nullptr) {
        return;
    }
    char* buffer = new char[path.size() + 1];
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    control->SendMsgToHost(2, WM_VIEWEROPEN, reinterpret_cast<WPARAM>(buffer), 0);
}

} // namespace

void CLanmanView::SendFile() {
    // A second transfer on the same line would corrupt the running one.
    if (TransferRunning) {
        return;
    }
    TransferRunning = true;
    platform::FileOpenRequest request;
    request.initialDir = GetUpDir();
    request.filter = kSendFilter;
    const std::optional<std::string> path = platform::ChooseFileToOpen(this, request);
    if (!path) {
        TransferRunning = false;
        // A Terminate that came while the member chose ends the service now.
        LETermZmodem::SetTerminalClosing(false);
        if (ExitPending) {
            ExitPending = false;
            SendToControl(WM_TERMEXIT);
        }
        return;
    }
    RunTransfer(TM_SENDING, *path);
}

void CLanmanView::ReceiveFile() {
    if (TransferRunning) {
        return;
    }
    TransferRunning = true;
    RunTransfer(TM_RECEIVING, std::string());
}

void CLanmanView::RunTransfer(int mode, const std::string& path) {
    // The engine dispatches window messages while it waits: the view may end meanwhile, and the
    // session keeps the emulator alive until the engine has unwound.
    const std::shared_ptr<CTermSession> session = session_;
    const QPointer<CLanmanView> self(this);
    SetTermMode(mode);
    const bool sending = mode == TM_SENDING;
    int result = -1;
    std::string received;
    const std::string folder = sending ? std::string() : DownloadFolder();
    if (SRAnsiTerminal* emulator = session->Emulator()) {
        // No Qt parent: the dialog must outlive a view destroyed inside the transfer.
        CTransferDlg dialog;
        dialog.move(mapToGlobal(rect().center()) - dialog.rect().center());
        dialog.show();
        LETermZmodem zmodem(GetSafeHwnd(), emulator, &dialog);
        if (IsNetworkConnection()) {
            zmodem.SetEscapeControl(1);
        }
        if (sending) {
            zmodem.SetUseWindow(0);
            result = zmodem.SendFile(path);
        } else {
            dialog.SetFolder(folder);
            result = zmodem.ReceiveFile(std::string());
            received = dialog.LastReceivedPath();
        }
    }
    // The closing flag has ended this transfer; a later one on a control that lives on runs.
    LETermZmodem::SetTerminalClosing(false);
    if (!self) {
        TransferRunning = false;
        SetTermMode(TM_NORMAL);
        return;
    }
    if (sending && result != 0 && !ExitPending) {
        platform::MessageBox(this, kSendFailed, "", platform::MB_OK);
    }
    if (!sending && result == 0 && GetAutoExe() && platform::ResolvesInside(received, folder)) {
        HandToViewer(received);
    }
    if (!self) {
        TransferRunning = false;
        SetTermMode(TM_NORMAL);
        return;
    }
    repaint();
    SetTermMode(TM_NORMAL);
    TransferRunning = false;
    if (ExitPending) {
        ExitPending = false;
        SendToControl(WM_TERMEXIT);
    } else {
        PostMessage(WM_TERMINPUT);
    }
}
