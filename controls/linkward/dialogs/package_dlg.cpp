// package_dlg.cpp: the information and upgrade package dialogs.
#include "controls/linkward/dialogs/package_dlg.h"

#include "controls/linkward/dialogs/dialog_layout.h"
#include "controls/linkward/dialogs/progress_math.h"

#include <cstring>

namespace {

// Two progress dialogs run on one class, and all that differs between them is a record of ids,
// caption, name prefix and folder key. Commands reach OnProgressCommand through the base class:
// 'A' takes the start time and writes name and size, 'B' moves the bar and writes time and rate,
// 'D' and 'E' clear the start time and the bar. 'A' has to come before 'B', because the pace is
// measured from the start it stores.
constexpr PackageDialogIds kInfoFileIds{
    202,   "\xC1\xA4\xBA\xB8\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2", // 정보파일 받기
    1000,  1006,
    216,   504,
    "$$$", "ExeDir"};
constexpr PackageDialogIds kUpgradeIds{
    206,   "Upgrade \xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2", // Upgrade 파일 받기
    220,   221,
    222,   505,
    ">>>", "TempDir"};

constexpr int kWidthDu = 220;

} // namespace

// Only a reference to ids is kept, so the record must outlive the dialog; the two constants above
// last as long as the program.
CPackageProgressDlg::CPackageProgressDlg(ProgressDialogOwner& owner, QWidget* parent,
                                         const PackageDialogIds& ids)
    : CProgressDlgBase(owner, parent, ids.templateId, ids.caption, QSize(kWidthDu, 58)), m_ids(ids) {
    AddStatic(this, m_units, ids.nameId, "", QRect(7, 7, kWidthDu - 14, 10));
    m_bar.Attach(CreateBar(ids.placeholderId, QRect(7, 20, kWidthDu - 14, 14), ids.barId));
    AddStatic(this, m_units, ids.timeId, "", QRect(7, 40, kWidthDu - 14, 10));
}

CInfoFileDlg::CInfoFileDlg(ProgressDialogOwner& owner, QWidget* parent)
    : CPackageProgressDlg(owner, parent, kInfoFileIds) {}

CUpgradeDlg::CUpgradeDlg(ProgressDialogOwner& owner, QWidget* parent)
    : CPackageProgressDlg(owner, parent, kUpgradeIds) {}

void CPackageProgressDlg::OnProgressCommand(WPARAM command) {
    switch (command) {
    case 'A':
        m_lStart = ProgressNow();
        SetControlText(m_ids.nameId, NameAndSize());
        break;
    case 'B':
        Update();
        break;
    case 'D':
    case 'E':
        Reset();
        break;
    default:
        break;
    }
}

void CPackageProgressDlg::Reset() {
    m_lStart = 0;
    m_bar.Reset();
}

std::string CPackageProgressDlg::NameAndSize() {
    const TransferValues& transfer = m_owner.Transfer();
    std::string text;
    const std::size_t prefixLength = std::strlen(m_ids.prefix);
    // A name shorter than the prefix compares unequal, so substr is reached only when the prefix
    // is there. With any other name the path is left out and the size stands alone.
    if (transfer.hostName.compare(0, prefixLength, m_ids.prefix) == 0) {
        text =
            m_owner.GetProfileString("Path", m_ids.folderKey) + "/" + transfer.hostName.substr(prefixLength);
    }
    return text + PackageSizeText(transfer.fileSize);
}

void CPackageProgressDlg::Update() {
    const TransferValues& transfer = m_owner.Transfer();
    m_bar.Advance(ProgressPercent(transfer.downloadPosition, transfer.fileSize));
    const TransferPace pace =
        MeasurePace(transfer.fileSize, transfer.downloadPosition, m_lStart, ProgressNow());
    SetControlText(m_ids.timeId, PackageTimeText(pace));
}
