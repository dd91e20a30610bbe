// stream_fixture_test.cpp: trees read from the fixtures the Python stream writer makes
// (tests/host/zvml_fixtures.py): every well-formed one stores back to the same bytes; damaged ones
// end in the archive exception with what was read left in the tree.
#include "engine_test_support.h"

#include "../../../tests/support/test_paths.h"
#include "zvscore/animated_text_obj.h"
#include "zvscore/fx_text_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/page_obj.h"
#include "zvscore/record_mgr.h"
#include "zvscore/rect_obj.h"
#include "zvscore/text_obj.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Fixtures are looked up under the build's binary directory, not the source tree, so they have to
// be generated there before these tests run.
std::string FixturePath(const std::string& name) {
    return lumo::test::BinaryDir() + "/libs/zvscore/tests/fixtures/" + name;
}

// A file that cannot be opened gives an empty string, not an error. A test that must tell a
// missing fixture from a damaged one has to check for that itself.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is not asked which root it belongs to; the fixture's name decides. rfind with start 0
// can match only at the front, so "back_groups.zvs" gets a CBackObj and every other name, "bad_"
// ones included, gets a CPageObj.
std::unique_ptr<CContainerObj> NewRoot(const std::string& name) {
    if (name.rfind("back_", 0) == 0) {
        return std::unique_ptr<CContainerObj>(Make<CBackObj>(ZVML_BACK));
    }
    return std::unique_ptr<CContainerObj>(Make<CPageObj>(ZVML_PAGE));
}

std::vector<WORD> ChildTypes(CZVMLObj* container) {
    std::vector<WORD> types;
    CZVMLObj* first = container->GetChildObj();
    // The siblings form a ring: the last child's next is the first again, so that step is turned
    // into null to end the loop. A single child is listed once, and an empty container gives an
    // empty list.
    for (CZVMLObj* c = first; c != nullptr; c = c->GetNextObj() == first ? nullptr : c->GetNextObj()) {
        types.push_back(c->GetType());
    }
    return types;
}

// Both the round trip and the truncation test run over this list, so a name added here must store
// back unchanged and must also fail at the lengths where it is cut.
const char* const kGoodFixtures[] = {"page_shapes.zvs",  "back_groups.zvs", "page_records.zvs",
                                     "page_actions.zvs", "page_empty.zvs",  "page_nested_64.zvs",
                                     "page_texts.zvs"};

TEST(StreamFixtures, LoadFromAFileAndStoreBackToTheSameBytes) {
    for (const char* name : kGoodFixtures) {
        const std::string bytes = ReadFixture(name);
        // Without this stop a missing fixture would go on to the archive as an empty stream and
        // fail there with a less telling message.
        ASSERT_FALSE(bytes.empty()) << name;
        // The archive reads straight from the open file here, while the other tests hand
        // LoadRecord the bytes as a string.
        std::fstream file(FixturePath(name), std::ios::in | std::ios::binary);
        CZVMLArchive ar(&file, CZVMLArchive::kLoading);
        auto root = NewRoot(name);
        ASSERT_NO_THROW(ar.Serialize(root.get())) << name;
        EXPECT_EQ(StoreRecord(root.get()), bytes) << name;
    }
}

