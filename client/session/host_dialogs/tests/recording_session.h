// recording_session.h: the session as the host dialogs' tests play it: every request the dialog
// sends, the host's records queued for it in the service-data ring, and a frame window that notes
// the events handed on to it (and what the ring held then).
#pragma once

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/session_messages.h"
#include "tests/support/service_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class RecordingSession : public CHostDialogSession {
public:
    struct Command {
        std::string text;
        char letter;
        LONG option;
        friend bool operator==(const Command&, const Command&) = default;
    };

    class Frame : public MessageWindow {
    public:
        explicit Frame(RecordingSession& session) : m_session(session) {}
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
            if (msg == WM_HOSTEVENT) {
                events.push_back({static_cast<char>(wParam), lParam, m_session.records.size()});
            }
            return 0;
        }
        struct Event {
            char letter;
            LPARAM lParam;
            std::size_t recordsLeft;
        };
        std::vector<Event> events;

    private:
        RecordingSession& m_session;
    };

    void SendHostCommand(const std::string& text, char letter, LONG option) override {
        commands.push_back({text, letter, option});
    }
    LPARAM GetSvcData(char** data, LONG* length, short option) override {
        return records.Get(data, length, option);
    }
    void UpdateSvcData(LONG count) override { records.Take(count); }
    HWND GetMainWnd() override { return frame.GetSafeHwnd(); }

    // A host record as the ring holds it, with its zero.
    void Answer(const std::string& text) { records.push_back(text + std::string(1, '\0')); }

    std::vector<Command> commands;
    ServiceRecords records;
    Frame frame{*this};
};
