// reader_recorder.h: a CReaderSink for the reader's tests, benchmark and fuzz target that records
// what the reader tells the play view: one line per notice in order, the output text, line writes
// and boxes. A hook can feed the reader while the host's message box is open.
#pragma once

#include "controls/reriv/gameroom/reader_sink.h"

#include <functional>
#include <string>
#include <vector>

namespace reriv::test {

class ReaderRecorder : public CReaderSink {
public:
    void PointSet(int x, int y, int value) override {
        events.push_back("point " + std::to_string(x) + " " + std::to_string(y) + " " +
                         std::to_string(value));
    }
    void BoardDumped() override { events.emplace_back("dump"); }
    void PanelUpdate() override { events.emplace_back("update"); }
    void PanelClock() override { events.emplace_back("clock"); }
    bool OutputReady() const override { return outputReady; }
    void ShowText(std::string_view text) override { shown.append(text); }
    void ShowMessage(std::string_view text) override {
        messages.emplace_back(text);
        if (duringMessage) {
            duringMessage();
        }
    }
    void WriteLine(std::string_view bytes) override { writes.emplace_back(bytes); }
    void RoomEnded() override { events.emplace_back("ended"); }
    void PlayWave(int resource, bool synchronous) override {
        events.push_back("wave " + std::to_string(resource) + (synchronous ? " sync" : " async"));
    }

    bool outputReady = true;
    std::vector<std::string> events;
    std::string shown;
    std::vector<std::string> messages;
    std::vector<std::string> writes;
    std::function<void()> duringMessage;
};

} // namespace reriv::test
