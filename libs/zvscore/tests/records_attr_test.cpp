// records_attr_test.cpp: attribute value types and the set and get dispatch by object id, and
// records: their stream form, their data through the frame, their registration with the host, and
// polling.
#include "engine_test_support.h"

#include "zvscore/obj_attr.h"
#include "zvscore/obj_record.h"
#include "zvscore/page_obj.h"
#include "zvscore/record_mgr.h"
#include "zvscore/rect_obj.h"
#include "zvscore/value_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Attribute values are set and read by object id and attribute id through a frame, and records
// carry lists of such values between a host and the objects. A record names fields of object,
// attribute and index; putting data writes one value into each field in order, and getting data
// reads them back. The record manager is shared by the tests in the process, so records and host
// links must be withdrawn when a test ends. The remaining cases pin down the stored bytes of a
// record list, how damaged counts fail, and when the host is told or asked about a record.
TEST(Attributes, ValueTypes) {
    const std::pair<int, int> cases[] = {{0, 3},    {20, 0},   {29, 0},    {81, 2},   {102, 3},  {112, 0},
                                         {146, 3},  {160, 0},  {193, 3},   {1010, 0}, {1021, 2}, {43, -1},
                                         {148, -1}, {201, -1}, {5000, -1}, {-1, -1}};
    for (auto [id, type] : cases) {
        EXPECT_EQ(CRecordMgr::GetObjAtrValueType(id), type) << id;
    }
}

// Sets no type, relying on a new tagVALUE starting out as an integer.
tagVALUE Int(int v) {
    tagVALUE value;
    value.iValue = v;
    return value;
}

tagVALUE Text(const std::string& s) {
    tagVALUE value;
    value.type = ZVS_VALUE_STRING;
    value.strValue = s;
    return value;
}

tagVALUE Color(COLORREF c) {
    tagVALUE value;
    value.type = ZVS_VALUE_COLOR;
    value.crValue = c;
    return value;
}

struct DispatchPage {
    DispatchPage() {
        frame.Show(page.get());
        rect = Make<CRoundRectObj>(0x1009);
        rect->SetID(50);
        const RECT area{10, 20, 30, 40};
        rect->SetArea(&area);
        page->AddObj(rect);
        // The tests address the page as 1 and the rectangle as 50, so the two ids must stay
        // distinct.
        page->SetID(1);
    }
    RecordingFrame frame;
    // Built before the constructor body runs, so Show gets a finished page. Its place after the
    // frame makes it go first on destruction.
    std::unique_ptr<CPageObj> page{Make<CPageObj>(ZVML_PAGE)};
    CRoundRectObj* rect;
};

// A set takes effect only if the object exists, the attribute is known, the object's class has it
// and the value has the right type. The last argument asks for a redraw of the object's area, and
// the count of updates shows which calls got that far.
TEST(Attributes, SetThroughTheFrame) {
    DispatchPage p;
    tagVALUE wrong = Int(5);
    // Attribute 21 is the tooltip text, so an integer is refused: no change and no redraw.
    p.frame.OnSetObjHandleProc(50, 21, 0, &wrong, 1);
    EXPECT_TRUE(p.rect->GetToolTipContent().empty());
    EXPECT_TRUE(p.frame.updates.empty());
    tagVALUE tip = Text("tip");
    p.frame.OnSetObjHandleProc(50, 21, 0, &tip, 1);
    EXPECT_EQ(p.rect->GetToolTipContent(), "tip");
    EXPECT_EQ(p.frame.updates.back(), (RECT{10, 20, 30, 40}));

    tagVALUE unknownObject = Int(3);
    p.frame.OnSetObjHandleProc(99, 22, 0, &unknownObject, 1);
    tagVALUE unknownAttr = Int(3);
    // 43 is one of the ids that have no value type, as the first test shows with -1.
    p.frame.OnSetObjHandleProc(50, 43, 0, &unknownAttr, 1);
    tagVALUE notThisClass = Int(1);
    p.frame.OnSetObjHandleProc(50, 1020, 0, &notThisClass, 1);
    EXPECT_EQ(p.frame.updates.size(), 1u);

    // These go to the right edge, the vertical rounding, the line type, the fore colour and resize
    // flag 2. The horizontal rounding is checked below as still 5, to show that 51 alone does not
    // touch it.
    const struct {
        WORD attr;
        tagVALUE value;
    } sets[] = {{12, Int(60)}, {51, Int(8)}, {22, Int(-3)}, {27, Color(0x123456)}, {16, Int(2)}};
    for (const auto& s : sets) {
        tagVALUE v = s.value;
        p.frame.OnSetObjHandleProc(50, s.attr, 0, &v, 0);
    }
    EXPECT_EQ(p.rect->GetArea().right, 60);
    EXPECT_EQ(p.rect->GetRoundlessY(), 8);
    EXPECT_EQ(p.rect->GetRoundlessX(), 5);
    EXPECT_EQ(p.rect->GetLineType(), -3);
    EXPECT_EQ(p.rect->GetForeColor(), 0x123456u);
    EXPECT_EQ(p.rect->GetResizeFlag(2), 2);
    EXPECT_EQ(p.frame.updates.size(), 1u); // redraw 0

    tagVALUE disp = Int(9);
    p.frame.OnSetObjHandleProc(1, 1010, 0, &disp, 1);
    EXPECT_EQ(p.page->GetDispType(), 9);
    EXPECT_EQ(p.frame.updates.size(), 1u); // ends before the redraw
    tagVALUE visible = Int(0);
    p.frame.OnSetObjHandleProc(1, 24, 0, &visible, 1); // a page is no content object
    EXPECT_EQ(p.frame.updates.size(), 1u);
}

