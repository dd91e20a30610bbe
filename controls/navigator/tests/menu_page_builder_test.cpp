// menu_page_builder_test.cpp: menu texts read into the service-menu tree, checked against a dump
// of the tree and against what the tree view was told.
#include "controls/navigator/menu_page_builder.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using navigator::MenuStep;

// Each kind of call has its own list, so order can be checked within a list but not between them.
// The node pointers belong to the tree and hold as long as the test's root does.
class RecordingSink : public navigator::MenuTreeSink {
public:
    void NodePlaced(CMenuItem* node, bool reused) override { placed.push_back({node, reused}); }
    void NodeSelected(CMenuItem* node) override { selected.push_back(node); }
    void DeveloperBox(const std::string& text) override { boxes.push_back(text); }

    std::vector<std::pair<CMenuItem*, bool>> placed;
    std::vector<CMenuItem*> selected;
    std::vector<std::string> boxes;
};

class MenuPageBuilderTest : public ::testing::Test {
protected:
    // Feeds text line by line as the navigator's reader does; returns the step that ended it.
    MenuStep Read(char letter, std::string_view text, CMenuItem* request = nullptr) {
        // The request node is passed for both node arguments; a full menu, letter F, passes null
        // for both.
        builder.Begin(letter, request, request);
        while (true) {
            // An unfinished line is left unread and ends the feed with Continue, which tells the
            // caller that no end record was met.
            const auto line = navigator::TakeMenuLine(text);
            if (!line.complete)
                return MenuStep::Continue;
            // This moves the start of the view and leaves the bytes alone, so the line can still
            // be classified afterwards.
            text.remove_prefix(line.consumed);
            const MenuStep step = builder.Handle(navigator::ClassifyMenuLine(line.text));
            if (step != MenuStep::Continue)
                return step;
        }
    }

    // Depth first, indented by the level stored in the node and not by the depth of the recursion,
    // so a wrongly set level shows up as a wrong indent.
    static void DumpInto(const CMenuItem& node, std::string& out) {
        for (const auto& child : node.m_arrChildren) {
            out += std::string(static_cast<std::size_t>(child->m_nLevel) * 2, ' ') + child->m_strType + " " +
                   child->m_strPage + " " + child->m_strTitle + " [" + child->m_strScript + "]\n";
            DumpInto(*child, out);
        }
    }
    std::string Dump() const {
        std::string out;
        DumpInto(root, out);
        return out;
    }

    CMenuItemTop root;
    RecordingSink sink;
    navigator::MenuPageBuilder builder{root, sink};
};

// Titles in CP949: "news" and "games".
constexpr char kNews[] = "\xB4\xBA\xBD\xBA";
constexpr char kGames[] = "\xB0\xD4\xC0\xD3";

// The header's third field is put before each item's code, so NEWS becomes page TOP.NEWS. An item
// has eight fields: type, code, title, script and four values. The dump below shows that the M
// item drops its script, the L item keeps it, and the M item with code 55 is stored as type T
// without one.
const std::string kTopMenu = std::string("<CAT>HOME\r\n") +
                             "<HD>TOP|77|TOP.|MAIN.ZVS\r\n"
                             "<ML>3|a|b\r\n"
                             "# a comment line\r\n"
                             "M|NEWS|" +
                             kNews +
                             "|ignored.zvs|1|2|3|4\r\n"
                             "L|GAME|" +
                             kGames +
                             "|BKIT9830.CAB|0|0|||\r\n"
                             "M|55|Go|x|0|0|||\r\n"
                             "<END>\r\n";

TEST_F(MenuPageBuilderTest, FullMenuFillsTheRootInTheHostsOrder) {
    EXPECT_EQ(Read('F', kTopMenu), MenuStep::End);
    EXPECT_EQ(Dump(), std::string("  M TOP.NEWS ") + kNews + " []\n" + "  L TOP.GAME " + kGames +
                          " [BKIT9830.CAB]\n  T TOP.55 Go []\n");
    EXPECT_EQ(root.m_strCategory, "HOME");
    EXPECT_EQ(root.m_strScript, "MAIN.ZVS");
    // The first ML field, 3, is kept as the menu id, while the three items that follow bring the
    // expected count down to 0.
    EXPECT_EQ(root.m_nMenuId, 3);
    EXPECT_EQ(root.m_strHeader, "77");
    EXPECT_EQ(root.m_nMenuKind, 1);
    EXPECT_EQ(builder.ItemsExpected(), 0);
    const CMenuItem* news = root.GetItem(0);
    EXPECT_EQ(news->GetParent(), &root);
    EXPECT_EQ(news->m_strPageCode, "NEWS");
    EXPECT_EQ(news->m_strItemValue7, "4");
    ASSERT_EQ(sink.placed.size(), 3u);
    EXPECT_FALSE(sink.placed[0].second);
}

