// stampyear.cpp: widening a stamp's two-digit year.
#include "veskutil/stampyear.h"

std::string WidenStampYear(std::string_view stamp) {
    if (stamp.empty()) {
        return {};
    }
    return (stamp.front() == '9' ? "19" : "20") + std::string(stamp);
}
