// menuitem_test.cpp: the service-menu tree: construction defaults, building, open state and counts,
// type queries, the two searches, and its archive form checked against a golden file made by
// data/make_menutree.py.
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The Korean texts are spelled as escaped double-byte codes, so the archived bytes do not depend
// on the encoding of this source file.
const char kMenu[] = "\xB8\xDE\xB4\xBA";          // "메뉴"
const char kBoard[] = "\xB0\xD4\xBD\xC3\xC6\xC7"; // "게시판"

CAdItem Ad(const char* a, const char* b, const char* c) {
    CAdItem ad;
    ad.m_strValue1 = a;
    ad.m_strValue2 = b;
    ad.m_strValue3 = c;
    return ad;
}

// The tree that data/make_menutree.py writes by hand.
std::unique_ptr<CMenuItemTop> GoldenTree() {
    auto root = std::make_unique<CMenuItemTop>();
    root->m_nMenuId = 5;
    root->m_nRequestedMenuId = 5;

    // CreateSubItem gives the node level 1 and a parent link but does not attach it; the AddItem
    // call below does that.
    CMenuItem* news = root->CreateSubItem();
    news->m_strType = "M";
    news->m_strPage = "NEWS.MAIN";
    news->m_strTitle = kMenu;
    news->m_strScript = "news.zvs";
    news->m_strGoName = "NEWS";
    news->m_strItText = "line1\r\nline2\r\n";
    news->m_strRequestState = "NONREQUESTED";
    // The count is a field of its own and does not follow m_arrAds, so it has to be set to match
    // the two entries by hand.
    news->m_nAdCount = 2;
    news->m_nAdValue = 7;
    // The second entry has an empty text between two filled ones, which shows up any shift in the
    // order of the three values.
    news->m_arrAds = {Ad("a1", "b1", "c1"), Ad("a2", "", kBoard)};
    news->m_nMenuKind = 1;
    news->m_bHasGoName = TRUE;
    news->SetOpen();          // not archived: stored as closed
    news->m_nNaviFlag = 0;    // not archived: stored as 1
    news->m_nItemData = 42;   // not archived
    news->m_hTreeItem = news; // not archived
    root->AddItem(news);

    auto* list = new CMenuItem;
    list->m_strType = "L";
    list->m_strPage = "NEWS.MAIN.LIST";
    list->m_strTitle = "list";
    list->m_strScript = "list.zvs";
    // The list node still has level -1 here and takes its parent's level plus one. The news node
    // already has level 1 from CreateSubItem, so the list node gets 2.
    news->AddItem(list);

    auto* stock = new CMenuItem;
    // The lower-case letter must reach the archive unchanged. Type queries such as IsMenu
    // upper-case m_strType in place, so calling one on this tree before Store would alter the
    // stored bytes.
    stock->m_strType = "p";
    stock->m_strPage = "STOCK.";
    stock->m_strScript = "stock.zvs";
    stock->m_strItText = std::string(300, 'x'); // a text with the longer length prefix
    root->AddItem(stock);
    return root;
}

std::string GoldenBytes() {
    std::string bytes;
    // An ASSERT needs a function returning void, so a failed read is only recorded here and the
    // caller goes on with whatever bytes it got. A test that relies on the content has to check
    // for an empty result itself.
    EXPECT_TRUE(
        platform::ReadWholeFile(lumo::test::SourcePath("libs/veskutil/tests/data/menutree.bin"), bytes));
    return bytes;
}

// Serialize both stores and loads, depending on the mode of the archive, and so the node cannot be
// const.
std::string Store(CMenuItem& node) {
    std::string bytes;
    CArchive ar(bytes, CArchive::store);
    node.Serialize(ar);
    return bytes;
}

