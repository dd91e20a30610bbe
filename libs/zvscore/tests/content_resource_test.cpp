// content_resource_test.cpp: backs, pages and units read from the test host's streams, downloaded or
// found in the cache, into their object (every one that waits for it) or the unit registry.
#include "engine_test_support.h"
#include "test_container.h"

#include "zvscore/content_resource.h"
#include "zvscore/page_obj.h"

#include <gtest/gtest.h>

namespace {

// Follows resources from creation, through download or cache lookup, to the objects that use them.
// A test creates a resource and registers an object for it; if the cache has a usable copy it is
// read during that call, otherwise a request is queued and host.Serve() delivers the fixture.
// Fixtures, cached files and directory settings must therefore be in place before the step that
// reads them. The checks then look at the object, the files left on disk and the resource, whose
// state is 6 after a successful load and 7 after a failed one.
CResourceMgr* Resources() {
    return ZVSMgr::GetResourceMgr();
}

// A page that logs the load-time messages it is sent, and how many downloads were queued when it
// was entered.
class WatchedPage : public CPageObj {
public:
    WatchedPage() = default;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_OBJ_INITSCRIPT || msg == WM_OBJ_ENTER) {
            log.push_back(msg);
        }
        if (msg == WM_OBJ_ENTER) {
            // Counted before the base class handles the message, so its own work on entering
            // cannot change the number.
            queuedAtEnter = ZVSMgr::GetStreamMgr()->GetStreamNum();
        }
        return CPageObj::WindowProc(msg, wParam, lParam);
    }
    // Binds the page's slot to its stream resource and asks for the load.
    CContainerResource* Load(const char* name, CFrameObj* frame) {
        const short id = Resources()->CreateResource(-1, RES_PAGE, name, nullptr, 0);
        auto* resource = dynamic_cast<CContainerResource*>(Resources()->SearchResource(id));
        // The frame has to be set before RegistResource, because a cached page is read inside that
        // call.
        resource->SetFrame(frame);
        SetRID(id, id);
        // Kept so that a test can still look for the resource by id after it has been deleted.
        gurid = id;
        Resources()->RegistResource(id, this);
        return resource;
    }
    std::vector<UINT> log;
    int queuedAtEnter = 0;
    short gurid = -1;
};

TEST(ContainerResource, DownloadedPageIsReadThenEnteredOnce) {
    TestContainer host;
    host.AddFixture("PAGE_CHILD.ZVS", ZvsFixture("PAGE_CHILD.ZVS"));
    host.AddFixture("CHILD.TXT", "child");
    RecordingFrame frame;
    const short child = Resources()->CreateResource(-1, RES_FIELDTEXT, "child.txt", nullptr, 0);
    // Maps number 73, which the back inside the page stream uses, to the text resource. This must
    // be done before the page is read.
    frame.GetResourceList()->RegistResource(73, child);
    WatchedPage page;
    page.Load("page_child.zvs", &frame);
    // Only the page is asked for: the text resource has been created, but no object is registered
    // for it yet.
    ASSERT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);
    host.Serve();
    // The script is initialized before the page is entered, and each message arrives once.
    EXPECT_EQ(page.log, (std::vector<UINT>{WM_OBJ_INITSCRIPT, WM_OBJ_ENTER}));
    ASSERT_NE(page.GetChildObj(), nullptr);
    EXPECT_EQ(page.GetChildObj()->GetType(), ZVML_BACK);
    EXPECT_NE(page.GetChildObj()->GetNextObj(), nullptr);
    EXPECT_EQ(page.GetScriptCode(), "' p");
    // The back child registered its resource (73) before the page was entered: it was queued
    // behind the page's own stream, and asked for when that ended.
    EXPECT_EQ(page.queuedAtEnter, 2);
    EXPECT_EQ(host.Requests(ZVSREQ_FILE).size(), 2u);
    // The loader is released and the stream resource deleted; its stamp-less download is kept.
    EXPECT_EQ(Resources()->SearchResource(page.gurid), nullptr);
    EXPECT_TRUE(fs::exists(host.pictures / "PAGE_CHILD.ZVS"));
    EXPECT_EQ(Resources()->SearchResource(child)->GetResourceState(), 6);
}