TEST(StreamFixtures, ShapesGroupsActionsAndTextsArriveWhereTheyBelong) {
    auto page = NewRoot("page_shapes.zvs");
    ASSERT_TRUE(LoadRecord(page.get(), ReadFixture("page_shapes.zvs")));
    // The order counts as well as the types: children must stand in the order in which the stream
    // gives them, the rectangle first.
    EXPECT_EQ(ChildTypes(page.get()), (std::vector<WORD>{0x1008, 0x1009, 0x100A, 0x0007, 0x100B, 0x100E}));
    EXPECT_EQ(page->GetChildObj()->GetName(), "rect");

    auto back = NewRoot("back_groups.zvs");
    ASSERT_TRUE(LoadRecord(back.get(), ReadFixture("back_groups.zvs")));
    // SearchObj takes a name or a number, and the argument's type selects which; hence the
    // explicit std::string here and WORD{4} below.
    auto* outer = dynamic_cast<CGroupObj*>(back->SearchObj(std::string("outer")));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(ChildTypes(outer), (std::vector<WORD>{0x1008, 0x9004}));
    EXPECT_EQ(outer->GetArea(), (RECT{10, 10, 120, 100})); // the union of all members
    EXPECT_EQ(outer->GetResizeFlag(3), 1);
    EXPECT_EQ(outer->GetRecordList()->GetNodeNum(), 1);
    auto* inner = dynamic_cast<CGroupObj*>(back->SearchObj(WORD{4}));
    EXPECT_TRUE(inner->IsFlick());
    EXPECT_EQ(inner->GetSpeedType(), 2);
    EXPECT_EQ(dynamic_cast<CBackObj*>(back.get())->GetBackColor(), 0x00336699u);
    EXPECT_TRUE(dynamic_cast<CBackObj*>(back.get())->IsBackImgTile());
    EXPECT_EQ(back->GetOnLineAttr()->GetOnLineResourceID(1), 4);

    auto acts = NewRoot("page_actions.zvs");
    ASSERT_TRUE(LoadRecord(acts.get(), ReadFixture("page_actions.zvs")));
    auto* pageObj = dynamic_cast<CPageObj*>(acts.get());
    // Texts are compared as raw double-byte text, here two characters in four bytes, so a
    // conversion on the way in would show.
    EXPECT_EQ(pageObj->GetPageText(), "\xBE\xC8\xB3\xE7");
    EXPECT_EQ(pageObj->GetDispType(), 15);
    EXPECT_FALSE(pageObj->IsCreateObject());
    EXPECT_EQ(acts->GetScriptCode(), "' page script");
    EXPECT_EQ(acts->GetOnLineAttr()->GetOnLineResourceID(0), 17);
    auto* rect = dynamic_cast<CContentObj*>(acts->GetChildObj());
    // The long texts must arrive whole. The 300 characters of the action's argument below are more
    // than one byte can count: a length cut to a byte would leave 44.
    EXPECT_EQ(rect->GetName(), std::string(255, 'n'));
    EXPECT_EQ(rect->GetFlags(), 0xF1u);
    EXPECT_EQ(rect->GetScriptCode(), "Sub OnClick()\r\nEnd Sub");
    EXPECT_EQ(rect->GetToolTipContent(), "\xBE\xC8\xB3\xE7");
    EXPECT_EQ(rect->GetToolTipType(), 7);
    EXPECT_EQ(rect->GetMouseType(), 3);
    int code = 0;
    const char* arg = nullptr;
    // This has to be an ASSERT, because the next line builds a std::string from arg, which is
    // undefined for a null pointer.
    ASSERT_EQ(rect->GetDefAction()->GetDefAction(5, 0, code, arg), 1);
    EXPECT_EQ(std::string(arg), std::string(300, 'x'));
    // An action without an argument still counts as found, and it sets arg to null instead of
    // leaving the pointer from the call before.
    EXPECT_EQ(rect->GetDefAction()->GetDefAction(0, 1, code, arg), 1);
    EXPECT_EQ(arg, nullptr);
}

TEST(StreamFixtures, RecordsRegisterWhileTheirTreeLives) {
    CRecordMgr* mgr = ZVSMgr::GetRecordMgr();
    {
        // The page lives only inside this block. Loading it is enough to make its records known to
        // the manager, and nothing here registers them by hand.
        auto page = NewRoot("page_records.zvs");
        ASSERT_TRUE(LoadRecord(page.get(), ReadFixture("page_records.zvs")));
        CObjRecord* poll = mgr->SearchRecord("POLL");
        ASSERT_NE(poll, nullptr);
        EXPECT_TRUE(poll->IsPolled());
        EXPECT_EQ(poll->GetInterval(), 3u);
        // All four bytes of this interval differ, so a swapped byte order or a value cut to 16
        // bits would not pass.
        EXPECT_EQ(mgr->SearchRecord("PLAIN")->GetInterval(), 0x12345678u);
        EXPECT_EQ(mgr->SearchRecord("PUSH")->GetFields()->GetNodeNum(), 2);
    }
    // The page is destroyed by now, so the manager must have dropped its records; a stale entry
    // would point into a freed tree.
    EXPECT_EQ(mgr->SearchRecord("POLL"), nullptr);
    EXPECT_EQ(mgr->SearchRecord("PUSH"), nullptr);
}

