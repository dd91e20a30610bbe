// obj_record.cpp: records, their field lists and their stream form.
#include "zvscore/obj_record.h"

#include "zvscore/frame_obj.h"
#include "zvscore/record_mgr.h"
#include "zvscore/value_list.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_util.h"

#include <new>

// Holds records, each a named list of object attributes, and moves their values between the host
// and the objects of a frame. A field names an object id, an attribute and an index, and its
// position matches the value at the same position in a CValList. A record reaches its frame
// through the list that owns it, so without an owner the transfers do nothing. Loading from an
// archive also registers the record with the record manager, and the destructor takes it out
// again.
CObjFieldList::~CObjFieldList() {
    Reset();
}

void CObjFieldList::DeleteContent(void* data) {
    delete static_cast<tagOBJFIELD*>(data);
}

int CObjFieldList::AddField(WORD oid, WORD attr, WORD index) {
    auto* field = new (std::nothrow) tagOBJFIELD{oid, attr, index};
    if (field == nullptr) {
        return -4;
    }
    // Until the node is linked the list does not own the field, so a failed link has to free it
    // here.
    if (AddNode(field) != 1) {
        delete field;
        return -4;
    }
    return 1;
}

int CObjFieldList::GetField(int n, WORD& oid, WORD& attr, WORD& index) const {
    // Fields are found by position; past the end the three outputs stay untouched.
    const tagLINKNODE* node = SearchNode(n);
    if (node == nullptr) {
        return -3;
    }
    const auto* field = static_cast<const tagOBJFIELD*>(node->data);
    oid = field->oid;
    attr = field->attr;
    index = field->index;
    return 1;
}

void CObjFieldList::RemakingObjectID(WORD newBase, WORD oldBase) {
    for (void* p : *this) {
        auto* field = static_cast<tagOBJFIELD*>(p);
        // Shifts the id by the distance between the bases: 105 with old base 100 and new base 300
        // becomes 305. The cast keeps the result within 16 bits, so it wraps at 65536.
        field->oid = static_cast<WORD>(field->oid + newBase - oldBase);
    }
}

void CObjFieldList::Copy(const CObjFieldList& other) {
    // Copying onto itself would empty the source in Reset before it was read.
    if (&other == this) {
        return;
    }
    Reset();
    for (void* p : other) {
        const auto* field = static_cast<const tagOBJFIELD*>(p);
        AddField(field->oid, field->attr, field->index);
    }
}

CObjRecord::~CObjRecord() {
    ZVSMgr::GetRecordMgr()->UnregistRecord(this);
}

int CObjRecord::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        WORD count = 0;
        ar >> m_strName >> m_byMode >> m_dwInterval >> count;
        // A field takes three WORDs, so 10 fields ask for 60 bytes. Checking before the loop keeps
        // a false count from allocating fields for data that is not there.
        ar.Require(static_cast<std::size_t>(count) * 6);
        for (WORD i = 0; i < count; ++i) {
            WORD oid = 0;
            WORD attr = 0;
            WORD index = 0;
            ar >> oid >> attr >> index;
            m_Fields.AddField(oid, attr, index);
        }
        // Registered after the read, when the name and the fields are in place.
        ZVSMgr::GetRecordMgr()->RegistRecord(this);
        return 1;
    }
    ar << m_strName << m_byMode << m_dwInterval << m_Fields.GetNodeNum();
    for (void* p : m_Fields) {
        const auto* field = static_cast<const tagOBJFIELD*>(p);
        ar << field->oid << field->attr << field->index;
    }
    return 1;
}

void CObjRecord::AddFields(const CObjRecord& other) {
    // Appending to the list being walked would keep feeding the loop. Fields already present are
    // not looked for, so merging can list the same one twice.
    if (&other == this) {
        return;
    }
    for (void* p : other.m_Fields) {
        const auto* field = static_cast<const tagOBJFIELD*>(p);
        m_Fields.AddField(field->oid, field->attr, field->index);
    }
}

void CObjRecord::Copy(const CObjRecord& other) {
    if (&other == this) {
        return;
    }
    // The owner is left out on purpose of the list: callers set it when they link the copy.
    m_strName = other.m_strName;
    m_byMode = other.m_byMode;
    m_dwInterval = other.m_dwInterval;
    m_Fields.Copy(other.m_Fields);
}

namespace {

CFrameObj* OwnerFrame(const CObjRecordList* owner) {
    if (owner == nullptr || owner->GetOwnerObj() == nullptr) {
        return nullptr;
    }
    return owner->GetOwnerObj()->GetFrameObj();
}

} // namespace

bool CObjRecord::IsInCurBackPage() const {
    CFrameObj* frame = OwnerFrame(m_pOwner);
    return frame != nullptr && frame->IsInCurBackPage(m_pOwner->GetOwnerObj());
}

bool CObjRecord::IsShown() const {
    CFrameObj* frame = OwnerFrame(m_pOwner);
    const QWidget* window = frame != nullptr ? frame->GetFrameWnd() : nullptr;
    // Without a frame or window the record counts as shown, so only an existing, hidden window
    // holds a poll back.
    return window == nullptr || window->isVisible();
}

void CObjRecord::PutRecordData(CValList& values) {
    CFrameObj* frame = OwnerFrame(m_pOwner);
    if (frame == nullptr) {
        return;
    }
    // The number of values sets the loop: with 3 values and 5 fields the last two fields keep
    // their state, and values beyond the last field are skipped.
    for (int i = 0; i < values.GetNodeNum(); ++i) {
        WORD oid = 0;
        WORD attr = 0;
        WORD index = 0;
        if (m_Fields.GetField(i, oid, attr, index) == 1) {
            frame->OnSetObjHandleProc(oid, attr, index, values[i], 0);
        }
    }
    // One update after the loop covers all the fields just set.
    frame->UpdateRect(nullptr);
}