TEST(ContainerResource, CachedBackIsReadWithoutARequest) {
    TestContainer host;
    const std::string stream = ZvsFixture("back_groups.zvs");
    // The cached file has the upper-case name although the resource is created with a lower-case
    // one.
    std::ofstream(host.pictures / "BACK_GROUPS.ZVS", std::ios::binary) << stream;
    const short id = Resources()->CreateResource(-1, RES_BACK, "back_groups.zvs", nullptr, 0);
    std::unique_ptr<CBackObj> back(Make<CBackObj>(ZVML_BACK));
    back->SetRID(id, id);
    // The whole load happens in this call, which is why the test never calls Serve().
    Resources()->RegistResource(id, back.get());
    EXPECT_TRUE(host.requests.empty());
    EXPECT_EQ(back->GetBackColor(), 0x00336699u);
    EXPECT_EQ(Resources()->SearchResource(id), nullptr);
}

TEST(ContainerResource, TruncatedStreamFailsAndDropsTheCopy) {
    TestContainer host;
    const std::string stream = ZvsFixture("page_shapes.zvs");
    host.AddFixture("CUT.ZVS", stream.substr(0, stream.size() / 2));
    WatchedPage online;
    online.Load("cut.zvs", nullptr);
    host.Serve();
    EXPECT_EQ(online.GetOnLineAttr()->GetOnLineState(0), 7);
    // The partial file is deleted, so a later load cannot take it for a cached copy.
    EXPECT_FALSE(fs::exists(host.pictures / "CUT.ZVS"));
    // A page that failed to load is neither initialized nor entered.
    EXPECT_TRUE(online.log.empty());

    // The same rule for a copy already in the cache: the failure shows right after Load(), without
    // a download.
    std::ofstream(host.pictures / "CUT2.ZVS", std::ios::binary) << stream.substr(0, 40);
    WatchedPage local;
    local.Load("cut2.zvs", nullptr);
    EXPECT_EQ(local.GetOnLineAttr()->GetOnLineState(0), 7);
    EXPECT_FALSE(fs::exists(host.pictures / "CUT2.ZVS"));
}

// A frame that takes the definition texts it is given.
class TextFrame : public RecordingFrame {
public:
    // Keeps the raw text instead of running it, so the tests can compare it byte for byte.
    int LoadFrame(const char* text) override {
        texts.emplace_back(text);
        return 1;
    }
    std::vector<std::string> texts;
};

TEST(FrameTextResource, ArrivesInMemoryAndIsWrittenThrough) {
    TestContainer host;
    const std::string text = "FR = 1, 1, 0, 0, 600, 335\r\nWT = \"t\"\r\n";
    host.AddFixture("MAIN.ZVS", text);
    TextFrame frame;
    const short id = Resources()->CreateResource(0x7001, RES_FRAME, "main.zvs", "240101000000", 0);
    Resources()->RegistResource(id, &frame);
    // Frame texts are requested under their own request type, not as ZVSREQ_FILE.
    ASSERT_EQ(host.Requests(ZVSREQ_FRAMEFILE).size(), 1u);
    host.Serve();
    EXPECT_EQ(frame.texts, (std::vector<std::string>{text}));
    std::ifstream written(host.pages / "MAIN.ZVS", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), text);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(host.pages)) {
        ++files;
    }
    EXPECT_EQ(files, 2u);                                // the text and cache.db, no temporary file
    EXPECT_EQ(Resources()->SearchResource(id), nullptr); // released by its loader
    // The stamp given at creation was stored together with the file.
    EXPECT_EQ(ZVSMgr::GetCacheMgr()->IsZVSCacheFile("MAIN.ZVS", "240101000000"), 1);
}