TEST_F(MenuPageBuilderTest, ReloadKeepsTheNodeObjectsInTheNewOrder) {
    Read('F', kTopMenu);
    CMenuItem* news = root.GetItem(0);
    CMenuItem* game = root.GetItem(1);
    // A child under NEWS shows whether the reload keeps a reused node's subtree.
    news->AddItem(new CMenuItem(-1, FALSE));
    sink.placed.clear();

    // Items named in the new text are matched by page and moved to the end in the text's order;
    // TOP.55 is not named, so it stays and ends up first. The objects must survive, because the
    // tree view's items carry node pointers as their data.
    Read('E', "<HD>TOP|77|TOP.\r\nL|GAME|G2|g.cab|0|0|||\r\nM|NEWS|N2||0|0|||\r\n<END>\r\n", &root);

    ASSERT_EQ(root.GetCount(), 3);
    EXPECT_EQ(root.GetItem(0)->m_strPage, "TOP.55");
    EXPECT_EQ(root.GetItem(1), game);
    EXPECT_EQ(root.GetItem(2), news);
    EXPECT_EQ(game->m_strTitle, "G2");
    EXPECT_EQ(news->GetCount(), 1);
    ASSERT_EQ(sink.placed.size(), 2u);
    EXPECT_TRUE(sink.placed[0].second);
    EXPECT_TRUE(sink.placed[1].second);
}

TEST_F(MenuPageBuilderTest, ExpectedCountStopsAtZeroAndNonPrefixSetsTheMode) {
    // Five items follow an announced three: the count goes 3, 2, 1, 0 and stays there, and the
    // surplus items are still added. A third header field ending in NoN gives menu kind 2, where
    // TOP. gave 1 above.
    std::string text = "<HD>TOP.A|5|TOP.A.NoN\r\n<ML>3|x|y\r\n";
    for (int i = 0; i < 5; ++i)
        text += "M|" + std::to_string(i) + "|t||0|0|||\r\n";
    CMenuItem* a = new CMenuItem(1, FALSE);
    root.AddItem(a);
    Read('E', text + "<END>\r\n", a);
    EXPECT_EQ(a->GetCount(), 5);
    EXPECT_EQ(builder.ItemsExpected(), 0);
    EXPECT_EQ(a->m_nMenuKind, 2);
    EXPECT_EQ(a->GetItem(0)->m_nLevel, 2);
}

TEST_F(MenuPageBuilderTest, GoPageTextBelongsToTheNextItemOnly) {
    // The GP text is held until an item line arrives and is used up by it, so the second item has
    // none.
    Read('F', "<HD>TOP|1|TOP.\r\n<GP>kid\r\nM|1|a||0|0|||\r\nM|2|b||0|0|||\r\n<END>\r\n");
    EXPECT_TRUE(root.GetItem(0)->m_bHasGoName);
    EXPECT_EQ(root.GetItem(0)->m_strGoName, "kid");
    EXPECT_FALSE(root.GetItem(1)->m_bHasGoName);
}

TEST_F(MenuPageBuilderTest, IrregularLinesChangeNothing) {
    // The first header has two fields and selects no node, so items are dropped until the second
    // one. A closing bar ends the last field and does not open another, which is why the item with
    // two empty ends counts seven fields and the one ending in c counts nine; eight are needed.
    Read('F', "M|0|before header||0|0|||\r\n"
              "<HD>TOP|1\r\n"
              "M|1|still no parse node||0|0|||\r\n"
              "<HD>TOP|1|TOP.\r\n"
              "M|2|seven fields||0|0||\r\n"
              "M|3|nine fields||0|0|a|b|c\r\n"
              "MM|4|long type||0|0|||\r\n"
              "<BK>1|2|3|4\r\n"
              "<ML>1|x\r\n"
              "<ZVS>only.zvs\r\n"
              "<END>\r\n");
    EXPECT_EQ(root.GetCount(), 0);
    EXPECT_TRUE(builder.NotToOpen());
    // BK with four fields, ML with two and ZVS with one are each a field short and are reported.
    // Badly shaped headers and items are dropped without a report.
    EXPECT_EQ(sink.boxes, (std::vector<std::string>{"***** MENU_PARSE_BK Count Error\n",
                                                    "***** MENU_PARSE_ML Count Error\n",
                                                    "***** MENU_PARSE_ZVS Count Error\n"}));
    EXPECT_EQ(root.m_strBackImage1, CMenuItemTop().m_strBackImage1);
    EXPECT_EQ(root.m_nMenuId, -1);
    EXPECT_EQ(root.m_strScript, "TOP.ZVS");
}

