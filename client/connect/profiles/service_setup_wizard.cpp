// service_setup_wizard.cpp: the profiles dialog's pages and its add wizard: the nine pages made once
// per dialog with their pictures, "등록" with the wizard sheet, and the rebuild of the wizard's pages
// after the fixed three from the current profile's network type and login method.
#include "client/connect/profiles/login_pages.h"
#include "client/connect/profiles/modem_pages.h"
#include "client/connect/profiles/name_type_pages.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "client/connect/profiles/service_setup_dlg.h"
#include "client/shell/settings/config_wizard.h"
#include "client/shell/widgets/image_holder.h"
#include "platform/prompt/prompt.h"

namespace {

// Positions in the dialog's picture table.
enum Picture { kCurrent, kType, kMethod, kDial, kAutoMenu, kScript, kModem, kMode, kPpp, kTcpIp };

} // namespace

void CServiceSetupDlg::CreatePages() {
    const auto picture = [this](Picture which) { return m_pictures[static_cast<std::size_t>(which)].get(); };
    m_pCurrent = std::make_unique<CCurrent>(picture(kCurrent));
    m_pType = std::make_unique<CType>(picture(kType));
    m_pPhoneLst = std::make_unique<CPhoneLst>(picture(kDial));
    m_pMethod = std::make_unique<CMethod>(picture(kMethod), this);
    m_pAutoMenu = std::make_unique<CAutoMenu>(picture(kAutoMenu));
    m_pScriptFile = std::make_unique<CScriptFile>(picture(kScript));
    m_pModem = std::make_unique<CModem>(picture(kModem));
    m_pTcpIp = std::make_unique<CTcpIp>(picture(kTcpIp));
    m_pTerminal = std::make_unique<CTerminal>(picture(kMode));
}

void CServiceSetupDlg::OnAdd() {
    ProfileList& list = TheProfileList();
    const int selected = list.nSelected;
    const int count = list.Count();
    if (!AppendDefaultProfile(list)) {
        platform::MessageBox(this, profile_text::kListFull, profile_text::kInfo, platform::MB_OK);
        return;
    }
    if (RunWizard() == static_cast<int>(ID_WIZFINISH)) {
        // The new profile is the last row and the current one.
        FillList();
        return;
    }
    list.profiles.resize(static_cast<std::size_t>(count));
    list.nSelected = selected;
}

int CServiceSetupDlg::RunWizard() {
    if (!m_pCurrent) {
        CreatePages();
    }
    CConfig sheet("", nullptr, 0);
    m_pWizard = &sheet;
    sheet.AddPage(m_pCurrent.get());
    sheet.AddPage(m_pType.get());
    sheet.AddPage(m_pMethod.get());
    sheet.SetWizardMode();
    sheet.SetActivePage(m_pCurrent.get());
    const int result = sheet.DoModal();
    m_pWizard = nullptr;
    return result;
}

void CServiceSetupDlg::RebuildPages() {
    if (!m_pWizard) {
        return;
    }
    for (int index = m_pWizard->GetPageCount() - 1; index >= kFixedPages; --index) {
        m_pWizard->RemovePage(index);
    }
    if (const CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        if (profile->nLoginMethod == 0) {
            m_pWizard->AddPage(m_pAutoMenu.get());
        } else if (profile->nLoginMethod == 2) {
            m_pWizard->AddPage(m_pScriptFile.get());
        }
    }
    AddTypePages();
}

void CServiceSetupDlg::RebuildPagesLan() {
    if (!m_pWizard) {
        return;
    }
    for (int index = m_pWizard->GetPageCount() - 1; index >= kFixedPages; --index) {
        m_pWizard->RemovePage(index);
    }
    // A LAN profile has no menu of an access network to answer.
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    if (profile && profile->nLoginMethod == 2) {
        m_pWizard->AddPage(m_pScriptFile.get());
    }
    AddTypePages();
}

void CServiceSetupDlg::AddTypePages() {
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    if (!m_pWizard || !profile) {
        return;
    }
    if (profile->nNetwork == 0) {
        m_pWizard->AddPage(m_pPhoneLst.get());
        m_pWizard->AddPage(m_pModem.get());
        m_pWizard->AddPage(m_pTerminal.get());
    } else if (profile->nNetwork == 1) {
        m_pWizard->AddPage(m_pTcpIp.get());
        m_pWizard->AddPage(m_pTerminal.get());
    }
}
