// decode_sink.h: the parser callbacks with which CDecodeMime::DecodeMail builds the decoded message
// model and saves the parts' bodies into the output folder as they arrive.
#pragma once

#include "libs/veskmime/parser/vesk_libmime.h"

namespace veskmime {

// Fills the 22 callback slots.
void FillDecodeSink(mimeDataSink* sink);

} // namespace veskmime
