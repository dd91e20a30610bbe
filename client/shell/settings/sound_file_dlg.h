// sound_file_dlg.h: CSoundFileDlg, the sound-file settings (dialog 248, "사운드 파일 지정"): the
// wave file the client plays in each of eleven situations, listed in a CListCtrlEx and chosen row
// by row through the file-open dialog; OK writes all eleven to the profile section "Prompt Voice",
// where the prompt players read them. The multimedia settings page opens it.
#pragma once

#include "platform/dialog/dialog.h"
#include "platform/prompt/file_dialog.h"

#include <string>
#include <vector>

class CListCtrlEx;

class CSoundFileDlg : public CDialog {
public:
    static constexpr UINT IDD = 248;
    static constexpr UINT IDC_SOUNDLIST = 1000;

    // Reads where the file dialog starts: "Path"/"VoiceDir".
    explicit CSoundFileDlg(QWidget* parent = nullptr);

    // Runs when the dialog is first shown: the entries from the profile, the columns and rows.
    BOOL OnInitDialog() override;
    // Asks for the row's wave file; on a choice the row takes it and later dialogs start in its
    // folder.
    void ChooseFile(int nItem);
    // Writes the eleven paths and closes.
    void OnOK() override;

    CListCtrlEx* GetList() const { return m_pList; }
    // The path a row holds now (CP949).
    const std::string& GetPath(int nItem) const { return m_entries.at(static_cast<std::size_t>(nItem)).path; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SoundEntry {
        std::string label;
        std::string path;
    };

    std::vector<SoundEntry> m_entries;
    platform::FileOpenRequest m_fileDialog;
    CListCtrlEx* m_pList;
};
