// videotex_input.cpp: where the decoder's bytes come from: the running macro, bytes pushed back
// into the history ring, or the line, waited for when a command needs more.
#include "controls/term/videotex/videotex.h"

namespace videotex {

bool CVideotex::HasBufferedInput() {
    buffered_ = macroDepth_ > 0 || pushback_ > 0;
    return buffered_;
}

void CVideotex::RecordInput(std::uint8_t byte) {
    if (stopped_ || buffered_) {
        return;
    }
    history_[historyIndex_] = byte;
    historyIndex_ = (historyIndex_ + 1) % static_cast<int>(history_.size());
}

int CVideotex::ReadLine() {
    for (;;) {
        const int b = ReadByte();
        if (stopped_) {
            return -1;
        }
        if (b == kNoData) {
            continue;
        }
        if (b < 0 || b > 255) {
            // The line is gone: end as the host would have ended the mode.
            Stop();
            return -1;
        }
        return b;
    }
}

std::uint8_t CVideotex::NextByte() {
    if (stopped_) {
        return 0;
    }
    ReadUndo undo;
    std::uint8_t b = 0;
    if (macroDepth_ > 0 && ++replayed_ > kMacroReplayLimit) {
        // A macro that keeps calling itself: give up the running macros and read the line.
        macroDepth_ = 0;
        macro_ = {};
    }
    if (macroDepth_ > 0) {
        undo = {true, macroDepth_, macro_};
        const std::vector<std::uint8_t>& body = *macro_.body;
        b = body[macro_.pos++];
        if (macro_.pos >= body.size() || body[macro_.pos] == 0x85) {
            macro_ = returnStack_[macroDepth_ - 1];
            --macroDepth_;
        }
    } else if (pushback_ > 0) {
        const int size = static_cast<int>(history_.size());
        b = history_[(historyIndex_ - pushback_ + size) % size];
        --pushback_;
    } else {
        const int v = ReadLine();
        if (v < 0) {
            return 0;
        }
        b = static_cast<std::uint8_t>(v);
        buffered_ = false;
        replayed_ = 0;
        history_[historyIndex_] = b;
        historyIndex_ = (historyIndex_ + 1) % static_cast<int>(history_.size());
    }
    // Keep how to take the last two reads back.
    if (undoCount_ == static_cast<int>(undo_.size())) {
        undo_[0] = undo_[1];
        --undoCount_;
    }
    undo_[undoCount_++] = undo;
    return b;
}

void CVideotex::UnreadByte() {
    if (stopped_ || undoCount_ == 0) {
        return;
    }
    const ReadUndo undo = undo_[--undoCount_];
    if (undo.fromMacro) {
        // Back into the macro the byte came from, also when reading it had left that macro.
        macroDepth_ = undo.depth;
        macro_ = undo.cursor;
    } else if (pushback_ < static_cast<int>(history_.size())) {
        ++pushback_;
    }
}

} // namespace videotex
