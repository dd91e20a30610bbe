// lists_util_test.cpp: the engine's list class and its element lists, and the ZVSUtil text helpers.
#include "zvscore/container_obj.h"
#include "zvscore/engine_lists.h"
#include "zvscore/page_obj.h"
#include "zvscore/str_list.h"
#include "zvscore/value_list.h"
#include "zvscore/zvs_util.h"

#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int g_deleted = 0;

// The test's items live on the stack, so DeleteContent counts them instead of freeing them.
class CountingList : public CLinkedList {
public:
    // Reset() is called here because a virtual call made from the base destructor would no longer
    // reach this class's DeleteContent, and the nodes left over would not be counted.
    ~CountingList() override { Reset(); }
    void DeleteContent(void*) override { ++g_deleted; }
};

TEST(LinkedList, NodesByIndexAndByData) {
    int items[5];
    CountingList list;
    for (int& item : items) {
        ASSERT_EQ(list.AddNode(&item), 1);
    }
    // Null data is refused with -1 and adds no node, so the count stays at 5. The cast selects the
    // overload that takes data.
    EXPECT_EQ(list.AddNode(static_cast<void*>(nullptr)), -1);
    EXPECT_EQ(list.GetNodeNum(), 5);
    EXPECT_EQ(list.SearchNode(2)->data, &items[2]);
    EXPECT_EQ(list.SearchNode(0)->data, &items[0]);
    EXPECT_EQ(list.SearchNode(4)->data, &items[4]);
    EXPECT_EQ(list.SearchNode(5), nullptr);
    EXPECT_EQ(list.SearchNode(-1), nullptr);
    // The cast to void* selects the search by data; a plain integer searches by index.
    EXPECT_EQ(list.GetIndex(list.SearchNode(static_cast<void*>(&items[3]))), 3);

    int other = 0;
    g_deleted = 0;
    EXPECT_EQ(list.DelNode(static_cast<void*>(&other)), -3);
    EXPECT_EQ(list.GetNodeNum(), 5);
    EXPECT_EQ(list.DelNode(static_cast<void*>(&items[0])), 1);
    EXPECT_EQ(g_deleted, 1);
    // Four nodes are left, so index 7 does not exist and gives the same -3 as unknown data.
    EXPECT_EQ(list.DelNode(7), -3);

    tagLINKNODE* node = list.SearchNode(0);
    EXPECT_EQ(list.PackNode(node), 1); // out of the list, not deleted
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(node->next, node);
    // A packed node belongs to the caller, who has to delete it; its data was not passed to
    // DeleteContent.
    delete node;
    EXPECT_EQ(list.InsertBefore(list.SearchNode(0), &other), 1);
    EXPECT_EQ(list.SearchNode(0)->data, &other);
    EXPECT_EQ(list.InsertAfter(nullptr, &other), -1);
    list.Reset();
    EXPECT_EQ(list.GetNodeNum(), 0);
    // One from DelNode plus the four nodes left at Reset: three original items and the inserted
    // one. The packed node and the refused InsertAfter add nothing.
    EXPECT_EQ(g_deleted, 5);
}

TEST(ValueList, TextForms) {
    CValList values;
    // The low byte is red: 0x40, 0x80 and 0xFF read back as RGB(64,128,255).
    values.AddValue(DWORD{0xFF8040});
    // The text decides the type: a whole number becomes an int, one with a decimal point a double,
    // and other text stays a string.
    values.AddValueByString("12");
    values.AddValueByString("1.5");
    values.AddValueByString("abc");
    values.AddValue(ZVS_VALUE_COLOR, nullptr);
    values.AddValue(1e300);
    EXPECT_EQ(values.MakeStringFromValue(0), "RGB(64,128,255)");
    EXPECT_EQ(values[1]->type, ZVS_VALUE_INT);
    EXPECT_EQ(values[1]->iValue, 12);
    EXPECT_EQ(values[2]->type, ZVS_VALUE_DOUBLE);
    EXPECT_EQ(values.MakeStringFromValue(2), "1.500000");
    EXPECT_EQ(values[3]->type, ZVS_VALUE_STRING);
    EXPECT_EQ(values.MakeStringFromValue(3), "abc");
    EXPECT_EQ(values.MakeStringFromValue(5)->size(), 308u); // 301 digits and ".000000", whole
    EXPECT_EQ(values.MakeStringFromValue(9), std::nullopt);

    // Index 4 was added as a colour without data, and the text is stored there as a colour value.
    EXPECT_EQ(values.MakeValueFromString(4, "RGB(64,128,255)"), 1);
    EXPECT_EQ(values[4]->crValue, 0xFF8040u);
    // An index past the end still returns 1, but no value is added: the count below stays at 6.
    EXPECT_EQ(values.MakeValueFromString(9, "7"), 1);
    EXPECT_EQ(values.GetNodeNum(), 6);
}