// Every archived value equal; the loaded side closed, flagged and without parent links below it.
void ExpectLoadedCopy(const CMenuItem& want, CMenuItem& got, bool isRoot) {
    EXPECT_EQ(got.m_nMenuId, want.m_nMenuId);
    EXPECT_EQ(got.m_nRequestedMenuId, want.m_nRequestedMenuId);
    // The level is read back from the archive, not worked out from the position in the tree, so it
    // is compared like any other value.
    EXPECT_EQ(got.m_nLevel, want.m_nLevel);
    // Pointers to members let one loop compare all the texts. A text field added to the archive
    // has to be added here too, or its loss goes unnoticed.
    const std::string CMenuItem::*texts[] = {
        &CMenuItem::m_strType,         &CMenuItem::m_strPage,       &CMenuItem::m_strTitle,
        &CMenuItem::m_strScript,       &CMenuItem::m_strHeader,     &CMenuItem::m_strMenuValue1,
        &CMenuItem::m_strMenuValue2,   &CMenuItem::m_strPageCode,   &CMenuItem::m_strItemValue4,
        &CMenuItem::m_strItemValue5,   &CMenuItem::m_strItemValue6, &CMenuItem::m_strItemValue7,
        &CMenuItem::m_strGoName,       &CMenuItem::m_strBackValue1, &CMenuItem::m_strBackImage1,
        &CMenuItem::m_strBackValue3,   &CMenuItem::m_strBackImage2, &CMenuItem::m_strBackValue5,
        &CMenuItem::m_strAdMode,       &CMenuItem::m_strTtsAd,      &CMenuItem::m_strCtText0,
        &CMenuItem::m_strCtText1,      &CMenuItem::m_strItFlag,     &CMenuItem::m_strItText,
        &CMenuItem::m_strRequestState, &CMenuItem::m_strCategory};
    for (auto text : texts) {
        EXPECT_EQ(got.*text, want.*text) << want.m_strPage;
    }
    EXPECT_EQ(got.m_nAdCount, want.m_nAdCount);
    EXPECT_EQ(got.m_nAdValue, want.m_nAdValue);
    // The loop below indexes both arrays by the wanted size, so a mismatch must end this call. It
    // ends only the call for this node; the caller's loop goes on with the siblings.
    ASSERT_EQ(got.m_arrAds.size(), want.m_arrAds.size());
    for (std::size_t i = 0; i < want.m_arrAds.size(); ++i) {
        EXPECT_EQ(got.m_arrAds[i].m_strValue1, want.m_arrAds[i].m_strValue1);
        EXPECT_EQ(got.m_arrAds[i].m_strValue2, want.m_arrAds[i].m_strValue2);
        EXPECT_EQ(got.m_arrAds[i].m_strValue3, want.m_arrAds[i].m_strValue3);
    }
    EXPECT_EQ(got.m_nMenuKind, want.m_nMenuKind);
    EXPECT_EQ(got.m_bHasGoName, want.m_bHasGoName);
    // In the golden tree the root is open from its constructor and the news node was opened, yet
    // both must load as closed. These four checks use fixed values because the wanted side may
    // differ.
    EXPECT_EQ(got.m_bOpen, FALSE);
    EXPECT_EQ(got.m_nNaviFlag, TRUE);
    EXPECT_EQ(got.m_nItemData, 0);
    EXPECT_EQ(got.m_hTreeItem, nullptr);
    // The root was constructed by the test, not by Serialize, so its parent link says nothing
    // about loading. The nodes below it were created while loading and must have none, even where
    // the stored node had one.
    if (!isRoot) {
        EXPECT_EQ(got.GetParent(), nullptr);
    }
    // GetItem returns null past the end, so unequal counts must stop here before the loop
    // dereferences a missing child.
    ASSERT_EQ(got.GetCount(), want.GetCount());
    for (int i = 0; i < want.GetCount(); ++i) {
        ExpectLoadedCopy(*want.GetItem(i), *got.GetItem(i), false);
    }
}

} // namespace

TEST(MenuItem, ConstructorsSetTheirValues) {
    CMenuItem node;
    EXPECT_EQ(node.m_nMenuId, -1);
    EXPECT_EQ(node.m_nLevel, -1);
    EXPECT_EQ(node.m_strPageCode, "12");
    EXPECT_EQ(node.m_strBackImage1, "jbdef.bmp");
    EXPECT_EQ(node.m_strBackImage2, "jldef.bmp");
    EXPECT_EQ(node.m_strItFlag, "0");
    EXPECT_EQ(node.m_nNaviFlag, TRUE);
    EXPECT_EQ(node.m_bOpen, FALSE);

    // The arguments are the level and the open state. Unlike the default constructor, this one
    // leaves the page code and image names empty, and the negative-count test below depends on
    // that for its byte offset.
    CMenuItem bare(3, TRUE);
    EXPECT_EQ(bare.m_nLevel, 3);
    EXPECT_EQ(bare.m_bOpen, TRUE);
    EXPECT_EQ(bare.m_nMenuId, -1);
    EXPECT_EQ(bare.m_strPageCode, "");
    EXPECT_EQ(bare.m_strBackImage1, "");
    EXPECT_EQ(bare.m_nNaviFlag, TRUE);

    CMenuItemTop top;
    // Level 0 at the top is what makes direct children level 1.
    EXPECT_EQ(top.m_nLevel, 0);
    EXPECT_EQ(top.m_bOpen, TRUE);
    EXPECT_EQ(top.m_strType, "M");
    EXPECT_EQ(top.m_strTitle, "TOP");
    EXPECT_EQ(top.m_strPage, "TOP");
    EXPECT_EQ(top.m_strScript, "TOP.ZVS");
    EXPECT_EQ(top.m_strMenuValue1, "");
}

