// host_link_test.cpp: requests to the host window, record texts both ways, and the host's file data
// and failures, against the test container.
#include "engine_test_support.h"
#include "test_container.h"

#include "zvscore/obj_record.h"
#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/resource.h"

#include <gtest/gtest.h>

namespace {

// Checks both directions of the link between the engine and its host window, with a TestContainer
// as the host. Outward, command lines and record names become requests that gather in
// host.requests; inward, record texts and file data go in through the same interface and show up
// in page objects, streams and resources. Sent requests are there at once, posted ones only after
// DeliverPosted. Each test makes the container before it uses the managers behind ZVSMgr, which
// are shared by the process.
CBrowserInterface* Link() {
    return ZVSMgr::GetBrwIntface();
}

TEST(HostLink, CommandsPostedOrSent) {
    TestContainer host;
    CFrameObj frame;
    frame.SetFID(7);
    // Keywords match in either case. GO and MU pass on only the first word after the spaces, while
    // VBOP passes the whole rest behind the frame id, so "VBOP   x y" from frame 7 becomes "7|x
    // y".
    const struct {
        const char* line;
        WORD code;
        const char* text; // null: no text
    } cases[] = {
        {"GO   first second", ZVSREQ_GO, "first"}, {"go", ZVSREQ_GO, nullptr},
        {"MU item rest", ZVSREQ_MENU, "item"},     {"SYSOP veskexit", ZVSREQ_SYSOP, "veskexit"},
        {"VBOP   x y", ZVSREQ_VBOP, "7|x y"},      {"NOPE x", 0, nullptr},
    };
    for (const auto& c : cases) {
        host.requests.clear();
        Link()->OnSendCommandToHost(c.line, &frame);
        TestContainer::DeliverPosted();
        if (c.code == 0) {
            EXPECT_TRUE(host.requests.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(host.requests.size(), 1u) << c.line;
        EXPECT_EQ(host.requests[0].code, c.code) << c.line;
        EXPECT_EQ(host.requests[0].hasText, c.text != nullptr) << c.line;
        if (c.text != nullptr) {
            EXPECT_EQ(host.requests[0].text, c.text) << c.line;
        }
    }
    // Posted requests arrive after the sent ones made meanwhile.
    host.requests.clear();
    // GO is posted and SYSOP is sent, so SYSOP arrives first although it was issued second.
    Link()->OnSendCommandToHost("GO a", &frame);
    Link()->OnSendCommandToHost("SYSOP b", &frame);
    TestContainer::DeliverPosted();
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[0].code, ZVSREQ_SYSOP);
    EXPECT_EQ(host.requests[1].code, ZVSREQ_GO);
}

TEST(HostLink, CommandsDroppedWhileADownloadIsPending) {
    TestContainer host;
    // Creating the resource asks the host for the file and leaves that download open. The request
    // it makes is cleared so that only those of the commands would count.
    ZVSMgr::GetResourceMgr()->CreateResource(-1, RES_FIELDTEXT, "wait.txt", nullptr, 1);
    host.requests.clear();
    for (const char* line : {"GO x", "MU y", "SYSOP VESKEXIT", "RECORD R"}) {
        Link()->OnSendCommandToHost(line, nullptr);
    }
    TestContainer::DeliverPosted();
    EXPECT_TRUE(host.requests.empty());
}

// A shown page with one rectangle, ID 50, whose sides are the values that records read and write.
// Attributes 10 to 13 are its left, top, right and bottom.
struct RecordPage {
    RecordPage() {
        frame.Show(page.get());
        rect = Make<CRectObj>(0x1008);
        rect->SetID(50);
        // Four different sides, so that a value landing on the wrong one is noticed.
        const RECT area{10, 20, 30, 40};
        rect->SetArea(&area);
        page->AddObj(rect);
    }
    // The record goes both into the page's list and to the record manager, which is how a text
    // from the host finds it by name. Every field refers to object 50.
    CObjRecord* Add(const std::string& name, BYTE mode, std::initializer_list<WORD> attrs) {
        auto* record = new CObjRecord;
        record->SetName(name);
        record->SetMode(mode);
        for (WORD attr : attrs) {
            record->GetFields()->AddField(50, attr, 0);
        }
        page->GetRecordList()->AddRecord(record);
        ZVSMgr::GetRecordMgr()->RegistRecord(record);
        return record;
    }
    // Declared before page, so that it is destroyed after it and is still there while the page
    // goes.
    RecordingFrame frame;
    std::unique_ptr<CPageObj> page{Make<CPageObj>(ZVML_PAGE)};
    CRectObj* rect;
};

TEST(HostLink, RecordTextsToTheHost) {
    TestContainer host;
    {
        // The scope ends before the requests are read because the page's teardown makes one too,
        // the closing "PUSHED|1|".
        RecordPage p;
        p.Add("PUSHED", 0x80, {10, 11});
        EXPECT_EQ(Link()->SendRecordDataToHost("PUSHED"), 1);
        EXPECT_EQ(Link()->SendRecordDataToHost("NONE"), -3);
        Link()->RequestRecordDataToHost("POLLED");
    }
    std::vector<std::string> texts;
    for (const HostRequest& r : host.Requests(ZVSREQ_RECORD)) {
        texts.push_back(r.text);
    }
    // Adding the record gives the first text. The second carries left 10 and top 20, the two
    // attributes of the record. The unknown name NONE returned -3 and left no text.
    EXPECT_EQ(texts, (std::vector<std::string>{"PUSHED|0|", "PUSHED|3|2|10|20|", "POLLED|2|", "PUSHED|1|"}));
}

TEST(HostLink, RecordValuesFromTheHost) {
    TestContainer host;
    RecordPage p;
    // The fifth field names attribute 10 again, so the 5 in the text below goes to the left side,
    // while 2, 3 and 4 must not reach the others.
    p.Add("FIVE", 0, {10, 11, 12, 13, 10});
    p.Add("TWO", 0, {11, 12});
    const auto put = [](const std::string& text, int last) {
        return Link()->PutZVSRecordData(text.data(), static_cast<int>(text.size()), last);
    };
    // "3" then five fields: only value 4 (the fifth field) changes.
    put("FIVE|3|1|2|3|4|5|", 1);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 20, 30, 40}));
    // "-1": every value; fields missing at the end leave values as they are.
    put("TWO|-1|7|8|", 1);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 7, 8, 40}));
    put("TWO|-1|9|", 1);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 9, 8, 40}));
    // In parts: parsed once, at the last part, from the gathered payloads in order.
    put("TWO|-1|1", 0);
    put("TWO|1|", 0);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 9, 8, 40}));
    put("TWO|22|", 1);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 11, 22, 40}));
    // A nameless last call ends every open buffer.
    put("TWO|-1|3|", 0);
    // The gathered "-1|3|" is applied now: top becomes 3, and right keeps its 22 for want of a
    // field.
    Link()->PutZVSRecordData(nullptr, 0, 1);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 3, 22, 40}));
    // Unknown records, texts without a bar: nothing.
    put("NOBODY|-1|1|", 1);
    put("garbage", 1);
    EXPECT_EQ(p.rect->GetArea(), (RECT{5, 3, 22, 40}));
}