TEST(ResourceList, MapsAndMerges) {
    CResourceList list;
    list.RegistResource(1, 10);
    list.RegistResource(2, 20);
    EXPECT_EQ(list.ConvertRIDtoGURID(2), 20);
    EXPECT_EQ(list.ConvertGURIDtoRID(10), 1);
    // No entry has RID 3; a failed lookup gives -1.
    EXPECT_EQ(list.ConvertRIDtoGURID(3), -1);

    CResourceList other;
    other.RegistResource(5, 10); // GURID known: skipped
    other.RegistResource(1, 30); // RID taken: added as (30, 30)
    other.RegistResource(4, 40); // free: added as it is
    list += other;
    // Two entries of its own plus two of the three merged ones.
    EXPECT_EQ(list.GetNodeNum(), 4);
    EXPECT_EQ(list.ConvertGURIDtoRID(30), 30);
    EXPECT_EQ(list.ConvertGURIDtoRID(40), 4);
    // The GURIDs here are 10, 20, 30 and 40, so 1 can only be meant as a RID. The second call
    // finds nothing and gives -3.
    EXPECT_EQ(list.UnregistResource(1), 1);
    EXPECT_EQ(list.UnregistResource(1), -3);
}

TEST(PageList, Navigation) {
    CPagePtrList pages;
    EXPECT_EQ(pages.GetFirstPage(), nullptr);
    CZVMLObj* p[3];
    for (CZVMLObj*& page : p) {
        page = new CPageObj;
        pages.AddNode(static_cast<void*>(page));
    }
    // This object is not added to the list, so a search from it has no position to start at.
    std::unique_ptr<CZVMLObj> back(new CBackObj);
    EXPECT_EQ(pages.GetNextPage(p[0]), p[1]);
    // At the ends the page itself is returned, not null: the last is its own next and the first
    // its own previous.
    EXPECT_EQ(pages.GetNextPage(p[2]), p[2]);
    EXPECT_EQ(pages.GetPrevPage(p[0]), p[0]);
    EXPECT_EQ(pages.GetPrevPage(back.get()), nullptr);
    // Positions count from 1, so with three pages both 0 and 4 are outside.
    EXPECT_EQ(pages.GetPageAt(1), p[0]);
    EXPECT_EQ(pages.GetPageAt(0), nullptr);
    EXPECT_EQ(pages.GetPageAt(4), nullptr);
    EXPECT_EQ(pages.GetLastPage(), p[2]);
}

TEST(ZvsUtil, StringsAndTokens) {
    std::string target = "old";
    EXPECT_EQ(ZVSUtil::CopyString(target, ""), 1);
    EXPECT_TRUE(target.empty());
    // A null string compares equal to an empty one, and a length of -1 compares the whole strings.
    EXPECT_EQ(ZVSUtil::CompareStringA(nullptr, "", -1), 0);
    EXPECT_EQ(ZVSUtil::CompareStringA("abX", "abYZ", 2), 0);
    // Bytes compare as unsigned: 0xB0 is above 'a' (0x61), though as a signed char it would be
    // negative.
    EXPECT_EQ(ZVSUtil::CompareStringA("\xB0", "a", -1), 1);
    EXPECT_EQ(ZVSUtil::CompareStringA("a", "b", -1), -1);

    // With a string of separators, empty pieces are skipped, so "two" is token 1 and a missing
    // token is nullopt. With a single character, below, they count: "two" is token 2, and a
    // missing token is an empty string.
    EXPECT_EQ(ZVSUtil::GetToken("one,,two", ",", 1), "two");
    EXPECT_EQ(ZVSUtil::GetToken("one,,two", ",", 2), std::nullopt);
    EXPECT_EQ(ZVSUtil::GetToken("", ",", 0), std::nullopt);
    EXPECT_EQ(ZVSUtil::GetToken("one,,two", ',', 1), "");
    EXPECT_EQ(ZVSUtil::GetToken("one,,two", ',', 2), "two");
    EXPECT_EQ(ZVSUtil::GetToken("one,,two", ',', 3), "");
    const std::string longText = std::string(5000, 'a') + "," + std::string(5000, 'b');
    // Long tokens must come back whole, without a fixed limit on their length.
    EXPECT_EQ(ZVSUtil::GetToken(longText.c_str(), ',', 1).size(), 5000u);

    EXPECT_EQ(ZVSUtil::IsInteger("a12"), 1);
    EXPECT_EQ(ZVSUtil::IsInteger("12a"), 0);
    EXPECT_EQ(ZVSUtil::IsInteger("-12"), 1);
    EXPECT_EQ(ZVSUtil::IsReal("1.5"), 1);
    EXPECT_EQ(ZVSUtil::IsReal("1.5.1"), 0);
    EXPECT_EQ(ZVSUtil::IsReal(""), 0);

    EXPECT_EQ(ZVSUtil::GetFileName("C:\\ZVS\\PAGE.A.ZVS"), "PAGE.A.ZVS");
    // The title ends at the first dot of the file name, not at the extension.
    EXPECT_EQ(ZVSUtil::GetTitleName("C:\\ZVS\\PAGE.A.ZVS"), "PAGE");
    EXPECT_EQ(ZVSUtil::GetTitleName("name"), "name");

    // Year 99 must come before year 00, the opposite of what a plain text comparison gives.
    EXPECT_LT(ZVSUtil::CompareTimeStamp("991231235959", "000101000000"), 0);
    EXPECT_EQ(ZVSUtil::CompareTimeStamp("010203040506", "010203040506"), 0);
    EXPECT_LT(ZVSUtil::CompareTimeStamp("", "000101000000"), 0);

    // The same Korean syllable in UTF-16 and as two CP949 bytes, converted in both directions.
    EXPECT_EQ(ZVSUtil::ChangeWideCharToMultiByte(u"\uC548"), "\xBE\xC8");
    EXPECT_EQ(ZVSUtil::ChangeMultiByteToWideChar("\xBE\xC8"), u"\uC548");
}

