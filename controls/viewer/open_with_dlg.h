// open_with_dlg.h: COpenWithDlg, the viewer's open-with dialog (template 102, "파일 보기", 186 x 122
// dialog units): it shows the file and the program that will open it, lets the member pick another
// program or the viewer's own picture window or media player, and whether to keep the program for
// the file's kind. It ends with 1 (run), 104 (picture window), 105 (media player) or cancel.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class COpenWithDlg : public CDialog {
public:
    static constexpr int kRunResult = 1;
    static constexpr int kImageResult = 104;
    static constexpr int kPlayerResult = 105;

    // runMode: the file is a program and is started itself. Texts are CP949.
    COpenWithDlg(QWidget* parent, const std::string& fileName, const std::string& program, bool runMode,
                 bool imageViewer, bool mediaPlayer);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // "지정": the program chooser.
    void OnPick();
    void OnToggleViewer();

    std::string m_strProgram;
    BOOL m_bImageViewer;
    BOOL m_bMediaPlayer;
    BOOL m_bAlways = FALSE;
    BOOL m_bPicked = FALSE;

    QPushButton* RunButton() const { return m_pRun; }
    QCheckBox* ImageBox() const { return m_pImage; }
    QCheckBox* PlayerBox() const { return m_pPlayer; }
    QCheckBox* AlwaysBox() const { return m_pAlways; }
    QPushButton* PickButton() const { return m_pPick; }
    QLineEdit* ProgramEdit() const { return m_pProgram; }

private:
    void EnableProgramFields(bool enable);

    std::string m_strFileName;
    std::string m_strGivenProgram;
    bool m_bRunMode;
    QPushButton* m_pRun;
    QLabel* m_pProgramLabel;
    QLineEdit* m_pProgram;
    QPushButton* m_pPick;
    QCheckBox* m_pImage;
    QCheckBox* m_pPlayer;
    QCheckBox* m_pAlways;
};
