// service_setup_dlg.h: CServiceSetupDlg (dialog 213, "Veskaro 98 설정"), the connection profiles
// dialog. It lists the member's connection profiles ("services"), changes the current profile's
// network type, login method and screen mode in place, adds a profile through the wizard of profile
// pages, edits one in the settings-change or LAN dialog, deletes one, switches the save-password
// option and opens the member-ID delete dialog. It works on the in-memory lists only
// (TheProfileList, TheLoginList); its caller saves them after OK and reads them again after Cancel.
#pragma once

#include "client/connect/connection_records.h"
#include "platform/dialog/dialog.h"

#include <QColor>
#include <array>
#include <memory>
#include <optional>

class CAutoMenu;
class CConfig;
class CCurrent;
class CImageHolder;
class CMethod;
class CModem;
class CPhoneLst;
class CProfileListCtrl;
class CScriptFile;
class CTcpIp;
class CTerminal;
class CType;
class QCheckBox;
class QPainter;
class QRadioButton;

class CServiceSetupDlg : public CDialog {
public:
    static constexpr UINT IDD = 213;
    static constexpr UINT IDC_LIST = 1212;
    static constexpr UINT IDC_DIALUP = 1220;
    static constexpr UINT IDC_PPP = 1221;
    static constexpr UINT IDC_LAN = 1222;
    static constexpr UINT IDC_AUTOMATIC = 1223;
    static constexpr UINT IDC_MANUAL = 1224;
    static constexpr UINT IDC_SCRIPT = 1225;
    static constexpr UINT IDC_DEDICATED = 1226;
    static constexpr UINT IDC_TERMINAL = 1227;
    static constexpr UINT IDC_SAVE_PASSWORDS = 1163;
    static constexpr UINT IDC_ADD = 1213;
    static constexpr UINT IDC_CHANGE = 1214;
    static constexpr UINT IDC_DELETE = 1215;
    static constexpr UINT IDC_MEMBER_IDS = 1278;
    // The pages that open every wizard run: name, network type, login method.
    static constexpr int kFixedPages = 3;

    explicit CServiceSetupDlg(QWidget* parent = nullptr);
    ~CServiceSetupDlg() override;

    BOOL OnInitDialog() override;

    // The list and the radio groups from the profile list.
    void FillList();
    void SyncRadios();

    // "등록", "변경", "삭제".
    void OnAdd();
    void OnChange();
    void OnDelete();
    // Opens the edit dialog of the selected row's profile, which becomes current; -1 with no row
    // selected, else the dialog's result.
    int EditProfile();
    // Runs the wizard on the current profile; the sheet's result.
    int RunWizard();

    // The wizard's pages after the fixed three, from the current profile's type and method; the
    // method page calls them when it is left.
    void RebuildPages();
    void RebuildPagesLan();
    void AddTypePages();

    // List clicks: the clicked (selected) row becomes current; a double click also edits it.
    void OnListClick();
    void OnListDblClk();

    // The wizard sheet while "등록" runs it, else null.
    CConfig* GetWizardSheet() const { return m_pWizard; }

    // Paints one row of the list (its owner draws every row).
    void OnDrawItem(QPainter& painter, const QRect& row, int index, bool selected) const;

private:
    void LoadPictures();
    void CreatePages();
    void InsertColumns();
    void OnTypeRadio(UINT id);
    void OnMethodRadio(UINT id);
    void OnModeRadio(UINT id);
    QRadioButton* RadioOf(UINT id) const;

    CProfileListCtrl* m_pList;
    QCheckBox* m_pSavePasswords;
    std::array<QRadioButton*, 8> m_radios{};

    // The page pictures, in the order of the picture table; null when a file cannot be loaded.
    std::array<std::unique_ptr<CImageHolder>, 10> m_pictures;
    std::unique_ptr<CCurrent> m_pCurrent;
    std::unique_ptr<CType> m_pType;
    std::unique_ptr<CPhoneLst> m_pPhoneLst;
    std::unique_ptr<CMethod> m_pMethod;
    std::unique_ptr<CAutoMenu> m_pAutoMenu;
    std::unique_ptr<CScriptFile> m_pScriptFile;
    std::unique_ptr<CModem> m_pModem;
    std::unique_ptr<CTcpIp> m_pTcpIp;
    std::unique_ptr<CTerminal> m_pTerminal;
    CConfig* m_pWizard = nullptr;

    // Row colours, taken when the dialog opens.
    QColor m_windowColor;
    QColor m_windowText;
    QColor m_highlightColor;
    QColor m_highlightText;

    // The profile as it was before an edit, restored when the edit is cancelled.
    std::optional<std::pair<int, CONNECTION_PROFILE>> m_editBackup;
};