TEST(ZvsUtil, ObjectsByScriptArgument) {
    CPageObj page;
    page.SetID(3);
    page.SetName("\xBE\xC8");
    EXPECT_EQ(ZVSUtil::GetObjectA(&page, Variant(short{3})), &page);
    // The object's name is stored as CP949 bytes and scripts pass UTF-16, so the lookup has to
    // convert before it compares.
    EXPECT_EQ(ZVSUtil::GetObjectA(&page, Variant(std::u16string(u"\uC548"))), &page);
    EXPECT_EQ(ZVSUtil::GetObjectA(&page, Variant(3)), nullptr); // a 32-bit integer names nothing
    EXPECT_EQ(ZVSUtil::GetObjectA(static_cast<CContainerObj*>(nullptr), Variant(short{3})), nullptr);
}

TEST(StrList, LinesGrowAndMeasure) {
    CStrList lines;
    // A null string reports success but adds no line.
    EXPECT_EQ(lines.AddString(nullptr, -1), 1);
    EXPECT_EQ(lines.GetNodeNum(), 0);
    EXPECT_EQ(lines.GetAt(0), "");
    ASSERT_EQ(lines.AddString("abc", -1), 1);
    ASSERT_EQ(lines.AddString("abcdef", 2), 1);
    // Inserts after the line with the given index: "abc", "mid", "ab". The last was cut to two
    // characters by the length passed above.
    ASSERT_EQ(lines.InsertStringAt(0, "mid"), 1);
    EXPECT_EQ(lines.InsertStringAt(5, "x"), -3);
    EXPECT_EQ(lines.GetAt(1), "mid");
    EXPECT_EQ(lines.GetAt(2), "ab");
    EXPECT_EQ(lines.GetMaxWidth(), 0); // no font: nothing measured

    tagSTRLINE line;
    ASSERT_NE(lines.GetLine(0, line), nullptr);
    line.block.assign(40, 'x');
    // From a block of 40 bytes, a request for 33 gives 64, one for 100 gives 101, and one for 32
    // leaves the block as it is.
    CStrList::GrowLine(&line, 33);
    EXPECT_EQ(line.block.size(), 64u);
    line.block.assign(40, 'x');
    CStrList::GrowLine(&line, 100);
    EXPECT_EQ(line.block.size(), 101u);
    line.block.assign(40, 'x');
    CStrList::GrowLine(&line, 32);
    EXPECT_EQ(line.block.size(), 40u);
    // A missing line gives null and also clears the caller's copy, whose length is then 0.
    EXPECT_EQ(lines.GetLine(9, line), nullptr);
    EXPECT_EQ(line.length, 0);
    EXPECT_EQ(lines.GrowLineAt(9, 4), -4);

    lines.SetFont(QFont("NanumGothic", 12));
    EXPECT_GT(lines.GetTextWidth("abc", 3), lines.GetTextWidth("abc", 1));
    lines.SetTabStops({100});
    EXPECT_EQ(lines.GetTextWidth("a\t", 2), 100);
    // A single tab stop repeats at its own distance, so the second tab goes to 200. With several
    // stops, as below, each tab takes the next one listed.
    EXPECT_EQ(lines.GetTextWidth("a\t\t", 3), 200);
    lines.SetTabStops({30, 90});
    EXPECT_EQ(lines.GetTextWidth("\t\t", 2), 90);
    // The lines were added before there was a font, so their widths are measured only by this
    // call.
    lines.RecalcAllLines();
    EXPECT_GT(lines.GetMaxWidth(), 0);
}

} // namespace
