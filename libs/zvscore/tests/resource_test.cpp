// resource_test.cpp: the resource registry, a resource's states and objects, and the download queue,
// against the test container.
#include "test_container.h"

#include "zvscore/content_resource.h"
#include "zvscore/resource.h"
#include "zvscore/zvml_obj.h"

#include <gtest/gtest.h>

namespace {

// An object with one resource slot that records the states it is told.
class Watcher : public CZVMLObj {
public:
    Watcher() { SetObjType(0x2100); }
    int Draw(CDC*) override { return 1; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // The kind of notification is in the high word of wParam and the state in lParam. The
        // message is still passed on to the base class, so recording a state takes nothing away
        // from the object's normal handling.
        if (msg == WM_NOTIFY && HIWORD(wParam) == ZVS_NOTIFY_RESOURCE) {
            states.push_back(static_cast<int>(lParam));
        }
        return CZVMLObj::WindowProc(msg, wParam, lParam);
    }
    // Binds slot 0 to the resource and registers, as a loaded object does.
    void Use(short gurid) {
        // The slot is filled before RegistResource, because a resource that is already loaded
        // notifies the object inside that call: the late joiner in DownloadThenCacheHit has its 6
        // as soon as Use returns.
        GetOnLineAttr()->SetOnLineResourceGUID(0, gurid);
        GetOnLineAttr()->SetOnLineResourceID(0, gurid);
        ZVSMgr::GetResourceMgr()->RegistResource(gurid, this);
    }
    // States in the order they were told, repeats included, so a test can compare the whole path
    // or look only at the last one.
    std::vector<int> states;
};

CResourceMgr* Resources() {
    return ZVSMgr::GetResourceMgr();
}
CStreamMgr* Streams() {
    return ZVSMgr::GetStreamMgr();
}

TEST(ResourceIds, KeptMovedOrReplaced) {
    TestContainer host;
    // The first call takes whatever id the manager gives and the others are counted from it:
    // wanted is base + 5, the clash gives base + 6, and the automatic id after 0x7001 is base + 7.
    const short base = Resources()->CreateResource(-1, RES_FIELDTEXT, "base.txt", nullptr, 0);
    const short wanted = static_cast<short>(base + 5);
    EXPECT_EQ(Resources()->CreateResource(wanted, RES_FIELDTEXT, "a.txt", nullptr, 0), wanted);
    // Taken: the last id plus one.
    EXPECT_EQ(Resources()->CreateResource(wanted, RES_FIELDTEXT, "b.txt", nullptr, 0), wanted + 1);
    // A high id is kept but the next free id does not jump past it.
    EXPECT_EQ(Resources()->CreateResource(0x7001, RES_FIELDTEXT, "c.txt", nullptr, 0), 0x7001);
    EXPECT_EQ(Resources()->CreateResource(-1, RES_FIELDTEXT, "d.txt", nullptr, 0), wanted + 2);
    // Same name in any case: the same resource, named in upper case.
    EXPECT_EQ(Resources()->CreateResource(-1, RES_FIELDTEXT, "A.TXT", nullptr, 0), wanted);
    EXPECT_STREQ(Resources()->SearchResource(wanted)->GetResourceName(), "A.TXT");
    // Kinds without a class make nothing.
    for (int kind : {RES_MOVIE, 42}) {
        EXPECT_EQ(Resources()->CreateResource(-1, kind, "e.jpg", nullptr, 0), -1) << kind;
    }
}

TEST(ResourceIds, WrapToTheLowestFreeIdInsteadOfGoingNegative) {
    TestContainer host;
    // Id 0 stays taken for the whole test, so the lowest free id after the wrap is 1.
    const short kept = Resources()->CreateResource(0, RES_FIELDTEXT, "zero.txt", nullptr, 1);
    ASSERT_EQ(kept, 0);
    short id = 0;
    // Each resource is deleted before the next is made, so the loop reaches 0x6FFF only if a
    // deleted id is not handed out again at once. ASSERT_GT leaves the test if an id comes back as
    // 0 or -1, which could otherwise keep the loop running.
    while (id != 0x6FFF) {
        id = Resources()->CreateResource(-1, RES_FIELDTEXT, "n.txt", nullptr, 0);
        ASSERT_GT(id, 0);
        Resources()->DeleteResource(id);
    }
    EXPECT_EQ(Resources()->CreateResource(-1, RES_FIELDTEXT, "after.txt", nullptr, 0), 1);
}

TEST(ResourceNames, HostileNamesMakeNothingAndAskNothing) {
    TestContainer host;
    // The names hold parent steps, both slashes, drive letters, a control character, nothing at
    // all, and two dots inside a plain name. The $CD prefix does not exempt the rest of a name
    // from these rules.
    for (const char* name : {"..\\x.txt", "../x.txt", "a/b.txt", "a\\b.txt", "C:\\x.txt", "c:x.txt", "..",
                             "a\x01.txt", "$CD\\..\\x.txt", "$CD\\a\\b.txt", "", "x..txt"}) {
        EXPECT_EQ(Resources()->CreateResource(-1, RES_FIELDTEXT, name, nullptr, 0), -1) << name;
    }
    EXPECT_EQ(Resources()->GetNodeNum(), 0);
    EXPECT_TRUE(host.requests.empty());
    // "$CD\" names live only under a configured CD root.
    Watcher w;
    const short cd = Resources()->CreateResource(-1, RES_FIELDTEXT, "$CD\\disc.txt", nullptr, 0);
    ASSERT_GE(cd, 0);
    w.Use(cd);
    EXPECT_EQ(Streams()->GetStreamNum(), 1); // no cache path: it is fetched
}

TEST(ResourceStates, DownloadThenCacheHit) {
    TestContainer host;
    host.AddFixture("HELLO.TXT", "hello world");
    Watcher first;
    const short id = Resources()->CreateResource(-1, RES_FIELDTEXT, "hello.txt", "240101120000", 0);
    first.Use(id);
    ASSERT_EQ(host.Requests(ZVSREQ_FILE).size(), 1u);
    EXPECT_EQ(host.Requests(ZVSREQ_FILE)[0].text, "HELLO.TXT");
    // Nothing is told while the request only waits at the host; the first state, 2, arrives during
    // Serve.
    EXPECT_EQ(first.states, (std::vector<int>{}));
    host.Serve();
    EXPECT_EQ(first.states, (std::vector<int>{2, 3, 3, 4, 6}));
    EXPECT_EQ(Streams()->GetStreamNum(), 0);

    // A late joiner is told 6 at once.
    Watcher late;
    late.Use(id);
    EXPECT_EQ(late.states, (std::vector<int>{6}));

    // With the stamp recorded, the next load is a cache hit: 6 without a request.
    late.states.clear();
    first.states.clear();
    // Both slots are set to -100 before the release by hand, so neither object still names the
    // resource when it is destroyed later. The resource was created with 0 as its last argument,
    // so the second release removes it.
    first.GetOnLineAttr()->SetOnLineResourceGUID(0, -100);
    late.GetOnLineAttr()->SetOnLineResourceGUID(0, -100);
    Resources()->UnregistResource(id, &first, 0);
    Resources()->UnregistResource(id, &late, 0);
    EXPECT_EQ(Resources()->SearchResource(id), nullptr);
    Watcher again;
    const short id2 = Resources()->CreateResource(-1, RES_FIELDTEXT, "HELLO.TXT", "240101120000", 0);
    // Counted after CreateResource and before Use, so a request caused by binding the object would
    // show as a difference.
    const std::size_t asked = host.Requests(ZVSREQ_FILE).size();
    again.Use(id2);
    EXPECT_EQ(again.states, (std::vector<int>{6}));
    EXPECT_EQ(host.Requests(ZVSREQ_FILE).size(), asked);

    // A newer stamp sends it back to 0 and tells the objects.
    again.states.clear();
    // The lower-case name finds the existing resource, so the same id comes back; only the stamp
    // differs, 240102000000 against 240101120000. The object is told 0 without registering again.
    EXPECT_EQ(Resources()->CreateResource(-1, RES_FIELDTEXT, "hello.txt", "240102000000", 0), id2);
    EXPECT_EQ(again.states, (std::vector<int>{0}));
    EXPECT_EQ(Resources()->SearchResource(id2)->GetResourceState(), 0);
}

TEST(ResourceStates, LastObjectDeletesUnlessClipped) {
    TestContainer host;
    host.AddFixture("CLIP.TXT", "x");
    // The last argument makes the difference: plain has 0 and goes with its last object, clip has
    // 1 and stays, still in state 6.
    const short plain = Resources()->CreateResource(-1, RES_FIELDTEXT, "plain.txt", nullptr, 0);
    const short clip = Resources()->CreateResource(-1, RES_FIELDTEXT, "clip.txt", nullptr, 1);
    host.Serve();
    {
        Watcher a;
        Watcher b;
        Watcher c;
        a.Use(plain);
        b.Use(plain);
        c.Use(clip);
    } // the objects' destructors release them
    EXPECT_EQ(Resources()->SearchResource(plain), nullptr);
    ASSERT_NE(Resources()->SearchResource(clip), nullptr);
    EXPECT_EQ(Resources()->SearchResource(clip)->GetResourceState(), 6);
}

TEST(ResourceStates, SharedDownloadStaysUntilItsLastObjectLeaves) {
    TestContainer host;
    Watcher a;
    // b is on the heap so that reset can destroy it in mid-test. Its destructor leaves the
    // resource while a still holds it, and the one stream they share must stay.
    auto b = std::make_unique<Watcher>();
    const short id = Resources()->CreateResource(-1, RES_FIELDTEXT, "shared.txt", nullptr, 0);
    a.Use(id);
    b->Use(id);
    ASSERT_EQ(Streams()->GetStreamNum(), 1);
    b.reset();
    EXPECT_EQ(Streams()->GetStreamNum(), 1);
    // a leaves by hand, and its slot is then set to -100 so that it no longer names a resource
    // that is gone. The stream and the resource both go with this last object.
    Resources()->UnregistResource(id, &a, 0);
    a.GetOnLineAttr()->SetOnLineResourceGUID(0, -100);
    EXPECT_EQ(Streams()->GetStreamNum(), 0);
    EXPECT_EQ(Resources()->SearchResource(id), nullptr);
}

TEST(ResourceStates, FailedTransferDropsUnusedResourceAndMovesOn) {
    TestContainer host;
    host.AddFixture("TWO.TXT", "2");
    // Registering the unit queues a download too, ahead of the text, which makes two streams. The
    // failure of the first must not hold up the second.
    ZVSMgr::GetOCLManager()->RegistOCLUnit("missing.ocl", nullptr);
    const short two = Resources()->CreateResource(-1, RES_FIELDTEXT, "two.txt", nullptr, 1);
    EXPECT_EQ(Streams()->GetStreamNum(), 2);
    host.Serve(); // the unit is missing at the host ('Q'); the text then arrives
    EXPECT_EQ(Resources()->SearchResource("MISSING.OCL"), nullptr);
    EXPECT_EQ(Resources()->SearchResource(two)->GetResourceState(), 6);
    EXPECT_EQ(Streams()->GetStreamNum(), 0);

    // A resource with an object: the object is told, leaves it, and the resource goes.
    Watcher user;
    user.Use(Resources()->CreateResource(-1, RES_FIELDTEXT, "gone.txt", nullptr, 0));
    host.Serve();
    EXPECT_EQ(user.states.back(), 7);
    // The object leaves the resource through a posted message, so the resource is looked up only
    // after posted messages have been delivered.
    TestContainer::DeliverPosted();
    EXPECT_EQ(Resources()->SearchResource("GONE.TXT"), nullptr);
}

struct QueueFixture : ::testing::Test {
    short Queue(const std::string& name) {
        // With 1 as the last argument the download is queued at once, with no object bound, and
        // the resource stays although nothing uses it.
        const short id = Resources()->CreateResource(-1, RES_FIELDTEXT, name.c_str(), nullptr, 1);
        return id;
    }
    std::vector<std::string> Asked() const {
        std::vector<std::string> names;
        for (const HostRequest& r : host.Requests(ZVSREQ_FILE)) {
            names.push_back(r.text);
        }
        return names;
    }
    TestContainer host;
};

TEST_F(QueueFixture, TypeZeroAsksOneAtATime) {
    for (const char* name : {"Q1.TXT", "Q2.TXT", "Q3.TXT"}) {
        host.AddFixture(name, name);
        Queue(name);
    }
    // All three are queued but only the first is asked for. Each of the others is asked for once
    // the one before it has ended, and Serve carries this on until the queue is empty.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"Q1.TXT"}));
    host.Serve();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"Q1.TXT", "Q2.TXT", "Q3.TXT"}));
    EXPECT_EQ(Streams()->GetStreamNum(), 0);
}

