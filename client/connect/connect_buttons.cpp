// connect_buttons.cpp: the connect dialog's buttons: the checks and steps of Connect, starting and
// cancelling a connection, Setup, the modem driver installer, and the animation and elapsed-time
// clock that run while a connection is being made.
#include "client/connect/connect_dlg.h"

#include "animimage/animated_image_player.h"
#include "animimage/gif_info.h"
#include "client/connect/access_number_dlg.h"
#include "client/connect/connect_texts.h"
#include "client/connect/connection_records.h"
#include "client/connect/fill_ccb.h"
#include "client/connect/login_input.h"
#include "client/connect/modem/modem_term_dlg.h"
#include "client/connect/modem_driver.h"
#include "client/connect/profiles/service_setup_dlg.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "client/shell/widgets/text_edit.h"
#include "platform/prompt/prompt.h"
#include "platform/sysinfo/system_identity.h"
#include "platform/text/cp949.h"

#include <QComboBox>

// Takes a connection attempt from the Connect button to its start or its cancelling.
// OnConnectButton checks modem, member id and password in that order, and StartConnection then
// resends the login, resets the host link or opens the manual window. m_bConnecting ties the
// methods together: it makes Connect send only a login packet, and it makes Cancel abort the
// attempt instead of telling the owner that the login is done. Buttons 0, 1 and 2 are Connect,
// Cancel and Setup, and code that disables them must have a later step that enables them again.
// The animation and the clock have their own flags, so stopping either when it isn't running does
// nothing.
void CConnectDlg::EnableButtons(bool connect, bool cancel, bool setup) {
    m_buttons[0]->setEnabled(connect);
    m_buttons[1]->setEnabled(cancel);
    m_buttons[2]->setEnabled(setup);
}

void CConnectDlg::OnConnectButton() {
    // Connect and Setup go off first, so a second press can't start another run. The failed checks
    // below turn them on again before returning, while Cancel stays usable.
    m_buttons[0]->setEnabled(false);
    m_buttons[2]->setEnabled(false);
    const CONNECTION_PROFILE* profile = SelectedProfile();
    // The modem search comes last in the condition, so it runs only for network 0 on a platform
    // other than NT. A missing profile passes here and is dealt with in StartConnection.
    if (profile && profile->nNetwork == 0 &&
        platform::GetSystemIdentity().platformId != platform::VER_PLATFORM_WIN32_NT && !FindModemPort()) {
        RunModemInstaller();
        return;
    }
    if (m_strMemberId.empty()) {
        ShowMessage(connect_text::kEnterId, connect_text::kInfo, platform::MB_OK);
        m_pCombo->setFocus(Qt::OtherFocusReason);
        m_buttons[0]->setEnabled(true);
        m_buttons[2]->setEnabled(true);
        return;
    }
    if (!CheckLoginFields()) {
        m_buttons[0]->setEnabled(true);
        m_buttons[2]->setEnabled(true);
        return;
    }
    SelectLogin(true);
    // The record is read after SelectLogin, because the password test below looks at the stored
    // login and not at the edit.
    const SAVED_LOGIN* login = SelectedLogin();
    // The comparison ignores case, so "guest" gets by without a password just as "GUEST" does.
    const bool needsNoPassword = platform::EqualsNoCase(m_strMemberId, "GUEST") ||
                                 platform::EqualsNoCase(m_strMemberId, services::kNewMemberId);
    if (!needsNoPassword && (!login || login->szPassword[0] == '\0')) {
        ShowMessage(connect_text::kEnterPassword, connect_text::kInfo, platform::MB_OK);
        m_pPassword->setFocus(Qt::OtherFocusReason);
        m_buttons[0]->setEnabled(true);
        m_buttons[2]->setEnabled(true);
        return;
    }
    SaveSelectedLogin();
    ShowPortText();
    if (TheLoginList().FirstUse && profile && profile->nNetwork == 0) {
        // The flag is cleared before the member has chosen, so cancelling the choice doesn't leave
        // it set.
        ClearFirstUseFlag();
        const auto& accessNumber = Dialogs().accessNumber;
        // A function set in Dialogs takes the place of the built-in dialog. It must answer with
        // the same codes, since only IDOK goes on.
        const int chosen =
            accessNumber ? accessNumber(*this) : CAccessNumberDlg(m_exeDir.string(), this).DoModal();
        if (chosen != platform::IDOK) {
            // Only Cancel of the connect dialog is left.
            return;
        }
        // The dialog's OK changes the profile in memory only; this call saves it.
        SaveConnectionProfiles();
    }
    const std::string wave = g_pServiceManager->GetProfileString("Prompt Voice", "Login Wave File", "");
    if (!wave.empty()) {
        g_pServiceManager->PlayPromptWave(wave, TRUE);
    }
    StartConnection();
}

