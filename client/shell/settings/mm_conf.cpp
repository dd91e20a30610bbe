// mm_conf.cpp: the multimedia page's check boxes, its two dialogs and what it keeps.
#include "client/shell/settings/mm_conf.h"

#include "client/shell/settings/chosen_folder.h"
#include "client/shell/settings/page_controls.h"
#include "client/shell/settings/sound_file_dlg.h"
#include "client/shell/winapp.h"
#include "platform/files/file_names.h"
#include "platform/prompt/file_dialog.h"
#include "platform/registry/registry.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Moves the multimedia settings between the profile and the page's controls. The constructor
// builds the controls and ties the buttons and the folder field to their check boxes; OnInitDialog
// then sets ticks and enabled states from the stored values. A picked folder stays in the field
// until OnOK writes it. The speech box also depends on IsTtsInstalled, which looks in the registry
// and on disk.
constexpr char kCaption[] = "\xB8\xD6\xC6\xBC\xB9\xCC\xB5\xF0\xBE\xEE"; // 멀티미디어
// "SOFTWARE\LG소프트\LG소리글", the text-to-speech engine's key
constexpr char kTtsKey[] = "SOFTWARE\\LG\xBC\xD2\xC7\xC1\xC6\xAE\\LG\xBC\xD2\xB8\xAE\xB1\xDB";
constexpr char kTtsData[] = "lgtts_data\\V_VQ.VQ";
// "노래방 배경이미지 디렉토리" (karaoke background picture folder)
constexpr char kImageDirTitle[] =
    "\xB3\xEB\xB7\xA1\xB9\xE6 \xB9\xE8\xB0\xE6\xC0\xCC\xB9\xCC\xC1\xF6 \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE";

// OnInitDialog tells the two values apart by their first character alone, so that character has to
// stay '1' or '0'.
std::string OnOff(bool on) {
    return on ? "1F" : "0F";
}

} // namespace

CMMConf::CMMConf() : CPropertyPage(IDD, kCaption) {
    PageControls controls(this, 230, 140);
    controls.Check(IDC_SOUNDEFFECT, "\xBB\xE7\xBF\xEE\xB5\xE5 \xC8\xBF\xB0\xFA", 15, 15, 90,
                   10); // 사운드 효과
    controls.Button(IDC_SOUNDFILES, "\xBB\xE7\xBF\xEE\xB5\xE5 \xC6\xC4\xC0\xCF \xC1\xF6\xC1\xA4...", 120, 13,
                    95,
                    14);                                            // 사운드 파일 지정...
    controls.Check(IDC_TTS, "TTS\xC0\xBD\xBC\xBA", 15, 40, 90, 10); // TTS음성
    controls.Check(IDC_SINGBOXIMAGE,
                   "\xB3\xEB\xB7\xA1\xB9\xE6 \xB9\xE8\xB0\xE6\xC0\xCC\xB9\xCC\xC1\xF6 \xBC\xB3\xC1\xA4", 15,
                   65, 100, 10); // 노래방 배경이미지 설정
    controls.Button(IDC_FINDIMAGEDIR, "\xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE\xC3\xA3\xB1\xE2...", 120, 63, 95,
                    14); // 디렉토리찾기...
    controls.Edit(IDC_IMAGEDIR, 25, 82, 190, 12);

    auto* sound = PageItem<QCheckBox>(this, IDC_SOUNDEFFECT);
    // clicked is emitted when the user works the box, not by setChecked, so these handlers do not
    // run while OnInitDialog fills the page; it has to set the enabled states itself.
    connect(sound, &QCheckBox::clicked, this,
            [this](bool on) { PageItem<QPushButton>(this, IDC_SOUNDFILES)->setEnabled(on); });
    connect(PageItem<QCheckBox>(this, IDC_SINGBOXIMAGE), &QCheckBox::clicked, this, [this](bool on) {
        PageItem<QPushButton>(this, IDC_FINDIMAGEDIR)->setEnabled(on);
        PageItem<QLineEdit>(this, IDC_IMAGEDIR)->setEnabled(on);
    });
    connect(PageItem<QPushButton>(this, IDC_SOUNDFILES), &QPushButton::clicked, this, &CMMConf::OnSoundFiles);
    connect(PageItem<QPushButton>(this, IDC_FINDIMAGEDIR), &QPushButton::clicked, this,
            &CMMConf::OnFindImageDir);
}

