// navigator_menu_reader_fuzz.cpp: the navigator's menu-text reader fed host input in slices of
// random size, with host letters (menu text, go paths, clearing, the start letter) and tree-view
// requests arriving between them and while the reader and the wait for a start run. When the input
// is used up the control goes, which ends any loop still waiting.
#include "controls/navigator/navigator.h"
#include "controls/navigator/tests/navigator_fakes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

void CollectNodes(CMenuItem& node, std::vector<CMenuItem*>& out) {
    out.push_back(&node);
    for (const auto& child : node.m_arrChildren) {
        if (child) {
            CollectNodes(*child, out);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    navtest::FakeHost host;
    navtest::FakeView view;
    host.startLimitMs = 0;
    auto navigator = std::make_shared<navigator::Navigator>();
    navigator->Attach(host, view);
    int depth = 0;
    const auto step = [&](bool nested) {
        if (input.remaining_bytes() == 0) {
            navigator->Detach();
            return;
        }
        static constexpr char kLetters[] = {'E', 'F', 'S', 'I', ':', '>', '7', 'x'};
        switch (input.ConsumeIntegralInRange<int>(0, nested ? 3 : 5)) {
        case 0:
        case 1:
            host.ring += input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 96));
            break;
        case 2:
            if (depth < 3) {
                ++depth;
                navigator->OnHostEvent(input.PickValueInArray(kLetters), 0);
                --depth;
            }
            break;
        default: {
            std::vector<CMenuItem*> nodes;
            CollectNodes(*navigator->GetTopMenu(), nodes);
            CMenuItem* node = nodes[input.ConsumeIntegralInRange<std::size_t>(0, nodes.size() - 1)];
            switch (input.ConsumeIntegralInRange<int>(0, 5)) {
            case 0:
                navigator->Toggle(node);
                break;
            case 1:
                navigator->Activate(node);
                break;
            case 2:
                navigator->Deactivate(node);
                break;
            case 3:
                navigator->UpdateNavi(node, input.ConsumeBool());
                break;
            case 4:
                navigator->MenuDoAction(node, input.ConsumeBool());
                break;
            default:
                navigator->HaltGoProcess();
                break;
            }
            break;
        }
        }
    };
    host.onPump = [&] { step(true); };
    while (navigator->Attached()) {
        step(false);
    }
    return 0;
}
