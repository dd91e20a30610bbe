// profile_defaults.cpp: the profile defaults that every start writes where a value is missing, in
// the order the start-up has always written them.
#include "client/shell/default_services.h"
#include "client/shell/lumo_app.h"
#include "client/shell/window_placement.h"

#include "platform/registry/profile_file.h"
#include "veskutil/fontsize.h"

#include <string>

namespace {

// Fills the profile with start values so that later reads find an entry. WriteProfileDefaults
// first settles the root folder, SysDir, and passes it to WriteFolderDefaults; the prompt sounds
// and the SingBox picture path are then built from the folder entries read back from the profile,
// so the folders must come first. Most steps test one entry and write when it is empty or missing,
// which keeps the user's own values, and some tests stand for a whole group of entries. The tables
// hold the folder, sound and font defaults that the three helpers loop over.
struct FolderDefault {
    const char* key;
    const char* folder;
};

// WriteFolderDefaults compares against the key "VoiceDir", and "ImageDir" and "VoiceDir" are read
// back later by name, so a renamed key must change in those places too.
constexpr FolderDefault kFolders[] = {
    {"ExeDir", "BIN"},   {"ZvsDir", "ZVS"},     {"ImageDir", "IMAGE"},   {"ImageOnDir", "IMAGEON"},
    {"TimeDir", "TIME"}, {"VoiceDir", "VOICE"}, {"ScriptDir", "SCRIPT"}, {"UpDir", "UP"},
    {"DownDir", "DOWN"}, {"TempDir", "TEMP"},   {"MusicDir", "MUSIC"},   {"MailDir", "MAIL"},
    {"OCLDir", "OCL"},
};

struct PromptSound {
    const char* key;
    const char* file;
};

constexpr PromptSound kPromptSounds[] = {
    {"Start Wave File", "Start.Wav"},
    {"Login Wave File", "Login.Wav"},
    {"End Wave File", "Logout.Wav"},
    {"File Upload Wave File", "Up.Wav"},
    {"File Download Wave File", "Down.Wav"},
    {"Content Display Wave File", "Check.Wav"},
    {"File UpDown Error Wave File", "Error.Wav"},
    {"Enter Wave File", "ChatIn.Wav"},
    {"Leave Wave File", "ChatOut.Wav"},
    {"Memo Wave File", "Memo.Wav"},
    {"Mail Wave File", "Mail.Wav"},
};

// A negative height follows the platform's font convention: it gives the character height in
// pixels without the internal leading.
struct FontDefault {
    const char* section;
    int height;
    const char* faceName;
};

// "굴림체" and "굴림" (the fixed and the proportional Korean face).
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";
constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";
// The list font's height is 9 points on this screen; the others are fixed pixel heights.
constexpr int kHeightFromPoints = 0;

constexpr FontDefault kFonts[] = {
    {"Tree Font", -12, kGulimChe},
    {"List Font", kHeightFromPoints, kGulim},
    {"Viewer Font", -13, kGulimChe},
};

} // namespace

