// prompt_voice.h: the member's prompt sounds (a message arrives, someone enters or leaves), shared
// by the controls that announce such events. The member switches them on and picks a wave file per
// event under HKEY_CURRENT_USER "Software\Orvane\LumoWin\Prompt Voice". Texts are CP949 bytes.
#pragma once

#include "platform/core/wintypes.h"

// When the value "Use" is not empty and does not begin with '0', plays the wave file stored under
// valueName (a path of at most 259 bytes; a longer one plays nothing) with PlayWaveFile(path, flags);
// otherwise nothing happens.
void PlayPromptVoice(const char* valueName, int flags);
