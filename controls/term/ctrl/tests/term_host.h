// term_host.h: the recording service host with what the terminal control also asks of its host:
// integer profile reads and profile writes (into the same table), the terminal ring (events 200 and
// 201, with every count 201 consumed) and the raw bytes for the line (event 202).
#pragma once

#include "tests/support/service_host.h"

#include <QCoreApplication>
#include <cstdlib>

namespace term::test {

class TermHost : public lumo::test::ServiceControlHost {
public:
    TermHost() : ServiceControlHost(32914) {}

    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override {
        const auto arg = [&](std::size_t i) {
            LPARAM value = 0;
            if (i < args.size()) {
                args[i].Get(&value);
            }
            return value;
        };
        const auto text = [&](std::size_t i) { return std::string(reinterpret_cast<const char*>(arg(i))); };
        switch (id) {
        case 4: { // (section, key, default, int*)
            const auto found = profile.find({text(0), text(1)});
            LONG fallback = 0;
            args[2].Get(&fallback);
            *reinterpret_cast<int*>(arg(3)) =
                found != profile.end() ? std::atoi(found->second.c_str()) : fallback;
            break;
        }
        case 5:
            profile[{text(0), text(1)}] = text(2);
            break;
        case 6: {
            LONG value = 0;
            args[2].Get(&value);
            profile[{text(0), text(1)}] = std::to_string(value);
            break;
        }
        case 201: { // the base host consumes the terminal ring
            LONG count = 0;
            args[0].Get(&count);
            consumed.push_back(count);
            break;
        }
        case 202: {
            LONG count = 0;
            args[1].Get(&count);
            line.append(reinterpret_cast<const char*>(arg(0)), static_cast<std::size_t>(count));
            break;
        }
        default:
            break;
        }
        return ServiceControlHost::OnControlEvent(controlId, id, args);
    }

    lumo::test::HostRing& termRing = terminalRing;
    std::vector<LONG> consumed;
    std::string line; // bytes written raw to the line
};

// Runs the posted messages and Qt events until none is left.
inline void Pump() {
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace term::test
