// composer_dialogs.h: the composer's three dialogs. CMailOptionDlg (241) sets a service letter's
// secret, reserved and notify options; CAddressBookDlg (214) shows the groups of receiver IDs kept
// as ".ADR" files in the mail folder and answers with the chosen IDs; CAddressGroupDlg (108)
// creates or changes one group. Texts are CP949 bytes.
#pragma once

#include "controls/postly/composer_records.h"
#include "platform/dialog/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

class CPicEdit;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CMailOptionDlg : public CDialog {
public:
    static constexpr UINT IDD = 241;
    static constexpr UINT IDC_SECRET = 252;
    static constexpr UINT IDC_RESERVE = 253;
    static constexpr UINT IDC_HOST_SAVE = 255;
    static constexpr UINT IDC_NOTIFY = 256;
    static constexpr UINT IDC_PASSWORD = 257;
    static constexpr UINT IDC_DATE = 258;
    static constexpr UINT IDC_FILE_NAME = 261;
    static constexpr UINT IDC_PASSWORD_LABEL = 272;
    static constexpr UINT IDC_DATE_LABEL = 273;
    static constexpr UINT IDC_FILE_LABEL = 274;
    static constexpr UINT IDC_CONFIRM = 277;
    static constexpr int kMaxPassword = 8;

    explicit CMailOptionDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // In: the options in force; out after IDOK: the member's.
    postly::SendOptions m_options;

    CPicEdit* DateEdit() const { return m_pDate; }

private:
    void EnableFields();

    QCheckBox* m_pSecret;
    QCheckBox* m_pReserve;
    QCheckBox* m_pHostSave;
    QCheckBox* m_pNotify;
    QLineEdit* m_pPassword;
    CPicEdit* m_pDate;
    CPicEdit* m_pPagerNumber;
    QLineEdit* m_pFileName;
};

class CAddressBookDlg : public CDialog {
public:
    static constexpr UINT IDD = 214;
    static constexpr UINT IDC_IDS = 1006;
    static constexpr UINT IDC_GROUPS = 1010;
    static constexpr UINT IDC_LOAD = 1011;
    static constexpr UINT IDC_REMOVE = 1012;
    static constexpr UINT IDC_NEW = 1013;
    static constexpr UINT IDC_DELETE = 1014;
    static constexpr UINT IDC_CHANGE = 1003;

    CAddressBookDlg(std::filesystem::path mailFolder, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNewGroup();
    void OnDeleteGroup();
    void OnChangeGroup();
    void LoadSelectedGroup();
    void RemoveSelectedIds();

    const std::filesystem::path& MailFolder() const { return m_mailFolder; }
    QListWidget* GroupList() const { return m_pGroups; }
    QListWidget* IdList() const { return m_pIds; }

    // After IDOK: the chosen IDs, each followed by a blank.
    std::string m_strResult;

private:
    std::string SelectedGroup() const;
    void UpdateOk();

    std::filesystem::path m_mailFolder;
    QListWidget* m_pGroups;
    QListWidget* m_pIds;
    QPushButton* m_pOk;
};

class CAddressGroupDlg : public CDialog {
public:
    static constexpr UINT IDD = 108;
    static constexpr UINT IDC_IDS = 1000;
    static constexpr UINT IDC_ADD = 1004;
    static constexpr UINT IDC_TAKE_BACK = 1005;
    static constexpr UINT IDC_NAME = 1008;
    static constexpr UINT IDC_INPUT = 1009;

    CAddressGroupDlg(bool newGroup, std::filesystem::path mailFolder, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnTakeBack();

    QLineEdit* NameEdit() const { return m_pName; }
    QPlainTextEdit* InputEdit() const { return m_pInput; }
    QListWidget* IdList() const { return m_pIds; }

    // In (change): the group's file; out: the file written, empty when nothing was written.
    std::filesystem::path m_path;

private:
    void EnableForName();
    void AddId(const std::string& id);

    bool m_bNew;
    std::filesystem::path m_mailFolder;
    QLineEdit* m_pName;
    QPlainTextEdit* m_pInput;
    QListWidget* m_pIds;
    std::vector<QWidget*> m_nameDependents;
};