BOOL CMMConf::IsTtsInstalled() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kTtsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return FALSE;
    }
    char path[261] = {};
    // One byte less than the buffer is offered, 260 of 261, so the zeroed last byte ends the
    // string even if the stored value has no terminator. A longer value makes the query fail and
    // counts as not installed.
    DWORD size = sizeof(path) - 1;
    DWORD type = 0;
    const LONG result =
        RegQueryValueEx(key, "TTSPath", nullptr, &type, reinterpret_cast<LPBYTE>(path), &size);
    // The key is closed before the result is judged, so both returns below leave no handle open.
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ || path[0] == '\0') {
        return FALSE;
    }
    return platform::ResolvePathNoCase(path, kTtsData).has_value();
}

BOOL CMMConf::OnInitDialog() {
    CWinApp* app = AfxGetApp();
    auto* sound = PageItem<QCheckBox>(this, IDC_SOUNDEFFECT);
    auto* soundFiles = PageItem<QPushButton>(this, IDC_SOUNDFILES);
    const std::string use = app->GetProfileString("Prompt Voice", "Use", "0F");
    // A value that starts with neither '0' nor '1', or is empty, leaves the controls as the
    // constructor made them.
    if (!use.empty() && use[0] == '0') {
        sound->setChecked(false);
        soundFiles->setEnabled(false);
    } else if (!use.empty() && use[0] == '1') {
        sound->setChecked(true);
        soundFiles->setEnabled(true);
    }

    auto* tts = PageItem<QCheckBox>(this, IDC_TTS);
    const std::string useTts = app->GetProfileString("TTS", "UseTTS", "0F");
    if (!useTts.empty() && useTts[0] == '0') {
        tts->setChecked(false);
        // With speech off the box is still enabled if the engine is there, so that the user can
        // turn it on.
        tts->setEnabled(IsTtsInstalled());
    } else if (!useTts.empty() && useTts[0] == '1') {
        const bool installed = IsTtsInstalled();
        // A stored "1F" without the engine shows a clear, disabled box, and OnOK then writes "0F".
        tts->setChecked(installed);
        tts->setEnabled(installed);
    }

    const std::string imagePath = app->GetProfileString("SingBox Image", "ImagePath");
    // There is no separate switch for the pictures: a stored folder is what ticks the box and
    // enables its button and field.
    const bool pictures = !imagePath.empty();
    PageItem<QCheckBox>(this, IDC_SINGBOXIMAGE)->setChecked(pictures);
    PageItem<QPushButton>(this, IDC_FINDIMAGEDIR)->setEnabled(pictures);
    auto* folder = PageItem<QLineEdit>(this, IDC_IMAGEDIR);
    folder->setEnabled(pictures);
    folder->setText(platform::FromCp949(imagePath));
    return TRUE;
}

void CMMConf::OnSoundFiles() {
    CSoundFileDlg dialog(this);
    // The dialog's result is not used here, and the page's OnOK writes nothing about the sound
    // files.
    dialog.DoModal();
}

void CMMConf::OnFindImageDir() {
    auto* folder = PageItem<QLineEdit>(this, IDC_IMAGEDIR);
    platform::FileOpenRequest request;
    request.title = kImageDirTitle;
    request.initialDir = platform::ToCp949(folder->text());
    request.defaultExt = "*.*";
    request.filter = "*.*|*.*|";
    // When no file comes back, the field keeps its text.
    if (const std::optional<std::string> chosen = platform::ChooseFileToOpen(this, request)) {
        folder->setText(platform::FromCp949(FolderOfChosenFile(*chosen)));
    }
}

void CMMConf::OnOK() {
    CWinApp* app = AfxGetApp();
    app->WriteProfileString("Prompt Voice", "Use",
                            OnOff(PageItem<QCheckBox>(this, IDC_SOUNDEFFECT)->isChecked()).c_str());
    app->WriteProfileString("TTS", "UseTTS", OnOff(PageItem<QCheckBox>(this, IDC_TTS)->isChecked()).c_str());
    const bool pictures = PageItem<QCheckBox>(this, IDC_SINGBOXIMAGE)->isChecked();
    // Clearing the box only disables the field, so its text is still there if the box is ticked
    // again before OK. On OK a clear box stores an empty path; a ticked box with an empty field
    // stores the same and opens clear next time.
    const std::string folder =
        pictures ? platform::ToCp949(PageItem<QLineEdit>(this, IDC_IMAGEDIR)->text()) : "";
    app->WriteProfileString("SingBox Image", "ImagePath", folder.c_str());
}