void CLumoApp::WriteProfileDefaults() {
    // A stored SysDir wins over the install root, so the folder defaults below follow the stored
    // value even when the program now runs from another root.
    std::string sysDir = GetProfileString("Path", "SysDir");
    if (sysDir.empty()) {
        sysDir = m_installRoot.string();
        WriteProfileString("Path", "SysDir", sysDir.c_str());
    }
    // Written on every start, whatever is there, and into the WIN.INI of the install's Windows
    // folder rather than the program's own profile. The path ends in a slash here, unlike the
    // stored SysDir.
    WritePrivateProfileString("VeskSetupTmp", "Path", (sysDir + "/").c_str(),
                              (install::WindowsFolder(m_installRoot) / "WIN.INI").c_str());

    WriteFolderDefaults(sysDir);
    if (GetProfileString("Version", "VersionFileName").empty()) {
        WriteProfileString("Version", "VersionFileName", "Version.Ini");
    }
    if (GetProfileString("GoEntry", "GoEntryFileName").empty()) {
        WriteProfileString("GoEntry", "GoEntryFileName", "Go.Ini");
    }
    // An empty entry counts as missing, so this writes an empty text again on each start until the
    // list has a first entry.
    if (GetProfileString("Go List", "GO LIST ENTRY 1").empty()) {
        WriteProfileString("Go List", "GO LIST ENTRY 1", "");
    }
    if (GetProfileString("FIND LIST", "FIND LIST ENTRY 1").empty()) {
        WriteProfileString("FIND LIST", "FIND LIST ENTRY 1", "");
    }
    // UseTTS decides for both values: when it is missing, DbDir is written as well, even over an
    // existing one.
    if (GetProfileString("TTS", "UseTTS").empty()) {
        WriteProfileString("TTS", "UseTTS", "0M");
        WriteProfileString("TTS", "DbDir", (sysDir + "/TTSDB").c_str());
    }
    if (GetProfileString("MainWnd", "WindowPos").empty()) {
        // The screen size is read only when no placement is stored; a later change of screen does
        // not alter a saved placement.
        const QSize screen = ScreenSize();
        WriteProfileString(
            "MainWnd", "WindowPos",
            FormatWindowPlacement(DefaultWindowPlacement(screen.width(), screen.height())).c_str());
    }
    WriteFontDefaults();
    WritePromptVoiceDefaults();
    // Built from the stored ImageDir, not from SysDir, so a picture folder the user has moved is
    // respected.
    if (GetProfileString("SingBox Image", "ImagePath").empty()) {
        WriteProfileString("SingBox Image", "ImagePath",
                           (GetProfileString("Path", "ImageDir") + "/SINGBOX").c_str());
    }
    // The marker for a missing value is -2 because -1 is itself the default stored here; asking
    // with -1 could not tell the two apart.
    if (static_cast<int>(GetProfileInt("IMAGE EFFECT", "EffectType", -2)) == -2) {
        WriteProfileInt("IMAGE EFFECT", "EffectType", -1);
    }
    if (static_cast<int>(GetProfileInt("MENU NAVIGATOR", "Show", -1)) == -1) {
        WriteProfileInt("MENU NAVIGATOR", "Show", 0);
        WriteProfileInt("MENU NAVIGATOR", "Width", 150);
    }
    if (static_cast<int>(GetProfileInt("Default Menu Image", "Use", -1)) == -1) {
        WriteProfileInt("Default Menu Image", "Use", 0);
    }
    // Pictures of earlier versions were JPEG; the exact old names become the GIF ones.
    const std::string login = GetProfileString("Default Advs", "Login");
    if (login.empty() || login == "loginadv.jpg") {
        WriteProfileString("Default Advs", "Login", "loginadv.gif");
    }
    const std::string notice = GetProfileString("Default Advs", "Notice");
    if (notice.empty() || notice == "noticeadv.jpg") {
        WriteProfileString("Default Advs", "Notice", "noticeadv.gif");
    }
    // ConnectMode alone decides whether the whole set of service defaults is written.
    if (GetProfileString("Services", "ConnectMode").empty()) {
        WriteDefaultServices(GetRegistryRoot() + "\\Services");
    }
    // Has no test for an existing value: each start sets the status back to 0, whatever the last
    // run left.
    WriteProfileInt("Connect Status", "Status", 0);
    // AutoHeadAppend stands for all four entries; if it is missing, the head and tail words are
    // emptied too.
    if (static_cast<int>(GetProfileInt("MailHead", "AutoHeadAppend", -1)) == -1) {
        WriteProfileString("MailHead", "HeadWord", "");
        WriteProfileString("MailHead", "TailWord", "");
        WriteProfileInt("MailHead", "AutoHeadAppend", 0);
        WriteProfileInt("MailHead", "AutoBodyAppend", 1);
    }
}

void CLumoApp::WriteFolderDefaults(const std::string& sysDir) {
    for (const FolderDefault& folder : kFolders) {
        if (!GetProfileString("Path", folder.key).empty()) {
            continue;
        }
        // With a SysDir of /lumo, the key MailDir becomes /lumo/MAIL.
        WriteProfileString("Path", folder.key, (sysDir + "/" + folder.folder).c_str());
        // Prompt sounds are on from the first start.
        if (std::string(folder.key) == "VoiceDir") {
            // Reached only when VoiceDir itself was missing, so a user who later changes this
            // setting keeps the choice on the following starts.
            WriteProfileString("Prompt Voice", "Use", "1F");
        }
    }
}

void CLumoApp::WriteFontDefaults() {
    for (const FontDefault& font : kFonts) {
        // A height of 0 means the font was never stored. Any other height leaves the whole section
        // alone, including its face and colours.
        if (GetProfileInt(font.section, "HEIGHT", 0) != 0) {
            continue;
        }
        // 0 can serve as the marker in the table because a stored height of 0 would count as
        // missing anyway.
        const int height = font.height == kHeightFromPoints ? Point2LFHeight(nullptr, 9) : font.height;
        WriteProfileInt(font.section, "HEIGHT", height);
        WriteProfileInt(font.section, "WIDTH", 0);
        WriteProfileInt(font.section, "ESCAPEMENT", 0);
        WriteProfileInt(font.section, "ORIENTATION", 0);
        WriteProfileInt(font.section, "WEIGHT", 400);
        WriteProfileInt(font.section, "ITALIC", 0);
        WriteProfileInt(font.section, "UNDERLINE", 0);
        WriteProfileInt(font.section, "STRIKEOUT", 0);
        WriteProfileInt(font.section, "CHARSET", 129);
        WriteProfileInt(font.section, "OUTPRECISION", 3);
        WriteProfileInt(font.section, "CLIPPRECISION", 2);
        WriteProfileInt(font.section, "QUALITY", 1);
        WriteProfileInt(font.section, "PITCHANDFAMILY", 17);
        WriteProfileString(font.section, "FACENAME", font.faceName);
        WriteProfileString(font.section, "FONTCOLOR", "0");
        // The colours are stored as decimal text: 16777215 is 0xFFFFFF, white, behind the text
        // colour 0, black.
        WriteProfileString(font.section, "BKCOLOR", "16777215");
    }
}

// Needs VoiceDir to be in the profile already, as the full path of each sound is stored. Changing
// VoiceDir later does not move the paths written here.
void CLumoApp::WritePromptVoiceDefaults() {
    const std::string voiceDir = GetProfileString("Path", "VoiceDir");
    for (const PromptSound& sound : kPromptSounds) {
        if (GetProfileString("Prompt Voice", sound.key).empty()) {
            WriteProfileString("Prompt Voice", sound.key, (voiceDir + "/" + sound.file).c_str());
        }
    }
}
