// record_mgr.cpp: the registered records and the sorted table of attribute value types.
#include "zvscore/record_mgr.h"

#include "zvscore/obj_record.h"
#include "zvscore/zvs_util.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// {attribute id, value type}, sorted by id.
constexpr std::array<std::pair<int, int>, 88> kAttrTypes = {{
    {0, 3},   {10, 0},  {11, 0},  {12, 0},   {13, 0},   {14, 0},   {15, 0},   {16, 0},   {17, 0},  {18, 0},
    {19, 0},  {20, 0},  {21, 3},  {22, 0},   {23, 0},   {24, 0},   {25, 0},   {26, 0},   {27, 2},  {28, 2},
    {29, 0},  {40, 0},  {41, 0},  {42, 0},   {50, 0},   {51, 0},   {60, 3},   {61, 0},   {62, 0},  {70, 0},
    {71, 0},  {72, 0},  {73, 0},  {74, 0},   {75, 0},   {76, 0},   {77, 0},   {78, 3},   {79, 0},  {80, 0},
    {81, 2},  {82, 0},  {83, 0},  {100, 0},  {101, 0},  {102, 3},  {110, 0},  {111, 3},  {112, 0}, {113, 0},
    {114, 0}, {115, 0}, {116, 0}, {117, 0},  {130, 0},  {131, 0},  {140, 0},  {141, 0},  {142, 0}, {143, 0},
    {144, 0}, {145, 0}, {146, 3}, {147, 0},  {150, 2},  {160, 0},  {161, 0},  {162, 0},  {170, 0}, {171, 0},
    {172, 0}, {180, 0}, {190, 0}, {191, 0},  {192, 0},  {193, 3},  {194, 0},  {200, 0},  {400, 0}, {401, 0},
    {402, 0}, {403, 0}, {404, 0}, {1000, 0}, {1001, 3}, {1010, 0}, {1020, 0}, {1021, 2},
}};

} // namespace

// The binary search relies on the table being sorted by id. It stops at the first id not below the
// one wanted, so the match has to be checked: 27 gives 2, while 30 lands on the entry for 40 and
// gives -1.
int CRecordMgr::GetObjAtrValueType(int id) {
    const auto it =
        std::lower_bound(kAttrTypes.begin(), kAttrTypes.end(), id,
                         [](const std::pair<int, int>& entry, int key) { return entry.first < key; });
    return (it != kAttrTypes.end() && it->first == id) ? it->second : -1;
}

CObjRecord* CRecordMgr::SearchRecord(const std::string& name) const {
    for (void* p : *this) {
        // The list stores untyped pointers, so nothing but CObjRecord pointers may ever be added
        // to it.
        auto* record = static_cast<CObjRecord*>(p);
        if (ZVSUtil::CompareStringA(record->GetName().c_str(), name.c_str(), -1) == 0) {
            return record;
        }
    }
    return nullptr;
}

// A name can be registered once: a second record with the same name is not added and the call
// returns 1. A null record gives -1, otherwise the result is that of AddNode.
int CRecordMgr::RegistRecord(CObjRecord* record) {
    if (record == nullptr) {
        return -1;
    }
    if (SearchRecord(record->GetName()) != nullptr) {
        return 1;
    }
    // Placed after the duplicate check, so a rejected record is not announced to the host.
    if (record->IsPush() && m_pHostLink != nullptr) {
        m_pHostLink->SendPushRecordInfo(record->GetName(), 1);
    }
    return AddNode(record);
}

int CRecordMgr::UnregistRecord(CObjRecord* record) {
    // The search goes by pointer, not by name, so another record of the same name is not removed.
    // The record is read only after its node has been found.
    tagLINKNODE* node = SearchNode(record);
    if (node == nullptr) {
        return -3;
    }
    if (record->IsPush() && m_pHostLink != nullptr) {
        // The 0 withdraws what RegistRecord announced with 1.
        m_pHostLink->SendPushRecordInfo(record->GetName(), 0);
    }
    DelNode(node);
    return 1;
}

void CRecordMgr::OnTimer() {
    for (void* p : *this) {
        static_cast<CObjRecord*>(p)->OnTimer();
    }
}

// Returns 1 once the name is found, whatever the record does with the values, and -1 for an
// unknown name.
int CRecordMgr::PutRecordData(const std::string& name, CValList& values) {
    CObjRecord* record = SearchRecord(name);
    if (record == nullptr) {
        return -1;
    }
    record->PutRecordData(values);
    return 1;
}

int CRecordMgr::GetRecordData(const std::string& name, CValList& values) {
    CObjRecord* record = SearchRecord(name);
    // For an unknown name the caller's list is left as it was; GetRecordInfo behaves the same way.
    if (record == nullptr) {
        return -1;
    }
    record->GetRecordData(values);
    return 1;
}

int CRecordMgr::GetRecordInfo(const std::string& name, CValList& values) {
    CObjRecord* record = SearchRecord(name);
    if (record == nullptr) {
        return -1;
    }
    record->GetRecordInfo(values);
    return 1;
}