TEST(MenuItem, BuildingTheTree) {
    CMenuItemTop root;
    CMenuItem* sub = root.CreateSubItem();
    EXPECT_EQ(sub->GetLevel(), 1);
    EXPECT_EQ(sub->GetParent(), &root);
    EXPECT_EQ(root.GetCount(), 0); // not attached yet
    root.AddItem(sub);
    // A null item is ignored and takes up no position: the count of 4 below is made up of sub,
    // placed, unplaced and first.
    root.AddItem(nullptr);

    auto* placed = new CMenuItem;
    placed->m_nLevel = 5;
    root.AddItem(placed); // a set level is kept
    auto* unplaced = new CMenuItem;
    root.AddItem(unplaced); // -1 becomes the parent's level plus one
    EXPECT_EQ(placed->GetLevel(), 5);
    EXPECT_EQ(unplaced->GetLevel(), 1);
    // AddItem fills in a missing level but sets no parent link; sub has one because CreateSubItem
    // made it.
    EXPECT_EQ(unplaced->GetParent(), nullptr);

    auto* first = new CMenuItem;
    // Inserting at 0 moves the others up by one, so the order becomes first, sub, placed,
    // unplaced.
    root.InsertItem(0, first);
    EXPECT_EQ(root.GetCount(), 4);
    EXPECT_EQ(root.GetItem(0), first);
    EXPECT_EQ(root.GetItem(1), sub);
    EXPECT_EQ(root.GetItem(-1), nullptr);
    EXPECT_EQ(root.GetItem(4), nullptr);

    root.m_nAdCount = 3;
    root.m_arrAds.push_back(Ad("a", "b", "c"));
    // DeleteAll also resets the node itself: the level returns to -1 and the node is closed. The
    // advertisement count keeps its 3 although the array is emptied, so the two disagree
    // afterwards.
    root.DeleteAll();
    EXPECT_EQ(root.GetCount(), 0);
    EXPECT_TRUE(root.m_arrAds.empty());
    EXPECT_EQ(root.GetLevel(), -1);
    EXPECT_EQ(root.IsOpened(), FALSE);
    EXPECT_EQ(root.m_nAdCount, 3);
}

TEST(MenuItem, WalksStopAtTheFirstEmptyPosition) {
    CMenuItemTop root;
    auto* a = new CMenuItem;
    a->m_strPage = "A";
    root.AddItem(a);
    auto* far = new CMenuItem;
    far->m_strPage = "FAR";
    far->m_strScript = "far.zvs";
    // Inserting past the end pads with null children: one child and an insert at 3 give a count of
    // 4. Code that loops over GetCount must therefore expect null from GetItem.
    root.InsertItem(3, far); // positions 1 and 2 stay empty
    EXPECT_EQ(root.GetCount(), 4);
    EXPECT_EQ(root.GetItem(1), nullptr);
    EXPECT_EQ(root.GetItem(3), far);
    // Both counts stop at the null in position 1 and so see just the first child, unlike GetCount.
    EXPECT_EQ(root.GetTotalCountsOfKids(), 1);
    EXPECT_EQ(root.GetTotalInsertCounts(), 1);
    EXPECT_EQ(root.FindItemByPageName("FAR"), nullptr);
    EXPECT_EQ(root.FindItemByScriptName("far.zvs"), nullptr);
    root.BroadCastOpenState(TRUE);
    EXPECT_EQ(far->IsOpened(), FALSE);

    // Only what the walks reach is stored, and the stored count says so.
    std::string bytes = Store(root);
    CMenuItem loaded;
    CArchive in(bytes, CArchive::load);
    loaded.Serialize(in);
    // The stored count is 1, not the 4 of GetCount. With 4 the loader would expect children that
    // were never written.
    EXPECT_EQ(loaded.GetCount(), 1);
}