// Shows the message and puts the focus on the rejected field, but leaves the buttons to the
// caller. A result outside the listed cases counts as a refusal.
BOOL CConnectDlg::CheckLoginFields() {
    // The login records are "|"-separated and zero-terminated: such bytes cannot be sent.
    switch (ValidateLoginFields(m_strMemberId, m_pPassword->GetText())) {
    case LoginField::None:
        return TRUE;
    case LoginField::MemberId:
        ShowMessage(connect_text::kBadIdText, connect_text::kInfo, platform::MB_OK);
        m_pCombo->setFocus(Qt::OtherFocusReason);
        return FALSE;
    case LoginField::Password:
        ShowMessage(connect_text::kBadPasswordText, connect_text::kInfo, platform::MB_OK);
        m_pPassword->setFocus(Qt::OtherFocusReason);
        return FALSE;
    }
    return FALSE;
}

void CConnectDlg::StartConnection() {
    if (m_bConnecting) {
        // The line is up after a refused login: only a new packet goes.
        SendLoginPacket(0);
        return;
    }
    const CONNECTION_PROFILE* profile = SelectedProfile();
    CCB* block = reinterpret_cast<CCB*>(g_pServiceManager->GetCCB(nullptr));
    // A missing profile is treated as NoBlock, so it shares the failure path below. That path may
    // have no message to show, but it brings the buttons back either way. Past it, profile can't
    // be null.
    const FillCcbResult filled = profile ? FillCCB(*profile, block) : FillCcbResult::NoBlock;
    if (filled != FillCcbResult::Filled) {
        if (const char* message = FillCcbMessage(filled)) {
            ShowMessage(message, connect_text::kInfo, platform::MB_OK);
        }
        // The member can change the profile or try again.
        m_buttons[0]->setEnabled(true);
        m_buttons[2]->setEnabled(true);
        return;
    }
    if (profile->nLoginMethod == 1) {
        RunManualWindow();
        return;
    }
    m_bManual = FALSE;
    m_pOwner->SendReset();
    // From here on another Connect sends only a login packet, until Cancel or Setup clears the
    // flag.
    m_bConnecting = TRUE;
    StartAnimation();
}

void CConnectDlg::OnCancel() {
    if (m_bDestroyed) {
        return;
    }
    m_buttons[1]->update();
    CancelConnection();
}

// During an attempt this stops it and keeps the dialog open for another try. Otherwise it posts
// the message to the owner; posting queues it, so this method returns before the owner handles it.
void CConnectDlg::CancelConnection() {
    if (m_bConnecting) {
        m_pOwner->SendHostText("B");
        m_bConnecting = FALSE;
        StopAnimation();
        m_buttons[0]->setEnabled(true);
        m_buttons[2]->setEnabled(true);
        StopClock();
        return;
    }
    m_pOwner->PostMessage(WM_LOGINDONE, 0, 0);
}

void CConnectDlg::OnSetupButton() {
    m_buttons[2]->update();
    // The line is hung up before the settings open. Clearing m_bConnecting along with it makes the
    // next Connect fill the connection block again instead of sending a packet on the old line.
    g_pServiceManager->SendMsg(1, WM_LINEHANGUP, 0, 0, 0);
    m_bConnecting = FALSE;
    StopAnimation();
    EnableButtons(false, false, false);

    ClearFirstUseFlag();
    SaveSelectedLogin();

    const auto& profiles = Dialogs().profiles;
    const int chosen = profiles ? profiles(*this) : CServiceSetupDlg(this).DoModal();
    if (chosen == platform::IDOK) {
        SaveSelectedLogin();
        SaveConnectionProfiles();
    } else {
        // On Cancel the profiles in memory are dropped and read again with the logins, so changes
        // made in the setup dialog don't stay in memory.
        FreeProfiles();
        LoadConnectionProfiles();
        LoadSavedLogins();
    }

    // Both branches may have changed the records, so the login and port shown are refreshed after
    // either one.
    ShowSelectedLogin();
    EnableButtons(true, true, true);
    ShowPortText();
}