TEST(Attributes, GetThroughTheFrame) {
    DispatchPage p;
    for (int which = 1; which <= 3; ++which) {
        p.rect->SetResizeFlag(which, which);
    }
    for (int which = 1; which <= 3; ++which) {
        tagVALUE v;
        // Attributes 15, 16 and 17 map to resize flags 1, 2 and 3. Giving each flag its own number
        // as value would expose a swapped pair.
        p.frame.OnGetObjHandleProc(50, static_cast<WORD>(14 + which), 0, &v);
        EXPECT_EQ(v.iValue, which);
    }
    tagVALUE kept = Text("kept");
    kept.iValue = 77;
    // Reading attribute 29 sets the type to integer but leaves the number alone, so the caller's
    // 77 survives. A caller can't take the type alone as a sign that a value was delivered.
    p.frame.OnGetObjHandleProc(50, 29, 0, &kept);
    EXPECT_EQ(kept.type, ZVS_VALUE_INT);
    EXPECT_EQ(kept.iValue, 77);

    const struct {
        WORD oid;
        WORD attr;
        int type;
        int iValue;
    } reads[] = {{50, 50, 0, 5},  {50, 22, 0, 1},   {50, 24, 0, 1},
                 {50, 13, 0, 40}, {1, 1000, 0, -1}, {1, 1010, 0, 0}};
    for (const auto& r : reads) {
        // Starting from a text value proves that the read replaces the type.
        tagVALUE v = Text("x");
        p.frame.OnGetObjHandleProc(r.oid, r.attr, 0, &v);
        EXPECT_EQ(v.type, r.type) << r.attr;
        EXPECT_EQ(v.iValue, r.iValue) << r.attr;
    }
    tagVALUE back;
    p.frame.OnGetObjHandleProc(50, 28, 0, &back);
    EXPECT_EQ(back.type, ZVS_VALUE_COLOR);
    EXPECT_EQ(back.crValue, 0x02FFFFFFu);
}

class RecordingHost : public IRecordHostLink {
public:
    void SendPushRecordInfo(const std::string& name, int on) override {
        pushes.push_back(name + (on ? "+" : "-"));
    }
    void RequestRecordDataToHost(const std::string& name) override { requests.push_back(name); }
    std::vector<std::string> pushes;
    std::vector<std::string> requests;
};

struct HostLinkScope {
    HostLinkScope() { ZVSMgr::GetRecordMgr()->SetHostLink(&host); }
    // The manager outlives this object, so the link is cleared before the host member is
    // destroyed. Declare the scope before any page: the page then goes first, and its records can
    // still be withdrawn through the host.
    ~HostLinkScope() { ZVSMgr::GetRecordMgr()->SetHostLink(nullptr); }
    RecordingHost host;
};

// Builds the record completely before registering it, because the mode decides whether the host is
// told. Callers use a name new to the container, since the list merges a record whose name it
// already holds instead of keeping it.
CObjRecord* AddRecord(CContainerObj* container, const std::string& name, BYTE mode, DWORD interval,
                      std::initializer_list<tagOBJFIELD> fields) {
    auto* record = new CObjRecord;
    record->SetName(name);
    record->SetMode(mode);
    record->SetInterval(interval);
    for (const tagOBJFIELD& f : fields) {
        record->GetFields()->AddField(f.oid, f.attr, f.index);
    }
    container->GetRecordList()->AddRecord(record);
    ZVSMgr::GetRecordMgr()->RegistRecord(record);
    return record;
}

