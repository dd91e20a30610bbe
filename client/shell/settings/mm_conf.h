// mm_conf.h: CMMConf, the settings page "멀티미디어" (template 142): the prompt sounds ("Prompt
// Voice"/"Use", with the sound-file dialog), reading aloud ("TTS"/"UseTTS", only where the
// text-to-speech engine is installed) and the folder of the karaoke background pictures ("SingBox
// Image"/"ImagePath", empty when off). On and off are kept as "1F" and "0F".
#pragma once

#include "client/shell/widgets/property_sheet.h"

class CMMConf : public CPropertyPage {
public:
    static constexpr UINT IDD = 142;
    static constexpr UINT IDC_SOUNDEFFECT = 1026;
    static constexpr UINT IDC_TTS = 1029;
    static constexpr UINT IDC_SINGBOXIMAGE = 1032;
    static constexpr UINT IDC_FINDIMAGEDIR = 1033;
    static constexpr UINT IDC_IMAGEDIR = 1034;
    static constexpr UINT IDC_SOUNDFILES = 1307;

    CMMConf();

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The engine's registry entry names its folder, and its voice data is there.
    static BOOL IsTtsInstalled();
    // The karaoke picture folder: the folder of any file the member picks.
    void OnFindImageDir();
    void OnSoundFiles();
};
