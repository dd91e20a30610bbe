// recording_control.h: what tests share with the recording control module (recording_control.cpp),
// the test peer that stands in for the service controls. Built once for each control file it stands
// in for, it offers the classes of that file; each control records every call by dispatch id and
// every message its window gets, keeps the menu node it is handed, and raises the events a test
// scripts. The test reaches the module's state through its export RecordingControlState.
#pragma once

#include "platform/com/control.h"

#include <functional>
#include <string>
#include <vector>

class RecordingControl : public platform::Control {
public:
    // The class of the table this control is ("CBbs", "CNavigator", ...).
    virtual std::string ClassName() const = 0;
    // Raises an event into the host, as the control would.
    virtual HRESULT Raise(DISPID id, std::vector<Variant> args) = 0;
    // The node last put into its pMenuItem property.
    virtual LPARAM MenuItem() const = 0;
};

struct RecordingState {
    // "<class> <dispid> <arguments>" for each call, "<class> msg <number> <wParam> <lParam>" for each
    // message its window handles, in order.
    std::vector<std::string> calls;
    // The controls alive now.
    std::vector<RecordingControl*> controls;
    // What a control does with a message its window gets (after recording it); none by default.
    std::function<void(RecordingControl&, UINT msg, WPARAM wParam, LPARAM lParam)> onMessage;
    // The result of a method call (not RecvMsg or the node property); none by default.
    std::function<Variant(const std::string& className, DISPID id)> answer;
    // Whether the controls' windows are refused (their creation fails).
    bool refuseCreate = false;

    // The last control of that class, or null.
    RecordingControl* Find(const std::string& className) const {
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            if ((*it)->ClassName() == className) {
                return *it;
            }
        }
        return nullptr;
    }
};

using RecordingControlStateFn = RecordingState* (*)();