TEST(Records, StreamFormOfAList) {
    std::unique_ptr<CPageObj> page(Make<CPageObj>(ZVML_PAGE));
    AddRecord(page.get(), "A", 0x80, 1, {{2, 10, 0}});
    AddRecord(page.get(), "B", 0, 0, {});
    AddRecord(page.get(), "C", 0x40, 0x00010002, {{3, 41, 4}, {3, 42, 4}});
    std::stringstream out;
    CZVMLArchive ar(&out, 0);
    page->GetRecordList()->Serialization(ar);
    // A record is a length byte and name, a mode byte, a 32-bit interval, a 16-bit field count and
    // 6 bytes per field, low bytes first. "C" takes 2 + 1 + 4 + 2 + 12 = 21 bytes. Each literal is
    // split after the length byte because A, B and C are hex digits and would otherwise join the
    // escape: \x01A is the single byte 0x1A.
    const std::string expected = std::string("\x03", 1) + //
                                 std::string("\x01"
                                             "A\x80\x01\x00\x00\x00\x01\x00\x02\x00\x0A\x00\x00\x00",
                                             15) +
                                 std::string("\x01"
                                             "B\x00\x00\x00\x00\x00\x00\x00",
                                             9) +
                                 std::string("\x01"
                                             "C\x40\x02\x00\x01\x00\x02\x00"
                                             "\x03\x00\x29\x00\x04\x00\x03\x00\x2A\x00\x04\x00",
                                             21);
    EXPECT_EQ(out.str(), expected);

    // Same names merge when added, stay apart when read.
    CObjRecordList list;
    auto* first = new CObjRecord;
    first->SetName("A");
    list.AddRecord(first);
    // Stays owned by the test: merging takes over its field but not the record.
    auto second = std::make_unique<CObjRecord>();
    second->SetName("A");
    second->GetFields()->AddField(1, 2, 3);
    list.AddRecord(second.get());
    EXPECT_EQ(list.GetNodeNum(), 1);
    EXPECT_EQ(first->GetFields()->GetNodeNum(), 1);
    EXPECT_EQ(list.DelRecord(1), -3);

    // 256 records cannot be counted in the list's byte: the writer refuses them.
    CObjRecordList many;
    for (int i = 0; i < 256; ++i) {
        auto* record = new CObjRecord;
        // The names must differ, or the records would merge into one and the count would never
        // reach 256.
        record->SetName(std::to_string(i));
        many.AddRecord(record);
    }
    std::stringstream refused;
    CZVMLArchive store(&refused, 0);
    EXPECT_THROW(many.Serialization(store), CZVMLArchiveException);
}

// Both counts are checked against the bytes that remain. An empty record takes 8 bytes, so the
// first stream could yield one record and the empty list proves that none was tried. In the
// second, 12 bytes would hold two 6-byte fields, yet none is added.
TEST(Records, HugeCountsFailBeforeAnythingIsMade) {
    // 255 records claimed in 10 bytes.
    std::stringstream manyRecords(std::string("\xFF", 1) + std::string(10, '\0'));
    CZVMLArchive records(&manyRecords, CZVMLArchive::kLoading);
    CObjRecordList list;
    EXPECT_THROW(list.Serialization(records), CZVMLArchiveException);
    EXPECT_EQ(list.GetNodeNum(), 0);

    // One record claiming 65,535 fields in 12 bytes: it keeps what it read and no field.
    std::stringstream manyFields(std::string("\x01\x01R\x00\x00\x00\x00\x00\xFF\xFF", 10) +
                                 std::string(12, '\0'));
    CZVMLArchive fields(&manyFields, CZVMLArchive::kLoading);
    EXPECT_THROW(list.Serialization(fields), CZVMLArchiveException);
    // The record joins the list before its fields are read, which is why it remains after the
    // exception with its name set.
    ASSERT_EQ(list.GetNodeNum(), 1);
    auto* record = static_cast<CObjRecord*>(list.GetNodeContent(list.SearchNode(0)));
    EXPECT_EQ(record->GetName(), "R");
    EXPECT_EQ(record->GetFields()->GetNodeNum(), 0);
    EXPECT_EQ(ZVSMgr::GetRecordMgr()->SearchRecord("R"), nullptr); // only a whole record registers
}

