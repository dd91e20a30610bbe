// sound.h: the prompt sounds and the one background sound that the client and its controls share.
// A prompt is a wave file played once; the background sound is a wave or MIDI file played through
// the multimedia device named "SOUNDLOOP", of which there is at most one. Paths are file paths
// (CP949 bytes). Failures are silent. User-interface thread only.
#pragma once

#include "platform/core/wintypes.h"

// Nothing when path is null or the file does not exist. With async the sound starts and the call
// returns; otherwise the file is read whole into memory and played from there, and the call returns
// when it has played.
void PlayWaveFile(const char* path, BOOL async);

// Nothing for a null or empty path. Otherwise the background sound before is stopped and closed,
// and the file is opened (as a wave file, or a MIDI file when wave is FALSE) and played from the
// start, once.
void PlaySndLoop(const char* path, BOOL wave);

// Stops and closes the background sound.
void StopSndLoop();

// Plays the background sound on from where it was stopped.
void ResumeSndLoop();