TEST(MenuItem, OpenStateAndCounts) {
    CMenuItemTop root;
    CMenuItem* a = root.CreateSubItem();
    root.AddItem(a);
    CMenuItem* a1 = a->CreateSubItem();
    a->AddItem(a1);
    a1->AddItem(new CMenuItem);
    a->AddItem(new CMenuItem);
    root.AddItem(new CMenuItem);

    // The tree is root with a and a leaf, a with a1 and a leaf, and a1 with one leaf: five nodes
    // below the root, which is not counted itself.
    EXPECT_EQ(root.GetTotalCountsOfKids(), 5);
    // Only children of open nodes count. The root is open, so a and its sibling give 2; opening a
    // adds its two children for 4, and opening a1 adds the last leaf for 5.
    EXPECT_EQ(root.GetTotalInsertCounts(), 2); // children start closed
    a->SetOpen();
    EXPECT_EQ(root.GetTotalInsertCounts(), 4);
    a1->SetOpen();
    EXPECT_EQ(root.GetTotalInsertCounts(), 5);
    // Close works on the whole subtree, as a1 two levels down shows, whereas SetClose further
    // below changes just the node it is called on.
    root.Close();
    EXPECT_EQ(root.IsOpened(), FALSE);
    EXPECT_EQ(a1->IsOpened(), FALSE);
    root.SetOpenFlagToKids(TRUE);
    EXPECT_EQ(a1->GetItem(0)->IsOpened(), TRUE);
    a->SetClose();
    EXPECT_EQ(a->IsOpened(), FALSE);
    EXPECT_EQ(a1->IsOpened(), TRUE);

    a->m_nMenuId = 4;
    // The answer is TRUE once the requested id equals the menu id.
    EXPECT_EQ(a->IsEndRequestMenu(), FALSE);
    a->m_nRequestedMenuId = 4;
    EXPECT_EQ(a->IsEndRequestMenu(), TRUE);
    a->m_strTitle = kMenu;
    // BuildData puts the title into m_strRequestState.
    a->BuildData();
    EXPECT_EQ(a->m_strRequestState, kMenu);
}

TEST(MenuItem, TypeQueriesUpperCaseInPlace) {
    struct Case {
        const char* type;
        EMenuType kind;
        BOOL isP;
    } cases[] = {{"m", MENUTYPE_MENU, FALSE}, {"L", MENUTYPE_LIST, FALSE},  {"a", MENUTYPE_AB, FALSE},
                 {"B", MENUTYPE_AB, FALSE},   {"d", MENUTYPE_OTHER, FALSE}, {"n", MENUTYPE_OTHER, TRUE},
                 {"P", MENUTYPE_OTHER, TRUE}, {"", MENUTYPE_OTHER, FALSE},  {"MM", MENUTYPE_OTHER, FALSE}};
    for (const auto& c : cases) {
        CMenuItem node;
        node.m_strType = c.type;
        // The whole text has to match, not its first letter, which is why "MM" counts as OTHER.
        EXPECT_EQ(node.GetMenuType(), c.kind) << c.type;
        EXPECT_EQ(node.IsP(), c.isP) << c.type;
    }
    CMenuItem node;
    node.m_strType = "m";
    EXPECT_EQ(node.IsMenu(), TRUE);
    // The query has rewritten the field itself, so even a node that was merely asked for its type
    // is changed.
    EXPECT_EQ(node.m_strType, "M");
    node.m_strType = "h";
    EXPECT_EQ(node.IsH(), TRUE);
    node.m_strType = "d";
    EXPECT_EQ(node.IsD(), TRUE);
    EXPECT_EQ(node.IsA(), FALSE);
}

