// prompt_sound.cpp: the client's prompt sounds, which the member can switch off as a whole.
#include "client/session/service_manager.h"

#include "client/shell/winapp.h"
#include "veskutil/sound.h"

void CServiceManager::PlayPromptWave(const std::string& path, BOOL async) {
    const std::string use = AfxGetApp()->GetProfileString("Prompt Voice", "Use", "0F");
    if (!use.empty() && use[0] == '1') {
        PlayWaveFile(path.c_str(), async);
    }
}
