// decode_state.cpp: the module's one decoded message model.
#include "libs/veskmime/decode_records.h"

namespace veskmime {

void DecodeState::ClearRecords() {
    currentMessage = nullptr;
    currentMultiPart = nullptr;
    currentPart = nullptr;
    unsavedPart.reset();
    savedParts.clear();
    multiParts.clear();
    messages.clear();
    takenNames.clear();
    bodyTextsSaved = 0;
}

DecodeState& State() {
    static DecodeState state;
    return state;
}

} // namespace veskmime
