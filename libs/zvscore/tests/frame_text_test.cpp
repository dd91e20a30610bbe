// frame_text_test.cpp: the keyword-line interpreter and the statements of frame-definition texts, run
// against a frame whose resources are declared with the resource manager.
#include "frame_test_support.h"

#include "zvscore/frame_interpreter.h"
#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"

#include <gtest/gtest.h>

namespace {

struct TextRun {
    TextRun() { frame.SetFrameMgr(&mgr); }
    ~TextRun() {
        frame.Reset();
        ZVSMgr::GetResourceMgr()->Reset();
    }
    int Run(const std::string& text) {
        CFrameInterpreter interpreter;
        interpreter.SetTarget(&frame);
        interpreter.SetReadPos(text.c_str());
        const int result = interpreter.Interpret();
        stoppedAt = interpreter.GetReadPos() ? interpreter.GetReadPos() - text.c_str() : -1;
        return result;
    }
    std::string Title() const { return frame.GetWindowTitle() ? frame.GetWindowTitle() : "(none)"; }

    CFrameMgr mgr;
    CFrameObj frame;
    long stoppedAt = 0;
};

TEST(FrameText, LinesAndTokens) {
    struct Case {
        const char* text;
        int result;
        const char* title; // the title afterwards
    } const cases[] = {
        {"WT \"Seoul, Busan  line\"\n", 1, "Seoul, Busan  line"},
        {"WT Seoul, Busan\n", -1, "(none)"},          // three tokens for a two-token statement
        {"WT first\nWT second", 2, "first"},          // the last line has no LF
        {"WT first\r\n\r\nWT second\n", -1, "first"}, // a blank CR LF line ends the run
        {"WT first\n\nWT second\n", 2, "first"},      // an empty line stops it
        {"wt lower\n", -1, "(none)"},                 // keywords are upper case
        {"WT \"open\n", -1, "(none)"},                // an open quote
        {"WT \"a\\\"b\"\n", 1, "a\\\"b"},             // backslash keeps the quote in the token
        {"WT TS\n", 1, "TS"},                         // a text operand spelled like a keyword
        {"XX 1\nWT after\n", -1, "(none)"},           // not a keyword
        {"MD a.mid\n", -1, "(none)"},                 // a keyword that starts no statement
        {"WT\n", -1, "(none)"},                       // the operand the statement reads is missing
        {"", 1, "(none)"},
    };
    for (const Case& c : cases) {
        TextRun run;
        EXPECT_EQ(run.Run(c.text), c.result) << c.text;
        EXPECT_EQ(run.Title(), c.title) << c.text;
    }
}

TEST(FrameText, LongTokensAndLinesHaveNoLimit) {
    TextRun run;
    EXPECT_EQ(run.Run("WT" + std::string(5000, ' ') + "\n"), -1); // long, and without its operand
    const std::string title(3000, 'x');
    EXPECT_EQ(run.Run("WT \"" + title + "\"\n"), 1);
    EXPECT_EQ(run.Title(), title);
}

TEST(FrameText, StopsBeforeAnUnfinishedLineSoThatMoreTextCanFollow) {
    TextRun run;
    EXPECT_EQ(run.Run("VR 2 1\nWT par"), 2);
    EXPECT_EQ(run.stoppedAt, 7);
    char major = 0;
    char minor = 0;
    run.frame.GetVersion(major, minor);
    EXPECT_EQ(major, '2');
    EXPECT_EQ(minor, '1');
    EXPECT_TRUE(run.frame.HasRecordLists());
}

TEST(FrameText, PlaceSizeAndStyle) {
    TextRun run;
    EXPECT_EQ(run.Run("FR=1,0,10,20,610,355\nTS 800 600\n"), 1);
    EXPECT_EQ(*run.frame.GetFrameArea(), (RECT{10, 20, 610, 355}));
    EXPECT_TRUE(run.frame.IsResizable());
    EXPECT_FALSE(run.frame.IsBorder());
    EXPECT_EQ(run.mgr.GetTFrameWidth(), 800);
    EXPECT_EQ(run.mgr.GetTFrameHeight(), 600);

    // Huge numbers stop at the layout's limit.
    EXPECT_EQ(run.Run("FR 0 1 0 0 99999999999 -70000\nTS 40000 -3\n"), 1);
    EXPECT_EQ(*run.frame.GetFrameArea(), (RECT{0, 0, 32767, -32767}));
    EXPECT_TRUE(run.frame.IsBorder());
    EXPECT_EQ(run.mgr.GetTFrameWidth(), 32767);
    EXPECT_EQ(run.mgr.GetTFrameHeight(), 0);
    EXPECT_EQ(run.Run("FR 1 1 0 0\n"), -1); // missing operands

    struct StyleCase {
        const char* text;
        WORD style;
    } const styles[] = {
        {"WS SYSMENU CAPTION\n", 3},
        {"WS PREVPOS WINMENU\n", 12},
        {"WS CAPTION nothing\n", 2},
        {"WS TS FR\n", 0}, // keywords that are no style add nothing
    };
    for (const StyleCase& c : styles) {
        EXPECT_EQ(run.Run(c.text), 1);
        EXPECT_EQ(run.frame.GetWindowStyle(), c.style) << c.text;
    }
    run.frame.SetPopupFrame(1);
    EXPECT_EQ(run.Run("WS SYSMENU\n"), 1);
    EXPECT_EQ(run.frame.GetWindowStyle(), ZVS_WS_POPUP | ZVS_WS_SYSMENU); // the pop-up bit stays
}

TEST(FrameText, DeclaresBacksPagesAndResources) {
    TextRun run;
    const std::string text = "BK back.zvs 1 990101000000\n"
                             "PG one.zvs 2\n"
                             "PG two.zvs 3\n"
                             "IM pic.gif 4\n"
                             "LB items.txt 5\n"
                             "FL field.txt 6\n"
                             "SR code.txt 7\n"
                             "AV clip.avi 8\n"
                             "CL LB kept.txt\n"
                             "CL TS nothing.txt\n";
    EXPECT_EQ(run.Run(text), 1);
    EXPECT_EQ(run.frame.GetBackList()->GetNodeNum(), 1);
    EXPECT_EQ(run.frame.GetPageList()->GetNodeNum(), 2);
    auto* back = dynamic_cast<CBackObj*>(
        static_cast<CZVMLObj*>(run.frame.GetBackList()->GetNext(run.frame.GetBackList()->GetHeadNode())));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPageNum(), 2);
    EXPECT_EQ(run.frame.GetPageObj(2)->GetParentObj(), back);
    EXPECT_EQ(run.frame.GetPageObj(1)->GetFrameObj(), &run.frame);