void CObjRecord::GetRecordData(CValList& values) {
    CFrameObj* frame = OwnerFrame(m_pOwner);
    if (frame == nullptr) {
        return;
    }
    // Fills entries that already exist, so the caller needs a list with one value per field, as
    // GetRecordInfo builds it.
    for (int i = 0; i < values.GetNodeNum(); ++i) {
        WORD oid = 0;
        WORD attr = 0;
        WORD index = 0;
        if (m_Fields.GetField(i, oid, attr, index) == 1) {
            frame->OnGetObjHandleProc(oid, attr, index, values[i]);
        }
    }
}

void CObjRecord::GetRecordInfo(CValList& values) const {
    for (void* p : m_Fields) {
        const auto* field = static_cast<const tagOBJFIELD*>(p);
        values.AddValue(CRecordMgr::GetObjAtrValueType(field->attr), nullptr);
    }
}

void CObjRecord::OnTimer() {
    ++m_wTickCount;
    // Only the low 16 bits of the interval count; a record without a period never polls.
    const DWORD period = (m_dwInterval & 0xFFFF) * 20;
    // The zero test has to come before the modulo, which would otherwise divide by zero. An
    // interval of 3 gives a period of 60, so the record is due at ticks 60, 120 and so on.
    if (!IsPolled() || period == 0 || m_wTickCount % period != 0) {
        return;
    }
    // Looked at on a due tick alone; a poll missed while the page is away is not made up later.
    if (IsInCurBackPage() && IsShown()) {
        if (IRecordHostLink* link = ZVSMgr::GetRecordMgr()->GetHostLink()) {
            link->RequestRecordDataToHost(m_strName);
        }
    }
}

CObjRecordList::~CObjRecordList() {
    Reset();
}

void CObjRecordList::DeleteContent(void* data) {
    delete static_cast<CObjRecord*>(data);
}

int CObjRecordList::AddRecord(CObjRecord* record) {
    if (record == nullptr) {
        return -1;
    }
    // Names are unique here: a second record of the same name adds its fields to the first. The
    // record passed in is then not linked and stays with the caller, whereas otherwise the list
    // owns it from here on.
    if (CObjRecord* same = SearchRecord(record->GetName())) {
        same->AddFields(*record);
        return 1;
    }
    record->SetOwner(this);
    return AddNode(record);
}

int CObjRecordList::DelRecord(int n) {
    return DelNode(n) == 1 ? 1 : -3;
}

CObjRecord* CObjRecordList::SearchRecord(const std::string& name) const {
    for (void* p : *this) {
        auto* record = static_cast<CObjRecord*>(p);
        if (ZVSUtil::CompareStringA(record->GetName().c_str(), name.c_str(), -1) == 0) {
            return record;
        }
    }
    return nullptr;
}

void CObjRecordList::RemakingObjectID(WORD newBase, WORD oldBase) {
    for (void* p : *this) {
        static_cast<CObjRecord*>(p)->GetFields()->RemakingObjectID(newBase, oldBase);
    }
}

CObjRecordList& CObjRecordList::operator+=(const CObjRecord& record) {
    if (CObjRecord* same = SearchRecord(record.GetName())) {
        same->AddFields(record);
        return *this;
    }
    // The list stores a copy of its own, so the caller's record may go away afterwards.
    auto* copy = new (std::nothrow) CObjRecord;
    if (copy == nullptr) {
        return *this;
    }
    copy->Copy(record);
    copy->SetOwner(this);
    if (AddNode(copy) != 1) {
        delete copy;
    }
    return *this;
}

CObjRecordList& CObjRecordList::operator+=(const CObjRecordList& other) {
    // Guards the walk below, which may add to this list while reading the other.
    if (&other == this) {
        return *this;
    }
    for (void* p : other) {
        *this += *static_cast<const CObjRecord*>(p);
    }
    return *this;
}

CObjRecordList& CObjRecordList::operator=(const CObjRecordList& other) {
    if (&other == this) {
        return *this;
    }
    Reset();
    for (void* p : other) {
        auto* copy = new (std::nothrow) CObjRecord;
        if (copy == nullptr) {
            continue;
        }
        // Copied one by one without a search by name, so the order and number of records follow
        // the source.
        copy->Copy(*static_cast<const CObjRecord*>(p));
        copy->SetOwner(this);
        if (AddNode(copy) != 1) {
            delete copy;
        }
    }
    return *this;
}

int CObjRecordList::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        BYTE count = 0;
        ar >> count;
        // A record takes at least its name's length byte, mode, interval and field count.
        ar.Require(static_cast<std::size_t>(count) * 8);
        for (BYTE i = 0; i < count; ++i) {
            auto* record = new CObjRecord;
            // The owner is set before reading, so the record can reach its frame as soon as
            // Serialization registers it.
            record->SetOwner(this);
            // Linked before it is read, so that a record cut short is freed with the list.
            AddNode(record);
            record->Serialization(ar);
        }
        return 1;
    }
    // The count is stored in one byte; 256 records would be written as 0. The exception comes
    // before anything of this list is written.
    if (GetNodeNum() > 0xFF) {
        throw CZVMLArchiveException();
    }
    ar << static_cast<BYTE>(GetNodeNum());
    for (void* p : *this) {
        static_cast<CObjRecord*>(p)->Serialization(ar);
    }
    return 1;
}
