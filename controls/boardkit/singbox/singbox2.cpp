// singbox2.cpp: the karaoke player wrapper's one call.
#include "controls/boardkit/singbox/singbox2.h"

#include "platform/com/guid.h"

#include <array>

namespace {

// Binds the generic child-control window to one class id and turns the song path into the single
// argument of the player's method 1.
constexpr CLSID kPlayerClass = platform::GuidLiteral("{DEDF82E7-CB95-11D0-8EA4-0020AF60004B}");

} // namespace

CSingbox2::CSingbox2(EventHandler handler) : CChildControlWnd(kPlayerClass, std::move(handler)) {}

void CSingbox2::CmdLineMsg(const char* path) {
    std::array<Variant, 1> args{TextArgument(path)};
    Call(1, args);
}
