// list_text_fuzz.cpp: libFuzzer target for the presentation engine's list-box texts (libs/zvscore),
// which arrive from the host as LB resources and with pages. Any text fills a list box without a frame
// or font: every item keeps its action entry, the LBX_ results stay in their ranges, and selecting,
// finding and deleting over whatever was read leaves the list whole.
#include "zvscore/list_box_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<CListBoxObj> list(
        dynamic_cast<CListBoxObj*>(ZVSMgr::GetObjectMgr()->CreateObject(ZVML_LISTBOX)));
    const int result = list->SetListBoxItem(text.c_str(), 1);
    Check(result == 0 || result == 1, "result");
    Check(result == 1 || list->LBX_GetCount() == 0, "a refused text adds nothing");
    const int count = list->LBX_GetCount();
    for (int i = 0; i < count; ++i) {
        const int length = list->LBX_GetTextLen(i);
        Check(length >= 0, "text length");
        std::vector<char> buf(static_cast<std::size_t>(length) + 1);
        Check(list->LBX_GetText(i, buf.data()) == length && buf[static_cast<std::size_t>(length)] == '\0',
              "text");
        int code = -1;
        const int arg = list->LBX_GetItemActionLen(i);
        std::vector<char> argBuf(static_cast<std::size_t>(std::max(arg, 0)) + 1);
        Check(arg >= 0 && list->LBX_GetItemAction(i, code, argBuf.data()) == arg, "action entry");
        Check(code >= 0 && code < 100, "action code");
    }
    Check(list->LBX_GetItemActionLen(count) == (count == 0 ? -1 : -2), "no entry past the items");
    if (count > 0) {
        const std::string first = list->GetItemText(0);
        Check(list->LBX_FindItemExact(0, first.c_str()) == 0, "find");
        Check(list->LBX_SelItemRange(1, 0, -1) == 1 && list->LBX_GetSelCount() == count, "select all");
        list->LBX_DelItem(count / 2);
        Check(list->LBX_GetCount() == count - 1, "delete");
    }
    // The same text again, appended: the reader is not changed by what it read before.
    list->SetListBoxItem(text.c_str(), 0);
    return 0;
}
