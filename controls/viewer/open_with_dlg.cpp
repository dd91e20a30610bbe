// open_with_dlg.cpp: the open-with dialog's controls and their enabling rules.
#include "controls/viewer/open_with_dlg.h"

#include "controls/viewer/dlg_file_select.h"
#include "controls/viewer/viewer_layout.h"
#include "controls/viewer/viewer_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace viewer_text;

// Asks how one file is to be opened. The constructor lays out the controls and connects their
// signals, and OnInitDialog fills them and sets which are enabled from the mode and viewer flags.
// OnPick and OnToggleViewer then change the choice, and OnOK turns it into a result code. The
// choice itself stays in the public fields, where the caller can read the program and the flags
// after the dialog ends.
COpenWithDlg::COpenWithDlg(QWidget* parent, const std::string& fileName, const std::string& program,
                           bool runMode, bool imageViewer, bool mediaPlayer)
    : CDialog(parent), m_strProgram(program), m_bImageViewer(imageViewer), m_bMediaPlayer(mediaPlayer),
      m_strFileName(fileName), m_strGivenProgram(program), m_bRunMode(runMode) {
    setObjectName(QString::number(102));
    setFont(ViewerDialogFont());
    setWindowTitle(Text(kOpenWithCaption));
    const DialogUnits units(font());
    setFixedSize(units.X(186), units.Y(122));
    m_pRun = PlaceControl(new QPushButton(Text(kRun), this), units, 1, QRect(149, 5, 30, 14));
    m_pRun->setDefault(true);
    QPushButton* cancel =
        PlaceControl(new QPushButton(Text(kCancel), this), units, 2, QRect(149, 27, 30, 14));
    PlaceControl(new QLabel(Text(kFileNameLabel), this), units, 204, QRect(7, 5, 120, 8));
    QLineEdit* name =
        PlaceControl(new QLineEdit(platform::FromCp949(fileName), this), units, 201, QRect(7, 19, 134, 12));
    name->setReadOnly(true);
    m_pProgramLabel = PlaceControl(new QLabel(Text(kProgramLabel), this), units, 205, QRect(7, 37, 120, 8));
    m_pProgram = PlaceControl(new QLineEdit(this), units, 202, QRect(7, 51, 134, 12));
    m_pProgram->setReadOnly(true);
    m_pPick = PlaceControl(new QPushButton(Text(kPick), this), units, 3, QRect(149, 50, 30, 14));
    PlaceControl(new QGroupBox(this), units, 0, QRect(7, 67, 172, 48));
    m_pImage = PlaceControl(new QCheckBox(Text(kUseImageViewer), this), units, 203, QRect(12, 76, 154, 8));
    m_pPlayer = PlaceControl(new QCheckBox(Text(kUsePlayer), this), units, 208, QRect(12, 89, 154, 8));
    m_pAlways = PlaceControl(new QCheckBox(Text(kAlways), this), units, 206, QRect(12, 102, 154, 8));
    for (QCheckBox* box : {m_pImage, m_pPlayer, m_pAlways}) {
        box->raise(); // above the group box
    }
    connect(m_pRun, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_pPick, &QPushButton::clicked, this, [this] { OnPick(); });
    // The clicked signal is not emitted by setChecked, so filling the boxes in OnInitDialog does
    // not run the toggle handler.
    connect(m_pImage, &QCheckBox::clicked, this, [this] { OnToggleViewer(); });
    connect(m_pPlayer, &QCheckBox::clicked, this, [this] { OnToggleViewer(); });
    connect(m_pAlways, &QCheckBox::clicked, this, [this](bool on) { m_bAlways = on; });
}

BOOL COpenWithDlg::OnInitDialog() {
    m_pProgram->setText(platform::FromCp949(m_strProgram));
    m_pImage->setChecked(m_bImageViewer);
    m_pPlayer->setChecked(m_bMediaPlayer);
    m_pAlways->setChecked(m_bAlways);
    // OnPick is the first place that can enable this box; OnToggleViewer leaves it alone until
    // m_bPicked is set.
    m_pAlways->setEnabled(false);
    // The file itself is started, so there is no program or viewer to choose and only Run and
    // Cancel stay usable.
    if (m_bRunMode) {
        EnableProgramFields(false);
        m_pImage->setEnabled(false);
        m_pPlayer->setEnabled(false);
    } else if (m_bImageViewer || m_bMediaPlayer) {
        // A preselected viewer takes the place of a program. Its own box stays enabled, so
        // clearing it brings the program fields back. With both flags set, the player box is the
        // one disabled, though still checked.
        EnableProgramFields(false);
        (m_bImageViewer ? m_pPlayer : m_pImage)->setEnabled(false);
    } else {
        // Neither viewer is on offer, so Run has to wait until there is a program.
        m_pImage->setEnabled(false);
        m_pPlayer->setEnabled(false);
        m_pRun->setEnabled(!m_strProgram.empty());
    }
    return TRUE;
}

void COpenWithDlg::EnableProgramFields(bool enable) {
    m_pProgramLabel->setEnabled(enable);
    m_pProgram->setEnabled(enable);
    m_pPick->setEnabled(enable);
}

void COpenWithDlg::OnToggleViewer() {
    // Both viewer boxes arrive here and sender() tells them apart. It is null outside a signal;
    // then no flag changes and the program fields are enabled.
    QCheckBox* box = qobject_cast<QCheckBox*>(sender());
    const bool set = box && box->isChecked();
    if (box == m_pImage) {
        m_bImageViewer = set;
    } else if (box == m_pPlayer) {
        m_bMediaPlayer = set;
    }
    EnableProgramFields(!set);
    if (m_bPicked) {
        m_pAlways->setEnabled(!set);
    }
}

void COpenWithDlg::OnPick() {
    CDlgFileSelect chooser(this);
    chooser.m_strTitle = kProgramTitle;
    chooser.m_strFilter = kProgramFilter;
    chooser.m_strFileName = "*.exe";
    // Leaving the chooser without a path keeps the earlier program and button states.
    if (chooser.DoModal() != platform::IDOK || chooser.GetPathName().empty()) {
        return;
    }
    // Paths have no short form here: the path is its own.
    m_strProgram = chooser.GetPathName();
    m_pRun->setEnabled(true);
    // Offered only for a program other than the one the dialog was given: given a.exe, picking
    // b.exe enables the box and picking a.exe again disables it. The comparison is by bytes, so
    // case counts.
    m_pAlways->setEnabled(!m_strProgram.empty() && m_strProgram != m_strGivenProgram);
    m_pProgram->setText(platform::FromCp949(m_strProgram));
    m_bPicked = TRUE;
}

void COpenWithDlg::OnOK() {
    // Tested before the viewer flags, so that a program file ends with the run result whatever
    // they say.
    if (m_bRunMode) {
        EndDialog(kRunResult);
        return;
    }
    // A viewer flag outranks a program picked earlier, and the picture viewer outranks the player:
    // with both flags set the result is 104.
    if (m_bImageViewer) {
        EndDialog(kImageResult);
    } else if (m_bMediaPlayer) {
        EndDialog(kPlayerResult);
    } else if (!m_strProgram.empty()) {
        EndDialog(kRunResult);
    } else {
        // Reached, for example, when a preselected viewer box is cleared and no program is set, as
        // Run is still enabled then. Without EndDialog the dialog stays open for another choice.
        platform::MessageBox(this, Cp949(kNoProgram), "", platform::MB_OK);
    }
}