    CResourceMgr* res = ZVSMgr::GetResourceMgr();
    struct Declared {
        const char* name;
        short rid;
        int kind;
    } const declared[] = {{"BACK.ZVS", 1, RES_BACK},       {"ONE.ZVS", 2, RES_PAGE},
                          {"TWO.ZVS", 3, RES_PAGE},        {"ITEMS.TXT", 5, RES_LISTTEXT},
                          {"FIELD.TXT", 6, RES_FIELDTEXT}, {"CODE.TXT", 7, RES_SCRIPT}};
    for (const Declared& d : declared) {
        CResource* r = res->SearchResource(d.name);
        ASSERT_NE(r, nullptr) << d.name;
        EXPECT_EQ(r->GetResourceType(), d.kind) << d.name;
        EXPECT_EQ(run.frame.ConvertRIDtoGURID(d.rid), r->GetResourceGUID()) << d.name;
    }
    EXPECT_STREQ(res->SearchResource("BACK.ZVS")->GetResourceTimeStamp(), "990101000000");
    EXPECT_EQ(res->SearchResource("CLIP.AVI"), nullptr); // kind 8 makes none
    EXPECT_EQ(run.frame.GetOnLineAttr()->GetOnLineResourceID(1), 7);

    // "CL" keeps a resource of the named kind that belongs to no frame (pictures and sounds get theirs
    // once the engine has media resources).
    CResource* kept = res->SearchResource("KEPT.TXT");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetResourceType(), RES_LISTTEXT);
    EXPECT_EQ(kept->IsClipResource(), 1);
    EXPECT_EQ(run.frame.GetResourceList()->ConvertGURIDtoRID(kept->GetResourceGUID()), -1);
    EXPECT_EQ(res->SearchResource("NOTHING.TXT"), nullptr);
}

TEST(FrameText, RefusedDeclarations) {
    TextRun run;
    EXPECT_EQ(run.Run("PG lonely.zvs 2\n"), -1); // a page needs a back before it
    EXPECT_EQ(run.Run("IM ..\\up.gif 4\nIM sub/x.gif 5\nBK /etc/passwd 6\n"), 1);
    EXPECT_EQ(ZVSMgr::GetResourceMgr()->GetNodeNum(), 0); // names with paths make no resource
    EXPECT_EQ(run.frame.GetResourceList()->GetNodeNum(), 0);
}

} // namespace
