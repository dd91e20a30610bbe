// host_texts_fuzz.cpp: libFuzzer target for the presentation engine's host link (libs/zvscore): the
// record-value texts and script-operand replies the host control hands on. The first byte chooses
// the call and its last flag; the rest is split at NUL bytes into successive parts. Records of a page
// are bound to a rectangle, so that values reach the object attribute setters.
#include "zvscore/browser_interface.h"
#include "zvscore/frame_obj.h"
#include "zvscore/obj_record.h"
#include "zvscore/object_mgr.h"
#include "zvscore/page_obj.h"
#include "zvscore/record_mgr.h"
#include "zvscore/zvs_mgr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Scene {
    Scene() {
        frame.SetFID(1);
        page = dynamic_cast<CPageObj*>(ZVSMgr::GetObjectMgr()->CreateObject(0xB103));
        frame.AddObj(page);
        CZVMLObj* rect = ZVSMgr::GetObjectMgr()->CreateObject(0x1008);
        rect->SetID(5);
        page->AddObj(rect);
        for (const char* name : {"R", "S"}) {
            auto* record = new CObjRecord;
            record->SetName(name);
            for (WORD attr : {10, 11, 21, 27, 50}) {
                record->GetFields()->AddField(5, attr, 0);
            }
            page->GetRecordList()->AddRecord(record);
            ZVSMgr::GetRecordMgr()->RegistRecord(record);
        }
        ZVSMgr::GetBrwIntface()->SetFrameFinder([this](int fid) { return fid == 1 ? &frame : nullptr; });
    }
    CFrameObj frame;
    CPageObj* page = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene scene;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    CBrowserInterface* link = ZVSMgr::GetBrwIntface();
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('\0', start);
        const bool lastPart = end == std::string::npos;
        if (lastPart) {
            end = rest.size();
        }
        const std::string part = rest.substr(start, end - start);
        const int last = lastPart ? (mode >> 1) & 1 : 0;
        if (mode & 1) {
            link->PutVBOperandData(part.data(), static_cast<int>(part.size()), last);
        } else {
            link->PutZVSRecordData(part.empty() ? nullptr : part.data(), static_cast<int>(part.size()), last);
        }
        start = end + 1;
    }
    // End whatever is left open, so that inputs do not leak into each other.
    link->PutZVSRecordData(nullptr, 0, 1);
    link->PutVBOperandData("1|", 2, 1);
    return 0;
}