TEST_F(QueueFixture, TypeOneAsksAtOnce) {
    Streams()->SetTransType(1);
    for (const char* name : {"Q1.TXT", "Q2.TXT", "Q3.TXT"}) {
        Queue(name);
    }
    EXPECT_EQ(Asked().size(), 3u);
    // TypeZeroAsksOneAtATime does not set the type itself, so 0 is put back here.
    Streams()->SetTransType(0);
}

TEST_F(QueueFixture, StreamIdsWrapToZero) {
    CResource* r = Resources()->SearchResource(Queue("W.TXT"));
    // Queue has already made a stream for r; it is dropped so that the loop starts with r out of
    // the queue.
    Streams()->Cancel(-1);
    int id = Streams()->AddStream(r);
    // Ids count up although each stream is deleted before the next is added. The last is 32768,
    // one more than a short can hold, so id is an int; after it the count starts again at 0.
    while (id != 32768) {
        Streams()->DelStream(r);
        id = Streams()->AddStream(r);
    }
    Streams()->DelStream(r);
    EXPECT_EQ(Streams()->AddStream(r), 0);
    Streams()->DelStream(r);
    EXPECT_EQ(Streams()->AddStream(r), 1);
    Streams()->DelStream(r);
}

TEST_F(QueueFixture, CancelKinds) {
    for (const char* name : {"C1.TXT", "C2.TXT", "C3.TXT"}) {
        Queue(name);
    }
    const int second = Streams()->GetStreamID(Resources()->SearchResource("C2.TXT"));
    // The first ends; the second is asked for and is being received.
    const int first = Streams()->GetStreamID(Resources()->SearchResource("C1.TXT"));
    // Part 0 carries data and part 2 ends the transfer, so C1 leaves the queue. Resume then has C2
    // asked for, and its first byte puts it under way.
    Streams()->PutDataToResource(first, 0, "a", 1);
    Streams()->PutDataToResource(first, 2, nullptr, 0);
    Streams()->Resume();
    Streams()->PutDataToResource(second, 0, "b", 1);
    // -2 drops what is still waiting and spares the transfer under way: C3 goes, C2 stays and is
    // what GetResource(-1) returns.
    Streams()->Cancel(-2);
    EXPECT_EQ(Streams()->GetStreamNum(), 1);
    EXPECT_EQ(Streams()->GetResource(-1), Resources()->SearchResource("C2.TXT"));
    // Cancelling by id cancels the transfer: state 5, out of the queue.
    Streams()->Cancel(second);
    EXPECT_EQ(Resources()->SearchResource("C2.TXT")->GetResourceState(), 5);
    EXPECT_EQ(Streams()->GetStreamNum(), 0);
    Queue("C4.TXT");
    Queue("C5.TXT");
    // -1 empties the queue, whatever has already been asked for included. GetResource(-1) is then
    // null, and the byte count of an id that is not queued is -2.
    Streams()->Cancel(-1);
    EXPECT_EQ(Streams()->GetStreamNum(), 0);
    EXPECT_EQ(Streams()->GetResource(-1), nullptr);
    EXPECT_EQ(Streams()->GetResRevBytes(12345), -2);
}