TEST(StreamFixtures, CurvesTextsAndImagesArriveWhereTheyBelong) {
    auto page = NewRoot("page_texts.zvs");
    ASSERT_TRUE(LoadRecord(page.get(), ReadFixture("page_texts.zvs")));
    EXPECT_EQ(ChildTypes(page.get()),
              (std::vector<WORD>{0x0005, 0x0006, 0x100C, 0x100D, 0x100F, 0x100F, 0x1011, 0x1010, 0x311B}));
    auto* curve = dynamic_cast<CPolyObj*>(page->SearchObj(WORD{3}));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetPointsNum(), 5);
    EXPECT_EQ(*curve->GetPoint(2), (POINT{80, 30}));
    auto* plain = dynamic_cast<CTextObj*>(page->SearchObj(WORD{6}));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTextData(), "\xBE\xC8\xB3\xE7");
    EXPECT_EQ(plain->GetFontFaceName(), "\xB1\xBC\xB8\xB2");
    // Two settings are packed into one number, 1 in the low two bits and 3 in the next two, which
    // makes 13.
    EXPECT_EQ(plain->GetArrangeType(), 1 | (3 << 2));
    EXPECT_EQ(plain->GetBMargin(), 5);
    EXPECT_TRUE(plain->IsEllipsis()); // no extended byte
    auto* shadowed = dynamic_cast<CTextObj*>(page->SearchObj(WORD{7}));
    // The negative distance shows that the value is read as signed.
    EXPECT_EQ(shadowed->GetXShadowDistance(), -2);
    EXPECT_EQ(shadowed->GetYShadowDistance(), 3);
    EXPECT_FALSE(shadowed->IsEllipsis());
    EXPECT_TRUE(shadowed->IsPushable());
    EXPECT_EQ(shadowed->GetFontSize(), 12);
    EXPECT_EQ(shadowed->GetFontType(), 3);
    auto* anim = dynamic_cast<CAnimatedTextObj*>(page->SearchObj(WORD{8}));
    EXPECT_EQ(anim->GetAnimatedHoriType(), 1);
    EXPECT_EQ(anim->GetAnimatedVertType(), 4);
    EXPECT_EQ(anim->GetSpeedType(), 3);
    auto* fx = dynamic_cast<CFxTextObj*>(page->SearchObj(WORD{9}));
    EXPECT_TRUE(fx->IsOutline());
    EXPECT_EQ(fx->GetBotCtlPnt()->Points(), (std::vector<POINT>{{160, 190}, {300, 190}}));
    auto* image = dynamic_cast<CImageObj*>(page->SearchObj(WORD{10}));
    EXPECT_EQ(image->GetOnLineAttr()->GetOnLineResourceID(0), 12);
    EXPECT_TRUE(image->IsTransparent());
    EXPECT_EQ(image->GetShowFxImgType(), 5);
    EXPECT_EQ(image->GetHideFxImgType(), 6);
}

TEST(StreamFixtures, UnknownTypeEndsTheChildrenAndTheRecordsFollow) {
    auto page = NewRoot("bad_unknown_type.zvs");
    // An unknown type is not damage: the load succeeds, the children read before it stay, and
    // reading goes on with the page's records.
    ASSERT_TRUE(LoadRecord(page.get(), ReadFixture("bad_unknown_type.zvs")));
    EXPECT_EQ(ChildTypes(page.get()), (std::vector<WORD>{0x1008, 0x100A}));
    EXPECT_NE(page->GetRecordList()->SearchRecord("AFTER"), nullptr);
}

TEST(StreamFixtures, DamagedStreamsEndInTheArchiveExceptionKeepingWhatWasRead) {
    auto page = NewRoot("bad_arc_corner.zvs");
    EXPECT_FALSE(LoadRecord(page.get(), ReadFixture("bad_arc_corner.zvs")));
    // The failed load leaves the object it was reading in the tree, as the page's only child.
    EXPECT_EQ(ChildTypes(page.get()), (std::vector<WORD>{0x0007}));

    // Nesting of 64 levels is among the good fixtures, so this pair pins the limit from both
    // sides.
    auto deep = NewRoot("bad_nested_65.zvs");
    EXPECT_FALSE(LoadRecord(deep.get(), ReadFixture("bad_nested_65.zvs")));

    // Every proper prefix of every fixture fails cleanly.
    for (const char* name : kGoodFixtures) {
        const std::string bytes = ReadFixture(name);
        // The full length is left out and the empty stream at n = 0 is included. The deeply nested
        // fixture is cut only at 0, 37, 74 and so on. Comparing with a std::string compares the
        // characters; two plain pointers would compare addresses.
        for (std::size_t n = 0; n < bytes.size(); n += (name == std::string("page_nested_64.zvs") ? 37 : 1)) {
            // Each cut needs a fresh root, because a failed load keeps its objects and they would
            // mix with those of the next.
            auto root = NewRoot(name);
            EXPECT_FALSE(LoadRecord(root.get(), bytes.substr(0, n))) << name << " cut at " << n;
        }
    }
}

TEST(StreamFixtures, ATreeHoldsAtMost65535Objects) {
    std::unique_ptr<CRectObj> rect(Make<CRectObj>(0x1008));
    // A child in the stream is its type word, low byte first (0x1008 is 08 10), followed by the
    // record that StoreRecord writes, which does not itself hold the type.
    const std::string child = std::string("\x08\x10", 2) + StoreRecord(rect.get());
    std::unique_ptr<CPageObj> empty(Make<CPageObj>(ZVML_PAGE));
    const std::string head = StoreRecord(empty.get());
    const std::string tail = head.substr(head.size() - 3); // end of children, no records
    const std::string prefix = head.substr(0, head.size() - 3);

    std::string full = prefix;
    // All children hang directly under the page, so the nesting limit plays no part. The page
    // itself is not counted: 65535 children load, and one more fails.
    for (int i = 0; i < 65535; ++i) {
        full += child;
    }
    std::unique_ptr<CPageObj> fits(Make<CPageObj>(ZVML_PAGE));
    EXPECT_TRUE(LoadRecord(fits.get(), full + tail));
    std::unique_ptr<CPageObj> over(Make<CPageObj>(ZVML_PAGE));
    EXPECT_FALSE(LoadRecord(over.get(), full + child + tail));
}

} // namespace