TEST(MenuItem, Searches) {
    CMenuItemTop root;
    auto add = [](CMenuItem& parent, const char* page, const char* script) {
        auto* node = new CMenuItem;
        node->m_strPage = page;
        node->m_strScript = script;
        parent.AddItem(node);
        return node;
    };
    CMenuItem* news = add(root, "NEWS", "news.zvs");
    CMenuItem* newsLeaf = add(*news, "NEWS", "leaf.zvs");
    CMenuItem* newsList = add(*news, "NEWS.SUB.LIST", "list.zvs");
    CMenuItem* stock = add(root, "STOCK.", "stock.zvs");
    // The script name repeats that of the news node on purpose, so the script search has two
    // candidates to choose from.
    CMenuItem* game = add(root, "GAME.X.", "news.zvs");
    CMenuItem* hobby = add(root, "HOBBY", "hobby.zvs");
    // This child makes the hobby node an inner node whose leaves do not match its own page name.
    add(*hobby, "MUSIC", "music.zvs");

    struct Case {
        const char* name;
        CMenuItem* hit;
    } pages[] = {
        {"NEWS", newsLeaf},      // a matching leaf below comes before the inner node
        {"HOBBY", hobby},        // no leaf below matches: the inner node itself
        {"NEWS.LIST", newsList}, // first and last part of a three-part page
        {"NEWS.SUB.LIST", newsList},
        {"NEWS.SUB", nullptr},
        {"STOCK.", stock}, // "STOCK." by itself and as first part plus "."
        {"STOCK", nullptr},
        {"GAME.X", game}, // the zero behind "GAME.X." adds no empty last part
        {"TOP", &root},
        {"news", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : pages) {
        // A page matches by its full text or by its first and last parts joined with a dot.
        // "NEWS.SUB.LIST" is found as "NEWS.LIST" too, but "NEWS.SUB" is neither form and finds
        // nothing.
        EXPECT_EQ(root.FindItemByPageName(c.name), c.hit) << (c.name ? c.name : "(null)");
    }

    // The search includes the node it starts from.
    EXPECT_EQ(root.FindItemByScriptName("TOP.ZVS"), &root);
    EXPECT_EQ(root.FindItemByScriptName("news.zvs"), news); // depth first, the earlier one
    EXPECT_EQ(root.FindItemByScriptName("list.zvs"), newsList);
    EXPECT_EQ(root.FindItemByScriptName("music.zvs"), hobby->GetItem(0));
    EXPECT_EQ(root.FindItemByScriptName("NEWS.ZVS"), nullptr);
    EXPECT_EQ(root.FindItemByScriptName(nullptr), nullptr);
    // A search covers the subtree of its starting node, so a sibling's script is not found.
    EXPECT_EQ(news->FindItemByScriptName("stock.zvs"), nullptr);
}

TEST(MenuItem, ArchiveMatchesTheHandMadeGoldenFile) {
    auto tree = GoldenTree();
    const std::string golden = GoldenBytes();
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Store(*tree), golden);

    // The archive takes its buffer by non-const reference, so loading works on a copy and golden
    // stays intact for the last comparison.
    std::string bytes = golden;
    // A plain node, not a CMenuItemTop, is loaded on purpose: its constructor defaults, such as
    // page code "12", must all be replaced by archived values.
    CMenuItem loaded;
    CArchive in(bytes, CArchive::load);
    loaded.Serialize(in);
    ExpectLoadedCopy(*tree, loaded, true);
    // Storing the loaded tree must give the same bytes again, although open state and parent links
    // were lost on the way.
    EXPECT_EQ(Store(loaded), golden);
}

TEST(MenuItem, ShortOrMalformedArchiveThrows) {
    const std::string golden = GoldenBytes();
    // Every proper prefix is tried, from no bytes to one byte short; the full length is left out
    // because it loads.
    for (std::size_t n = 0; n < golden.size(); ++n) {
        std::string cut = golden.substr(0, n);
        CMenuItem loaded;
        CArchive in(cut, CArchive::load);
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << n;
    }

    // A negative advertisement count: three ints and 19 empty texts precede it.
    CMenuItem bare(0, FALSE);
    std::string bytes = Store(bare);
    // The offset is 39: 12 bytes for three ints, 19 for texts that take one byte each while empty,
    // and 8 more. It holds only for a node without text. Four 0xFF bytes read as -1.
    bytes.replace(12 + 19 + 8, 4, "\xFF\xFF\xFF\xFF");
    CMenuItem loaded;
    CArchive in(bytes, CArchive::load);
    // EXPECT_THROW could not look at the cause, and badLength is what tells a rejected count from
    // an archive that merely ran out of bytes.
    try {
        loaded.Serialize(in);
        FAIL() << "negative count loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badLength);
    }
}