void CConnectDlg::RunModemInstaller() {
    m_buttons[1]->setEnabled(false);
    const int result = m_installer.Start(m_exeDir, GetSafeHwnd(), m_nInstallerExitMsg);
    // As with WinExec, values above 31 mean the program started. All three buttons then stay off
    // until OnModemInstallerExit turns them on; a lower value is an error code that picks the
    // message.
    if (result > 31) {
        // The buttons wait for the installer's end.
        return;
    }
    ShowMessage(ModemInstallerMessage(result), connect_text::kInfo, platform::MB_OK);
    if (QWidget* parent = parentWidget()) {
        parent->activateWindow();
        parent->setEnabled(true);
    }
    setEnabled(true);
    EnableButtons(true, true, true);
}

void CConnectDlg::OnModemInstallerExit() {
    char port[kModemPortTextSize] = {};
    // If no port is found or no profile is selected, the profile keeps its old port number.
    if (FindModemPort(port)) {
        if (CONNECTION_PROFILE* profile = SelectedProfile()) {
            profile->nComPort = ModemPortNumber(port);
        }
    }
    SaveConnectionProfiles();
    EnableButtons(true, true, true);
    ShowMessage(connect_text::kModemInstalled, connect_text::kInfo, platform::MB_OK);
}

void CConnectDlg::StartAnimation() {
    if (m_animFirstFrame.isNull() || m_bAnimating) {
        return;
    }
    if (!animimage::IsMultiFramePicture(m_animFile)) {
        return;
    }
    // A negative result means the player didn't start. The flag then stays false, so StopAnimation
    // won't stop a player that isn't there. Pictures with a single frame never get this far.
    m_bAnimating = animimage::AnimatedImagePlayer::Start(m_animHolder, *this, m_animFile, m_rcAnim) >= 0;
}

void CConnectDlg::StopAnimation() {
    if (!m_bAnimating) {
        return;
    }
    animimage::AnimatedImagePlayer::Stop(m_animHolder);
    m_bAnimating = false;
    // The picture is painted again because the player has been drawing over its place.
    PaintPicture();
}

void CConnectDlg::StartClock() {
    // The first tick comes after a full second, so counting starts at 1. OnTimer shows the value
    // before raising it: the first tick shows 1, the next 2.
    m_nSeconds = 1;
    m_nTimer = SetTimer(kClockTimer, 1000);
    if (m_nTimer == 0) {
        ShowMessage("Timer Fail\n", connect_text::kInfoEnglish, platform::MB_OK);
    }
}

void CConnectDlg::StopClock() {
    // Zero means no clock is running, which makes a second stop harmless.
    if (m_nTimer != 0) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
}

void CConnectDlg::OnTimer(UINT_PTR id) {
    if (id != kClockTimer) {
        return;
    }
    SetStatusText(ElapsedText(m_slots[1], m_nSeconds));
    ++m_nSeconds;
}

void CConnectDlg::RunManualWindow() {
    // The window is created on first use and kept for later attempts.
    if (!m_pModemTerm) {
        m_pModemTerm =
            new CModemTermDlg(this, [this](const std::string& text) { m_pOwner->SendHostText(text); });
        m_pModemTerm->SetConnectDlgWnd(GetSafeHwnd());
    }
    m_pOwner->SendReset();
    // The state has to be set before DoModal, which returns only when the window ends. Nothing
    // here clears m_bConnecting afterwards, so if it is still set, the next Connect sends just a
    // login packet.
    m_bConnecting = TRUE;
    StartAnimation();
    m_bManual = TRUE;
    m_buttons[1]->setEnabled(false);
    m_pModemTerm->DoModal();
    EnableButtons(true, true, true);
}

void CConnectDlg::EndManualWindow() {
    // The pointer is null until the first manual connection, and the window object outlives each
    // run, so both tests are needed to end only a window that is showing.
    if (m_pModemTerm && m_pModemTerm->isVisible()) {
        m_pModemTerm->EndRun();
    }
}
