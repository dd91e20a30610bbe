// ppp_switch.cpp: starting and ending the PPP switch on the serial line, and what the main client
// is told of each.
#include "controls/linkward/ppp_switch.h"

#include "controls/linkward/driver_messages.h"
#include "libs/dialswap/switch_ppp.h"
#include "platform/prompt/prompt.h"

#include <cstring>
#include <string.h>

namespace {

// "WWW 접속을 정리중입니다."
constexpr char kCleaningUp[] =
    "WWW \xC1\xA2\xBC\xD3\xC0\xBB \xC1\xA4\xB8\xAE\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9.";
// "이용중 접속이 끊어졌습니다.\n다시 접속해 주십시요."
constexpr char kLineLost[] =
    "\xC0\xCC\xBF\xEB\xC1\xDF \xC1\xA2\xBC\xD3\xC0\xCC \xB2\xF7\xBE\xEE\xC1\xB3\xBD\xC0"
    "\xB4\xCF\xB4\xD9.\n\xB4\xD9\xBD\xC3 \xC1\xA2\xBC\xD3\xC7\xD8 \xC1\xD6\xBD\xCA"
    "\xBD\xC3\xBF\xE4.";
// "안내"
constexpr char kInfoCaption[] = "\xBE\xC8\xB3\xBB";

} // namespace

// Request 1 only passes the abort on to switch_; the line and watchSuspended keep their state. Any
// value other than 1 and 2 is ignored.
void PppSwitch::OnPppSwitch(WPARAM request) {
    if (request == 1 && switch_ != nullptr) {
        switch_->AbortPPP();
    } else if (request == 2) {
        StartPppSwitch();
    }
}

// Lends the open port to switch_. The reader has to stop before StartPPP receives the handle and
// the two OVERLAPPED structures, or two parties would use the same port at once. The result then
// decides how much is undone: nothing, the reader only, or the port and the reader.
void PppSwitch::StartPppSwitch() {
    if (switch_ == nullptr || line_ == nullptr) {
        return;
    }
    LinkState& state = link_.State();
    // Stays set after kSwitched, until EndPppSwitch clears it.
    state.watchSuspended = true;
    line_->SuspendReader();
    const std::string domain = port_.GetProfileString("Services", "Domain", ".");
    // The member's own dial-up account; nothing else is ever dialled with.
    std::string password(block_.szPppPassword, strnlen(block_.szPppPassword, sizeof block_.szPppPassword));
    // strnlen bounds the copy, so a field filled to its last byte without a NUL is still read
    // within its array.
    switch_->SetDialAccount(std::string(block_.szPppUser, strnlen(block_.szPppUser, sizeof block_.szPppUser)),
                            password);
    ::explicit_bzero(password.data(), password.size());
    const int result =
        switch_->StartPPP(nullptr, nullptr, domain.c_str(), port_.DriverWindow(), WM_PPPSWITCHDONE, 1,
                          line_->PortHandle(), line_->ReadOverlapped(), line_->WriteOverlapped());
    switch (result) {
    case CSwitchPpp::kSwitched:
        Report(kTargetFrame, kSwitched);
        return;
    // Unlike the failures below, this one does not restart the reader: the connection is reported
    // as lost.
    case CSwitchPpp::kNoAnswer:
        Report(kTargetFrame, kFailed);
        LineLost();
        state.watchSuspended = false;
        return;
    case CSwitchPpp::kFakeDriverFailed:
    case CSwitchPpp::kEntryUnreadable:
    case CSwitchPpp::kDialFailed:
        // The port was closed for the dial: the modem goes back to the host on a new one.
        if (!line_->ReopenPort(block_)) {
            return;
        }
        // Must follow ReopenPort, since it passes the new handle. The fall-through then restarts
        // the reader, as for the results that need no reopening.
        switch_->EndPPP(line_->PortHandle(), line_->ReadOverlapped(), line_->WriteOverlapped());
        [[fallthrough]];
    case CSwitchPpp::kDeclined:
    case CSwitchPpp::kEntryNotCreated:
    case CSwitchPpp::kNotPossible:
        if (!line_->ResumeReader()) {
            return;
        }
        state.watchSuspended = false;
        Report(kTargetFrame, kFailed);
        return;
    default:
        return;
    }
}

void PppSwitch::EndPppSwitch() {
    if (switch_ == nullptr || line_ == nullptr) {
        return;
    }
    if (view_ != nullptr) {
        view_->ShowWait(kCleaningUp);
    }
    // The order matters and each step runs only if the one before succeeded: EndPPP needs the
    // reopened handle, and the reader starts only once EndPPP has returned kBackOnline.
    const bool back = line_->ReopenPort(block_) &&
                      switch_->EndPPP(line_->PortHandle(), line_->ReadOverlapped(),
                                      line_->WriteOverlapped()) == CSwitchPpp::kBackOnline &&
                      line_->ResumeReader();
    if (view_ != nullptr) {
        view_->HideWait();
    }
    // This outcome goes to kTargetService, while those of StartPppSwitch go to kTargetFrame.
    Report(kTargetService, back ? kBackWithHost : kFailed);
    link_.State().watchSuspended = false;
}

// The outcome travels in the LPARAM argument; the WPARAM one is 0.
void PppSwitch::Report(short target, WPARAM outcome) {
    port_.FireSendMsg(target, static_cast<LONG>(WM_PPPSWITCH), 0, static_cast<LPARAM>(outcome), 0);
}

// The view is optional; without it the events, the message box and the link's notification still
// go out.
void PppSwitch::LineLost() {
    port_.FireConnectionPanic();
    port_.FireServiceStatus(6, 2, 100);
    if (view_ != nullptr) {
        view_->HideWait();
        view_->HideDialog(ProgressDialog::FileTransfer);
        view_->HideDialog(ProgressDialog::MultiTransfer);
    }
    port_.ShowMessageBox(kLineLost, kInfoCaption, platform::MB_ICONERROR);
    link_.NotifyLineLost(0);
}