// Mode 0x80 marks a push record, announced to the host on registration. The inner block ends the
// page's life while the host is still linked, so the withdrawal is recorded too.
TEST(Records, PushRecordsAreAnnouncedOnceAndWithdrawn) {
    HostLinkScope scope;
    {
        std::unique_ptr<CPageObj> page(Make<CPageObj>(ZVML_PAGE));
        CObjRecord* push = AddRecord(page.get(), "QUOTE", 0x80, 0, {});
        CObjRecord* twin = AddRecord(page.get(), "OTHER", 0xC0, 0, {});
        auto duplicate = std::make_unique<CObjRecord>();
        duplicate->SetName("QUOTE");
        duplicate->SetMode(0x80);
        // Registering a second record of the same name reports success but leaves the first in
        // place and sends nothing. Unregistering the duplicate then fails with -3, because the
        // registered record is a different object.
        EXPECT_EQ(ZVSMgr::GetRecordMgr()->RegistRecord(duplicate.get()), 1);
        EXPECT_EQ(ZVSMgr::GetRecordMgr()->SearchRecord("QUOTE"), push);
        EXPECT_EQ(ZVSMgr::GetRecordMgr()->UnregistRecord(duplicate.get()), -3);
        EXPECT_FALSE(twin->IsPush()); // 0xC0 is neither push nor polled
    }
    EXPECT_EQ(scope.host.pushes, (std::vector<std::string>{"QUOTE+", "QUOTE-"}));
    EXPECT_EQ(ZVSMgr::GetRecordMgr()->SearchRecord("QUOTE"), nullptr);
}

// Values are matched to fields by position: 5 goes to the left edge, the colour to attribute 27
// and 7 to the tooltip. A value of the wrong type is skipped without failing the whole call.
TEST(Records, DataGoesThroughTheFrame) {
    DispatchPage p;
    AddRecord(p.page.get(), "R", 0x80, 0, {{50, 10, 0}, {50, 27, 0}, {50, 21, 0}});
    CValList in;
    in.AddValue(5);
    // The DWORD type matters: it selects the colour form of AddValue, where a plain int would add
    // an integer.
    in.AddValue(DWORD{0xABCDEF});
    in.AddValue(7); // wrong type for a tooltip: ignored
    EXPECT_EQ(ZVSMgr::GetRecordMgr()->PutRecordData("R", in), 1);
    EXPECT_EQ(p.rect->GetArea().left, 5);
    EXPECT_EQ(p.rect->GetForeColor(), 0xABCDEFu);
    EXPECT_EQ(p.frame.updates.back(), (RECT{-1, -1, -1, -1})); // one full redraw at the end

    CValList info;
    EXPECT_EQ(ZVSMgr::GetRecordMgr()->GetRecordInfo("R", info), 1);
    ASSERT_EQ(info.GetNodeNum(), 3);
    EXPECT_EQ(info[1]->type, ZVS_VALUE_COLOR);
    EXPECT_EQ(info[2]->type, ZVS_VALUE_STRING);
    EXPECT_EQ(ZVSMgr::GetRecordMgr()->GetRecordData("R", info), 1);
    EXPECT_EQ(info[0]->iValue, 5);
    EXPECT_EQ(ZVSMgr::GetRecordMgr()->GetRecordData("none", info), -1);
}

// Mode 0x40 marks a polled record. It asks for data only while the page that holds it is the
// frame's current one, and ticks spent on another page do not pile up into extra requests later.
TEST(Records, PolledRecordsAskWhileTheirPageIsCurrent) {
    HostLinkScope scope;
    DispatchPage p;
    AddRecord(p.page.get(), "POLL3", 0x40, 3, {});
    // The period is the low word of the interval. 0x10000 is not zero as a whole, but its low word
    // is.
    AddRecord(p.page.get(), "POLL0", 0x40, 0x10000, {}); // no period: never asks
    for (int tick = 0; tick < 120; ++tick) {
        ZVSMgr::GetRecordMgr()->OnTimer();
    }
    EXPECT_TRUE(scope.host.requests.empty()); // another page is current
    p.frame.current = p.page.get();
    for (int tick = 0; tick < 120; ++tick) {
        ZVSMgr::GetRecordMgr()->OnTimer();
    }
    // 120 ticks give two requests for a period of 3, which fits one request every 60 ticks, or 20
    // ticks per unit.
    EXPECT_EQ(scope.host.requests, (std::vector<std::string>{"POLL3", "POLL3"}));
}

} // namespace