TEST(HostLink, OperandRepliesNeedAKnownFrame) {
    TestContainer host;
    // No frame with id 7 exists in this test, and the second text has no id before its bar; both
    // give -3.
    EXPECT_EQ(Link()->PutVBOperandData("7|x", 3, 1), -3);
    EXPECT_EQ(Link()->PutVBOperandData("|x", 2, 1), -3);
}

TEST(HostLink, FileDataRules) {
    TestContainer host;
    CStreamMgr* streams = ZVSMgr::GetStreamMgr();
    ZVSMgr::GetResourceMgr()->CreateResource(-1, RES_FIELDTEXT, "data.txt", nullptr, 1);
    const int id = streams->GetStreamID(streams->GetResource(-1));
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the engine reads it.
    std::ofstream(host.pictures / "DATA.TXT") << "abcdef";
    // The same name in another folder, so that only the place can be the reason for refusing it.
    std::ofstream(host.root.path() / "DATA.TXT") << "outside";
    const std::string good = (host.pictures / "DATA.TXT").string();
    const std::string lower = (host.pictures / "data.txt").string();
    const std::string outside = (host.root.path() / "DATA.TXT").string();
    // A name differing in case, or a file outside the cache folders: -2, the queue waits.
    EXPECT_EQ(Link()->SendFileDataToClient(1, 0, lower.c_str(), 6, id), -2);
    EXPECT_EQ(Link()->SendFileDataToClient(1, 0, outside.c_str(), 6, id), 1); // the start reads nothing
    EXPECT_EQ(Link()->SendFileDataToClient(1, 2, outside.c_str(), 6, id), -2);
    EXPECT_EQ(streams->GetStreamNum(), 1);
    // Memory data for a file resource is ignored.
    EXPECT_EQ(Link()->SendFileDataToClient(0, 1, "zz", 2, id), 1);
    EXPECT_EQ(streams->GetResRevBytes(id), 0);
    // The size is the total from the start of the file, not the length of this part: 4 takes
    // "abcd", and the 6 of the last call adds only "ef".
    EXPECT_EQ(Link()->SendFileDataToClient(1, 1, good.c_str(), 4, id), 1);
    EXPECT_EQ(streams->GetResRevBytes(id), 4);
    // A size below the bytes taken hands nothing.
    EXPECT_EQ(Link()->SendFileDataToClient(1, 1, good.c_str(), 2, id), 1);
    EXPECT_EQ(streams->GetResRevBytes(id), 4);
    EXPECT_EQ(Link()->SendFileDataToClient(1, 2, good.c_str(), 6, id), 1);
    // The last call takes the remaining two bytes and removes the stream, which the refused one
    // above had left in place.
    EXPECT_EQ(streams->GetStreamNum(), 0);
    CResource* r = ZVSMgr::GetResourceMgr()->SearchResource("DATA.TXT");
    EXPECT_EQ(r->GetResourceState(), 6);
    EXPECT_EQ(r->GetResourceReceiveBytes(), 6);
}

TEST(HostLink, TransferFailResumesTheQueue) {
    TestContainer host;
    CResourceMgr* resources = ZVSMgr::GetResourceMgr();
    resources->CreateResource(-1, RES_FIELDTEXT, "f1.txt", nullptr, 1);
    resources->CreateResource(-1, RES_FIELDTEXT, "f2.txt", nullptr, 1);
    // Two files are wanted but only the first has been asked for: the queue has one request out at
    // a time.
    ASSERT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);
    EXPECT_EQ(Link()->TransferFail(-1), 1);
    ASSERT_EQ(host.Requests(ZVSREQ_FILE).size(), 2u);
    EXPECT_EQ(host.Requests(ZVSREQ_FILE)[1].text, "F2.TXT");
    // The failed stream of f1 is gone, and the one left belongs to f2.
    EXPECT_EQ(ZVSMgr::GetStreamMgr()->GetStreamNum(), 1);
    // An unknown stream only resumes.
    EXPECT_EQ(Link()->TransferFail(31000), 1);
    EXPECT_EQ(host.Requests(ZVSREQ_FILE).size(), 3u);
}

} // namespace