TEST_F(MenuPageBuilderTest, NodeTextsComeFromTheirRecords) {
    // CT records are placed by arrival, not by their leading number: the first fills text 0, the
    // second text 1, each with a line feed after every part. The first IT record wins. AD1 starts
    // the advertisement text and AD2 adds to it, bars included; taking the text also empties it.
    Read('F', "<HD>TOP|1|TOP.\r\n"
              "<BK>a|b|c|d|e\r\n"
              "<ZVS>new.zvs|x\r\n"
              "<CT>1|one|two\r\n"
              "<CT>0|second\r\n"
              "<TTSAD>speak|x\r\n"
              "<IT>1|l1|l2\r\n"
              "<IT>2|ignored\r\n"
              "<AD1>first|part\r\n"
              "<AD2>+more\r\n"
              "<END>\r\n");
    EXPECT_EQ(root.m_strBackImage2, "d");
    EXPECT_EQ(root.m_strScript, "new.zvs");
    EXPECT_EQ(root.m_strCtText0, "one\ntwo\n");
    EXPECT_EQ(root.m_strCtText1, "second\n");
    EXPECT_EQ(root.m_strTtsAd, "speak");
    EXPECT_EQ(root.m_strItFlag, "1");
    EXPECT_EQ(root.m_strItText, "l1\r\nl2\r\n");
    EXPECT_EQ(builder.TakeAdText(), "first|part+more");
    EXPECT_FALSE(builder.HasAdText());

    // A new page starts again at text 0, and a CT record with no parts clears what the earlier
    // page left there.
    Read('E', "<HD>TOP|1|TOP.\r\n<CT>1\r\n<END>\r\n", &root);
    EXPECT_EQ(root.m_strCtText0, "");
}

TEST_F(MenuPageBuilderTest, AdvertisementKinds) {
    struct Case {
        const char* body;
        int count;
        std::vector<std::string> values; // three per entry
    };
    // Kind 0 joins the second and third parts into one text of lines and supplies its own third
    // value; kind 1 keeps the parts as they are and fills missing ones with empty texts. Kind R
    // reads groups of three after its two numbers, limited by the groups really present: 9
    // announced with a, b, c, d gives one entry and drops d. A negative count or unknown kind
    // gives none.
    const Case cases[] = {
        {"0|a|b|c", 1, {"a", "b\nc\n", "\xC7\xE0\xBA\xB9\xB0\xFA \xBC\xBA\xC3\xEB"}},
        {"1|a|b|c", 1, {"a", "b", "c"}},
        {"1|a", 1, {"a", "", ""}},
        {"R|2|5|a|b|c|d|e|f", 2, {"a", "b", "c", "d", "e", "f"}},
        {"r|9|5|a|b|c|d", 1, {"a", "b", "c"}},
        {"R|-3|5|a|b|c", 0, {}},
        {"X|a|b|c", 0, {}},
    };
    for (const Case& c : cases) {
        CMenuItemTop top;
        navigator::MenuPageBuilder fresh(top, sink);
        fresh.Begin('F', nullptr, nullptr);
        fresh.Handle(navigator::ClassifyMenuLine("<HD>TOP|1|TOP."));
        fresh.Handle(navigator::ClassifyMenuLine(std::string("<AD>") + c.body));
        EXPECT_EQ(top.m_nAdCount, c.count) << c.body;
        std::vector<std::string> values;
        // Flattens the entries so that their values and their order are compared in one step.
        for (const CAdItem& ad : top.m_arrAds)
            values.insert(values.end(), {ad.m_strValue1, ad.m_strValue2, ad.m_strValue3});
        EXPECT_EQ(values, c.values) << c.body;
    }
}

TEST_F(MenuPageBuilderTest, SHeaderFindsAKnownPageOrMakesATopLevelNode) {
    Read('F', kTopMenu);

    // The page is looked up by the header's second field, so X does not matter. A known page ends
    // the read at the header, with the parse node cleared so that no later line can add items to
    // it.
    EXPECT_EQ(Read('S', "<HD>X|TOP.GAME|p|s|t\r\nL|9|x||0|0||||\r\n"), MenuStep::PageFound);
    EXPECT_EQ(builder.Node(), root.GetItem(1));
    EXPECT_EQ(builder.ParseNode(), nullptr);

    // TOP.Q is unknown, so a node is added after the root's three, taking its script from the
    // fourth field and its title from the fifth. It is selected in the view, and its items are
    // then read as for any other menu.
    EXPECT_EQ(Read('S', "<HD>TOP.Q|TOP.Q|TOP.Q.|q.zvs|Quiz\r\nM|1|one||0|0|||\r\n<END>\r\n"), MenuStep::End);
    CMenuItem* quiz = root.GetItem(3);
    EXPECT_EQ(quiz->m_strType, "M");
    EXPECT_EQ(quiz->m_nLevel, 1);
    EXPECT_EQ(quiz->m_strTitle, "Quiz");
    EXPECT_EQ(quiz->m_strScript, "q.zvs");
    EXPECT_EQ(builder.NodeToOpen(), quiz);
    EXPECT_EQ(sink.selected, (std::vector<CMenuItem*>{quiz}));
    ASSERT_EQ(quiz->GetCount(), 1);
    EXPECT_EQ(quiz->GetItem(0)->m_strPage, "TOP.Q.1");

    // The sixth field sets the type. With P the read stops at the header, so the item line after
    // it is not taken and the node stays without children.
    EXPECT_EQ(Read('S', "<HD>TOP.T|TOP.T|TOP.T.|t.zvs|Term|P\r\nM|1|one||0|0|||\r\n"), MenuStep::OpenAtOnce);
    EXPECT_EQ(builder.Node()->m_strType, "P");
    EXPECT_EQ(builder.Node()->GetCount(), 0);
}

} // namespace