// A second frame asks for the same file while the first download runs: one request, both frames
// run the text, and the resource goes once both are done with it.
TEST(FrameTextResource, TwoFramesAskingWhileItLoadsBothRunIt) {
    TestContainer host;
    const std::string text = "FR = 1, 1, 0, 0, 600, 335\r\n";
    host.AddFixture("SHARED.ZVS", text);
    TextFrame first;
    TextFrame second;
    const short id = Resources()->CreateResource(-1, RES_FRAME, "shared.zvs", nullptr, 0);
    Resources()->RegistResource(id, &first);
    // The name differs only in case, so the existing resource is found and its id returned.
    ASSERT_EQ(Resources()->CreateResource(-1, RES_FRAME, "SHARED.ZVS", nullptr, 0), id);
    // Both frames must be registered before Serve(), while the download is still open.
    Resources()->RegistResource(id, &second);
    host.Serve();
    EXPECT_EQ(host.Requests(ZVSREQ_FRAMEFILE).size(), 1u);
    EXPECT_EQ(first.texts, (std::vector<std::string>{text}));
    EXPECT_EQ(second.texts, (std::vector<std::string>{text}));
    EXPECT_EQ(Resources()->SearchResource(id), nullptr);
}

// Two frames wait for one script text: each gets it.
TEST(TextResource, EveryObjectWaitingWhileItLoadsGetsTheText) {
    TestContainer host;
    host.AddFixture("SHARED.SCR", "sub main\r\nend sub\r\n");
    RecordingFrame frames[2];
    const short id = Resources()->CreateResource(-1, RES_SCRIPT, "shared.scr", nullptr, 0);
    for (RecordingFrame& frame : frames) {
        Resources()->RegistResource(id, &frame);
    }
    host.Serve();
    for (const RecordingFrame& frame : frames) {
        EXPECT_EQ(frame.GetScriptCode(), "sub main\r\nend sub\r\n");
    }
    for (RecordingFrame& frame : frames) {
        // Unlike a frame text, a script resource outlives its loading and goes when the last
        // object is unregistered.
        Resources()->UnregistResource(id, &frame, 0);
    }
    EXPECT_EQ(Resources()->SearchResource(id), nullptr);
}

TEST(FrameTextResource, UnwritableCacheFailsAndTheQueueMovesOn) {
    TestContainer host;
    host.AddFixture("A.ZVS", "x");
    host.AddFixture("NEXT.TXT", "n");
    // This directory does not exist, so the arriving text cannot be written.
    ZVSMgr::GetCacheMgr()->SetZVSCacheDir((host.root.path() / "missing").string().c_str());
    TextFrame frame;
    const short id = Resources()->CreateResource(-1, RES_FRAME, "a.zvs", nullptr, 1);
    Resources()->RegistResource(id, &frame);
    // No object is registered for this one; with 1 as the last argument it is queued all the same.
    // It stands behind the failing download and shows that the failure does not block the queue.
    const short next = Resources()->CreateResource(-1, RES_FIELDTEXT, "next.txt", nullptr, 1);
    host.Serve();
    EXPECT_TRUE(frame.texts.empty());
    // The failed resource stays, since the frame is still registered for it.
    EXPECT_EQ(Resources()->SearchResource(id)->GetResourceState(), 7);
    EXPECT_EQ(Resources()->SearchResource(next)->GetResourceState(), 6);
    EXPECT_EQ(ZVSMgr::GetStreamMgr()->GetStreamNum(), 0);
    // The frame is destroyed before the host, so it is taken off the resource first.
    Resources()->UnregistResource(id, &frame, 0);
}

