// service_texts.h: the driver's texts to the main client ("TAG|message|") as the tests take them out
// of the service-data ring: a text for each record up to its zero, and any bytes after the last zero
// as one more, so that nothing the driver put there stays behind unseen.
#pragma once

#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace linktest {

// The texts put into the service-data ring since the last take, each without its zero.
inline std::vector<std::string> TakeServiceTexts() {
    RingBuff* ring = RingBySelector(RING_SVCDATA);
    LONG count = 0;
    const BYTE* span = RingGet(ring, &count, GET_ALL);
    const std::string all(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count));
    RingUpdate(ring, count);
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        texts.push_back(all.substr(at, end - at));
        at = end == std::string::npos ? all.size() : end + 1;
    }
    return texts;
}

// Every text taken so far; each question takes what has come since first.
class ServiceTexts {
public:
    const std::vector<std::string>& Take() {
        for (std::string& text : TakeServiceTexts()) {
            taken.push_back(std::move(text));
        }
        return taken;
    }
    // The first text that starts with the prefix.
    std::optional<std::string> WithPrefix(const std::string& prefix) {
        for (const std::string& text : Take()) {
            if (text.starts_with(prefix)) {
                return text;
            }
        }
        return std::nullopt;
    }
    bool HasPrefix(const std::string& prefix) { return WithPrefix(prefix).has_value(); }
    int Count(const std::string& text) { return static_cast<int>(std::ranges::count(Take(), text)); }
    bool Has(const std::string& text) { return Count(text) > 0; }
    // A line for each text, for a failure's message.
    std::string Joined() {
        std::string all;
        for (const std::string& text : Take()) {
            all += text + "\n";
        }
        return all;
    }

    std::vector<std::string> taken;
};

} // namespace linktest
