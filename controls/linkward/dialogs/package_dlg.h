// package_dlg.h: the progress dialogs of packages the host sends on its own: CInfoFileDlg for
// information packages and CUpgradeDlg for upgrade packages. Each shows the file's name and size,
// a bar, and the remaining time and rate.
#pragma once

#include "controls/linkward/dialogs/progress_dlg.h"

class QLabel;

struct PackageDialogIds {
    int templateId;
    const char* caption; // CP949
    int nameId;
    int timeId;
    int placeholderId;
    int barId;
    const char* prefix;    // the host's name prefix of the dialog's file kind
    const char* folderKey; // "Path" key of the folder such files go to
};

class CPackageProgressDlg : public CProgressDlgBase {
protected:
    CPackageProgressDlg(ProgressDialogOwner& owner, QWidget* parent, const PackageDialogIds& ids);
    void OnProgressCommand(WPARAM command) override;

private:
    void Reset();
    std::string NameAndSize();
    void Update();

    const PackageDialogIds& m_ids;
    ForwardBar m_bar;
    LONG m_lStart = 0;
};

class CInfoFileDlg : public CPackageProgressDlg {
public:
    explicit CInfoFileDlg(ProgressDialogOwner& owner, QWidget* parent = nullptr);
};

class CUpgradeDlg : public CPackageProgressDlg {
public:
    explicit CUpgradeDlg(ProgressDialogOwner& owner, QWidget* parent = nullptr);
};
