// mp3_decode_thread.h: the decoding thread of the player. It decodes the stream of the shared block
// frame by frame into the wave output, carries out stop and seek requests at frame boundaries, and
// posts the player's messages to the block's owner.
#pragma once

#include "platform/core/messages.h"

struct CMP3PlayBlock;

constexpr UINT WM_MP3_POSITION = 0x5F18;
constexpr UINT WM_MP3_SEEKED = 0x5F1B;
constexpr UINT WM_MP3_END = 0xDDDD;
// Posted to the player's own window when the wave device cannot be opened (the box is shown there,
// on the user-interface thread).
constexpr UINT WM_MP3_DEVICEERROR = WM_USER + 0x5F1;

// The thread's body: 0 after the end of the stream or a stop, 1 when no output could be opened or a
// seek failed (nothing is posted to the owner then).
int MP3DecodeThread(CMP3PlayBlock& block);