TEST(UnitResource, DownloadedUnitEndsInTheUnitsSlot) {
    TestContainer host;
    host.AddFixture("UNIT_RECT.OCL", ZvsFixture("UNIT_RECT.OCL"));
    COCLManager* units = ZVSMgr::GetOCLManager();
    EXPECT_EQ(units->RegistOCLUnit("unit_rect.ocl", "240101000000"), 1);
    EXPECT_EQ(units->RegistOCLUnit("unit_rect.ocl", "240101000000"), 1); // no second resource
    EXPECT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);
    EXPECT_EQ(units->SearchOCLUnit("UNIT_RECT.OCL"), nullptr); // still loading
    host.Serve();
    COCLUnit* unit = units->SearchOCLUnit("UNIT_RECT.OCL");
    ASSERT_NE(unit, nullptr);
    // The registry lookup is case-sensitive and knows the upper-case name only, even though the
    // unit was registered in lower case.
    EXPECT_EQ(units->SearchOCLUnit("unit_rect.ocl"), nullptr);
    EXPECT_EQ(units->SearchOCLUnit(0), unit);
    EXPECT_EQ(units->IsValidOCLUnit(unit), 1);
    EXPECT_TRUE(fs::exists(host.units / "UNIT_RECT.OCL"));
    // Units have a cache directory of their own, apart from the pictures.
    EXPECT_FALSE(fs::exists(host.pictures / "UNIT_RECT.OCL"));
    EXPECT_EQ(unit->GetMinOID(), 9);
    EXPECT_EQ(unit->GetMaxOID(), 9);
    EXPECT_EQ(*unit->GetObjArea(), (RECT{5, 6, 45, 26}));
    EXPECT_NE(unit->GetObjRecordList()->SearchRecord("UNITREC"), nullptr);
    // Its resource table made the text resource under the unit's own id.
    const short menu = static_cast<short>(unit->GetResourceList()->ConvertRIDtoGURID(3));
    // A negative id would mean that the table has no entry 3, so this is checked before the id is
    // used for a lookup.
    ASSERT_GE(menu, 0);
    EXPECT_STREQ(Resources()->SearchResource(menu)->GetResourceName(), "MENU.TXT");
    EXPECT_EQ(ZVSMgr::GetCacheMgr()->IsEqualTimeStamp("UNIT_RECT.OCL", "240101000000"), 1);
}

TEST(UnitResource, PageRootAndEmptyTableFromTheCache) {
    TestContainer host;
    for (const char* name : {"UNIT_PAGE.OCL", "UNIT_EMPTY.OCL"}) {
        // Written before the unit is registered; with no stamp wanted, the copy is accepted and
        // read at once.
        std::ofstream(host.units / name, std::ios::binary) << ZvsFixture(name);
        ZVSMgr::GetOCLManager()->RegistOCLUnit(name, nullptr);
    }
    EXPECT_TRUE(host.requests.empty());
    COCLUnit* page = ZVSMgr::GetOCLManager()->SearchOCLUnit("UNIT_PAGE.OCL");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMinOID(), 11);
    EXPECT_EQ(page->GetMaxOID(), 15);
    EXPECT_EQ(*page->GetObjArea(), (RECT{0, 0, 600, 335}));
    EXPECT_EQ(page->GetZVMLObj()->GetType(), ZVML_PAGE);
    // A unit whose resource table is empty is still a valid unit.
    ASSERT_NE(ZVSMgr::GetOCLManager()->SearchOCLUnit("UNIT_EMPTY.OCL"), nullptr);
}

TEST(UnitResource, BadUnitsLeaveTheRegistry) {
    TestContainer host;
    for (const char* name : {"bad_unit_truncated.ocl", "bad_unit_type.ocl"}) {
        std::string upper(name);
        for (char& c : upper) {
            // The cast keeps the argument in the range toupper accepts, since a negative char
            // would be undefined behaviour.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        host.AddFixture(upper, ZvsFixture(name));
        ZVSMgr::GetOCLManager()->RegistOCLUnit(name, "240101000000");
        // Served inside the loop, so each bad unit is finished before the next is registered.
        host.Serve();
        EXPECT_EQ(ZVSMgr::GetOCLManager()->SearchOCLUnit(upper.c_str()), nullptr) << name;
        EXPECT_FALSE(fs::exists(host.units / upper)) << name;
        // No stamp is left behind, so the cache does not claim to hold the rejected unit.
        EXPECT_EQ(ZVSMgr::GetCacheMgr()->IsEqualTimeStamp(upper.c_str(), "240101000000"), 0) << name;
        // The unit is gone, but its resource remains and records the failure.
        EXPECT_EQ(Resources()->SearchResource(upper.c_str())->GetResourceState(), 7) << name;
    }
    // Neither failed unit leaves an empty node in the registry.
    EXPECT_EQ(ZVSMgr::GetOCLManager()->GetNodeNum(), 0);
}

} // namespace