TEST_F(QueueFixture, UnknownPartOnlyClearsWaiting) {
    CResource* r = Resources()->SearchResource(Queue("P.TXT"));
    const int id = Streams()->GetStreamID(r);
    EXPECT_EQ(r->IsWaitingState(), 1);
    // Part 3 is neither data nor an end: the call returns 1 and clears the waiting state, but the
    // two bytes are not counted and the stream stays queued. An id without a stream gives -2.
    EXPECT_EQ(Streams()->PutDataToResource(id, 3, "zz", 2), 1);
    EXPECT_EQ(r->IsWaitingState(), 0);
    EXPECT_EQ(r->GetResourceReceiveBytes(), 0);
    EXPECT_EQ(Streams()->GetStreamNum(), 1);
    EXPECT_EQ(Streams()->PutDataToResource(9999, 0, "zz", 2), -2);
}

TEST_F(QueueFixture, StopTransferDeletesOnlyThePartialFile) {
    host.AddFixture("STOP.TXT", "s");
    CResource* r = Resources()->SearchResource(Queue("stop.txt"));
    const fs::path partial = host.pictures / "STOP.TXT";
    const fs::path other = host.pictures / "OTHER.TXT";
    // The half-received file is put in place by hand under the resource's upper-case name.
    // OTHER.TXT lies beside it to show that the rest of the folder is left alone.
    std::ofstream(partial) << "par";
    std::ofstream(other) << "keep";
    const int id = Streams()->GetStreamID(r);
    Streams()->PutDataToResource(id, 0, "p", 1);
    EXPECT_EQ(Streams()->StopTransferResource(r), 1);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(r->GetResourceState(), 5);
    // The host is told to cancel by stream id. The first stop took the stream out of the queue, so
    // the second finds none and returns -2.
    ASSERT_EQ(host.Requests(ZVSREQ_CANCEL).size(), 1u);
    EXPECT_EQ(host.Requests(ZVSREQ_CANCEL)[0].number, id);
    EXPECT_EQ(Streams()->StopTransferResource(r), -2);
}

TEST(BufferBound, OversizedDownloadFails) {
    TestContainer host;
    // The bound is static and outlasts this test unless it is put back, which happens right after
    // Serve. Ten bytes against a bound of 4 end the transfer in state 7.
    const std::size_t saved = CStrBufResource::GetMaxBufferBytes();
    CStrBufResource::SetMaxBufferBytes(4);
    host.AddFixture("BIG.TXT", "0123456789");
    Watcher w;
    w.Use(Resources()->CreateResource(-1, RES_FIELDTEXT, "big.txt", "240101000000", 0));
    host.Serve();
    CStrBufResource::SetMaxBufferBytes(saved);
    EXPECT_EQ(w.states.back(), 7);
    EXPECT_EQ(Streams()->GetStreamNum(), 0);
    // No stamp was recorded: asking again downloads again.
    EXPECT_EQ(ZVSMgr::GetCacheMgr()->IsEqualTimeStamp("BIG.TXT", "240101000000"), 0);
}

} // namespace
