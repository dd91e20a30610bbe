// dbcs_list_text_test.cpp: the double-byte line rules and the list text, without drawing: line
// splitting and trail bytes over tables of texts, the list-text reader over tables of list texts, and
// the results of every LBX_ operation.
#include "wnd_test_support.h"

#include "zvscore/button_obj.h"
#include "zvscore/dbcs_text.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/system_info.h"

#include "platform/prompt/prompt_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Any two neighbouring break characters, equal or not, are taken from the left as one break. Three
// \n are therefore a pair and a single, which leaves one empty line between A and B. A break that
// ends the text opens no further line.
TEST(DbcsText, LineSplittingTable) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"A\n\nB", {"A", "B"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\n\rB", {"A", "B"}},
        {"A\r\rB", {"A", "B"}},
        {"A\n\n\nB", {"A", "", "B"}},
        {"", {""}},
        {"A\r\n", {"A"}},
        {"\xB0\xA1\n\xB3\xAA", {"\xB0\xA1", "\xB3\xAA"}},
        {std::string("A\0B", 3), {"A"}},
        {"A\xB0", {"A\xB0"}},         // a lead byte at the end stands alone
        {"A\xB0\nB", {"A\xB0", "B"}}, // and never takes the break along
    };
    for (const auto& c : cases) {
        // The full size goes in, zero byte included, so the splitter itself has to stop there:
        // three bytes of "A\0B" give the one line "A".
        EXPECT_EQ(SplitTextLines(c.text.data(), static_cast<int>(c.text.size())), c.lines) << c.text;
        // Both sides get only the part before the first zero byte, so the count and the split work
        // on the same text.
        EXPECT_EQ(
            CountTextLines(c.text.data(), static_cast<int>(strnlen(c.text.data(), c.text.size()))),
            static_cast<int>(SplitAtBreaks(c.text.substr(0, strnlen(c.text.data(), c.text.size()))).size()));
    }
    // Unlike SplitTextLines, SplitAtBreaks keeps the empty piece behind a final break.
    EXPECT_EQ(SplitAtBreaks("ab\r"), (Lines{"ab", ""}));
    // The length of 6 carries the zero byte into the string; the split ends there, so the break
    // after c adds nothing.
    EXPECT_EQ(SplitAtBreaks(std::string("a\nb\0c\n", 6)), (Lines{"a", "b"}));
    // A null text has no lines at all, while an empty one has a single empty line.
    EXPECT_TRUE(SplitTextLines(nullptr, 0).empty());
}

TEST(DbcsText, TrailBytesAndCharacterSteps) {
    // The literal is cut in two because a hex escape takes in every hex digit that follows, and b
    // is one. The offsets are a at 0, the two-byte characters at 1 and 3, b at 5.
    const std::string line = "a\xB0\xA1\xB3\xAA"
                             "b"; // a 가 나 b
    // All four bytes of the pairs have the high bit set, so a byte's value alone does not tell
    // lead from trail; the start of the line is passed along with the position.
    EXPECT_EQ(IsDBCSTrailByte(line.data(), line.data() + 2), 1);
    EXPECT_EQ(IsDBCSTrailByte(line.data(), line.data() + 3), 0);
    EXPECT_EQ(IsDBCSTrailByte(line.data(), line.data() + 4), 1);
    // Steps move by whole characters: from 5 back over two bytes to 3, and below from 5 over the
    // single b to 6, the end of the line.
    EXPECT_EQ(PrevCharOffset(line, 5), 3);
    EXPECT_EQ(PrevCharOffset(line, 3), 1);
    EXPECT_EQ(NextCharOffset(line, 1), 3);
    EXPECT_EQ(NextCharOffset(line, 5), 6);
    // The second number of each pair decides first: (9, 0) lies before (0, 1) although 9 is
    // greater than 0.
    EXPECT_LT(ComparePos(9, 0, 0, 1), 0);
    EXPECT_EQ(ComparePos(3, 2, 3, 2), 0);
    EXPECT_EQ(GetLineBreakLength("a\r\n", 3, 1), 2);
}

// The recorder is a member, so it exists before the constructor body adds the list box and before
// any list text is read.
struct ListFixture {
    ListFixture() { list = page.Add<CListBoxObj>(ZVML_LISTBOX, RECT{0, 0, 200, 100}); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->LBX_GetCount(); ++i) {
            out.push_back(list->GetItemText(i));
        }
        return out;
    }
    WndPage page;
    CListBoxObj* list = nullptr;
    platform::PromptRecorder prompts;
};

// The second argument of SetListBoxItem asks for the LB line at the start. A comma separates
// fields as | does, and quotes keep a comma inside a field.
TEST(ListText, LinesTable) {
    const struct {
        const char* text;
        Lines items;
        int errors;
    } cases[] = {
        {"LB\nITEM|one\nITEM|two", {"one", "two"}, 0},
        {"LB|APPEND\r\nITEM,\"a,b\"\r\nITEM|c", {"a,b", "c"}, 0},
        {"LB\nITEM|a\nBOGUS|x\nITEM|b", {"a"}, 0},             // a bad line stops the run
        {"LB\nITEM|a\nITEM|b|NP|1|2|3|4|5\nITEM|c", {"a"}, 0}, // too many fields
        {"LB\nITEM\nITEM|after", {"after"}, 1},                // ITEM alone: the format error
        {"LB\nITEM|\"open\nITEM|b", {}, 0},                    // an open quote stops it
        {"LB\n\n\nITEM|x", {"x"}, 0},                          // empty lines are passed over
        {"LB\nITEM|NEW|NEXTPAGE|GOTOPAGE", {"NEW"}, 0},        // texts that spell keywords stay texts
    };
    for (const auto& c : cases) {
        // Each row needs its own list, since a text without NEW adds to the items already there
        // and the prompts would add up too.
        ListFixture f;
        // The result is 1 even for rows where reading stops early; the items read up to that point
        // stay in the list.
        EXPECT_EQ(f.list->SetListBoxItem(c.text, 1), 1);
        EXPECT_EQ(f.Texts(), c.items) << c.text;
        EXPECT_EQ(static_cast<int>(f.prompts.Shown().size()), c.errors) << c.text;
    }
}

// The three colour numbers are cut to their low bytes: 256, 257 and 511 become 0, 1 and 255,
// packed with red lowest under a top byte of 2 as 0x02FF0100. Five fields are too few for a colour
// and lose the action as well, while an unknown action gets code 0 but keeps its argument.
TEST(ListText, ActionsArgumentsAndColours) {
    ListFixture f;
    f.list->SetListBoxItem("LB\nITEM|plain\nITEM|go|GOTOPAGE\nITEM|arg|NP|NEXTPAGE\n"
                           "ITEM|red|GP|3|255|0|0\nITEM|big|GP|3|256|257|511\nITEM|five|GP|3|1\n"
                           "ITEM|unknown|JUMP|x",
                           1);
    // The loop below dereferences GetItem(i) for seven items, so a shorter list has to end the
    // test here.
    ASSERT_EQ(f.list->LBX_GetCount(), 7);
    const struct {
        int code;
        std::string arg;
        COLORREF colour;
    } expect[] = {{0, "", 0},           {5, "", 0}, {1, "NEXTPAGE", 0}, {5, "3", 0x020000FF},
                  {5, "3", 0x02FF0100}, {0, "", 0}, {0, "x", 0}};
    for (int i = 0; i < 7; ++i) {
        // None of the expected codes is -1, so a call that leaves code untouched shows up.
        int code = -1;
        char buf[64];
        // The result is the argument's length without the closing zero, 8 for "NEXTPAGE"; an empty
        // argument still writes an empty string into buf.
        EXPECT_EQ(f.list->LBX_GetItemAction(i, code, buf), static_cast<int>(expect[i].arg.size())) << i;
        EXPECT_EQ(code, expect[i].code) << i;
        EXPECT_EQ(std::string(buf), expect[i].arg) << i;
        EXPECT_EQ(f.list->GetItem(i)->colour, expect[i].colour) << i;
    }
}

TEST(ListText, NewClearsAndTheFileCheckAndErrorOutput) {
    ListFixture f;
    f.list->SetListBoxItem("LB\nITEM|old", 1);
    f.list->SetListBoxItem("LB|NEW\nITEM|new|NP", 1);
    EXPECT_EQ(f.Texts(), (Lines{"new"}));
    EXPECT_EQ(f.list->SetListBoxItem("ITEM|x", 1), 0);
    EXPECT_EQ(f.prompts.Shown().size(), 1u);
    EXPECT_EQ(f.list->SetListBoxItem("ITEM|x", 0), 1); // the page's own text is not checked
    // With output off, the format error and the failed check add no prompt, yet the failed check
    // still returns 0.
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    f.list->SetListBoxItem("LB\nITEM\n", 1);
    EXPECT_EQ(f.list->SetListBoxItem("nothing", 1), 0);
    // The setting belongs to the shared system info, not to the fixture, so it is switched back on
    // for the tests that follow.
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(1);
    EXPECT_EQ(f.prompts.Shown().size(), 1u);
    EXPECT_EQ(f.Texts(), (Lines{"new", "x"}));
}

// An index outside a filled list gives -2; -1 stands for an empty list, no match or an operation
// that does not fit the selection mode. The steps build on each other, so their order matters.
TEST(ListBoxOps, ResultsOnEmptyAndFilledLists) {
    ListFixture f;
    CListBoxObj* l = f.list;
    int code = 0;
    int out[8];
    // Empty.
    EXPECT_EQ(l->LBX_GetCount(), 0);
    // The calls all run while the braced list is built, before the first comparison.
    for (int r :
         {l->LBX_GetTopItem(), l->LBX_SetTopItem(0), l->LBX_GetSel(0), l->LBX_GetTextLen(0),
          l->LBX_GetText(0, nullptr), l->LBX_GetItemActionLen(0), l->LBX_GetItemAction(0, code, nullptr),
          l->LBX_GetCurSel(), l->LBX_SetCurSel(0), l->LBX_SetSel(0, 1), l->LBX_GetCaretItem(),
          l->LBX_SetCaretItem(0, 0), l->LBX_GetSelItems(8, out), l->LBX_SelItemRange(1, 0, 1),
          l->LBX_FindItem(0, "a"), l->LBX_FindItemExact(0, "a"), l->LBX_SelectItem(0, "a")}) {
        EXPECT_EQ(r, -1);
    }
    // Two operations differ from the -1 above: the selection count is a plain 0, and inserting
    // cannot start a list, so the first item has to come from LBX_AddItem.
    EXPECT_EQ(l->LBX_GetSelCount(), 0);
    EXPECT_EQ(l->LBX_InsertItem(0, "x", 0, nullptr, 0), -2);

    // Filled, multiple selection (the default).
    EXPECT_EQ(l->LBX_AddItem("apple", 1, "NP", 0), 0);
    EXPECT_EQ(l->LBX_AddItem("", 0, nullptr, 0), 1);
    EXPECT_EQ(l->LBX_AddItem("banana", 5, "3", 0), 2);
    // The new item goes behind the given index, so 0 yields position 1. A negative index puts it
    // at the front, and the result is the new item's position.
    EXPECT_EQ(l->LBX_InsertItem(0, "apricot", 6, "o", 0), 1);
    EXPECT_EQ(l->LBX_InsertItem(-3, "first", 0, nullptr, 0), 0);
    EXPECT_EQ(l->LBX_InsertItem(9, "x", 0, nullptr, 0), -2);
    EXPECT_EQ(f.Texts(), (Lines{"first", "apple", "apricot", "", "banana"}));
    EXPECT_EQ(l->LBX_GetTopItem(), 0);
    EXPECT_EQ(l->LBX_GetSel(9), -2);
    EXPECT_EQ(l->LBX_GetTextLen(2), 7);
    char text[16];
    EXPECT_EQ(l->LBX_GetText(4, text), 6);
    EXPECT_STREQ(text, "banana");
    EXPECT_EQ(l->LBX_GetItemActionLen(0), 0);
    EXPECT_EQ(l->LBX_GetItemActionLen(7), -2);
    EXPECT_EQ(l->LBX_GetItemAction(2, code, text), 1);
    EXPECT_EQ(code, 6);
    // With multiple selection there is no current item, neither to read nor to set.
    EXPECT_EQ(l->LBX_GetCurSel(), -1);
    EXPECT_EQ(l->LBX_SetCurSel(1), -1);
    EXPECT_EQ(l->LBX_SetSel(1, 1), 1);
    EXPECT_EQ(l->LBX_SetSel(4, 1), 1);
    EXPECT_EQ(l->LBX_GetSelCount(), 2);
    EXPECT_EQ(l->LBX_GetSelItems(8, out), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 4);
    // The first argument limits how many indexes are written, and the result is the number
    // written, not the number selected.
    EXPECT_EQ(l->LBX_GetSelItems(1, out), 1);
    // Items 1 and 4 are selected, and the range 3 to 4 adds item 3, which makes three. Clearing 0
    // to 2 then removes item 1, and clearing 3 to 4 removes the rest.
    EXPECT_EQ(l->LBX_SelItemRange(1, 3, -1), 1); // last below 0: to the end
    EXPECT_EQ(l->LBX_GetSelCount(), 3);
    EXPECT_EQ(l->LBX_SelItemRange(0, -2, 2), 1); // a negative first becomes 0
    EXPECT_EQ(l->LBX_GetSelCount(), 2);
    EXPECT_EQ(l->LBX_SelItemRange(0, 4, 3), 1); // reversed ends swap
    EXPECT_EQ(l->LBX_GetSelCount(), 0);
    EXPECT_EQ(l->LBX_SetCaretItem(2, 0), 1);
    EXPECT_EQ(l->LBX_SetCaretItem(2, 1), 1);
    EXPECT_EQ(l->LBX_GetCaretItem(), 2);
    // Texts are compared over the shorter of the two lengths, and the search includes the item it
    // starts from.
    EXPECT_EQ(l->LBX_FindItem(0, "ap"), 1);
    EXPECT_EQ(l->LBX_FindItem(2, "apples"), 3); // the empty item matches any text
    EXPECT_EQ(l->LBX_FindItem(0, ""), 0);       // an empty text matches the first item
    EXPECT_EQ(l->LBX_FindItem(8, "a"), -2);
    EXPECT_EQ(l->LBX_FindItem(0, nullptr), -1);
    // The exact search needs the whole text; the beginning "apri" finds nothing.
    EXPECT_EQ(l->LBX_FindItemExact(0, "apricot"), 2);
    EXPECT_EQ(l->LBX_FindItemExact(0, "apri"), -1);
    EXPECT_EQ(l->LBX_SelectItem(4, "ban"), 4);
    EXPECT_EQ(l->LBX_GetSel(4), 1);
    EXPECT_EQ(l->LBX_SetTopItem(40), 1);
    EXPECT_EQ(l->LBX_GetTopItem(), 40);
    // The result is the number of items left, also when the index names no item.
    EXPECT_EQ(l->LBX_DelItem(0), 4);
    EXPECT_EQ(l->LBX_DelItem(99), 4);
    EXPECT_EQ(l->LBX_ResetContent(), 1);
    EXPECT_EQ(l->LBX_GetCount(), 0);

    // Single selection: the current item, no multiple-selection operations.
    EXPECT_EQ(l->SetMultiSel(0), 0);
    l->LBX_AddItem("a", 0, nullptr, 0);
    l->LBX_AddItem("b", 0, nullptr, 0);
    EXPECT_EQ(l->LBX_SetCurSel(1), 1);
    // Setting the item that is already current still counts as success.
    EXPECT_EQ(l->LBX_SetCurSel(1), 1);
    EXPECT_EQ(l->LBX_GetCurSel(), 1);
    EXPECT_EQ(l->LBX_GetSel(1), 1);
    EXPECT_EQ(l->LBX_SetCurSel(0), 1);
    // Moving the current item to 0 has taken the selection away from item 1.
    EXPECT_EQ(l->LBX_GetSel(1), 0);
    EXPECT_EQ(l->LBX_SetSel(0, 1), -1);
    EXPECT_EQ(l->LBX_GetSelCount(), -1);
    EXPECT_EQ(l->LBX_GetCaretItem(), -1);
    EXPECT_EQ(l->LBX_SetCaretItem(0, 0), -1);
    EXPECT_EQ(l->LBX_GetSelItems(2, out), -1);
    EXPECT_EQ(l->LBX_SelItemRange(1, 0, 1), -1);
}

// Comparing stored bytes covers the fields of a record without a getter for each: store, load into
// a fresh object, store again.
TEST(WndRecords, EveryKindStoresAndLoadsItsFields) {
    auto* push = Make<CPushButtonObj>(ZVML_PUSHBUTTON);
    push->SetCaption("\xC8\xAE\xC0\xCE"); // 확인
    auto* radio = Make<CRadioButtonObj>(ZVML_RADIOBUTTON);
    radio->SetCaptionPosition(3);
    radio->SetWndTransparent(1);
    auto* check = Make<CCheckButtonObj>(ZVML_CHECKBUTTON);
    check->SetBtnStatus(2);
    auto* bitmap = Make<CBitmapButtonObj>(ZVML_BITMAPBUTTON);
    bitmap->SetTransparentColor(0x02FF00FF);
    auto* list = Make<CListBoxObj>(ZVML_LISTBOX);
    list->SetListText("LB\nITEM|x");
    list->SetBorderType(3);
    auto* edit = Make<CEditBoxObj>(ZVML_EDITBOX);
    edit->SetInitText("initial");
    edit->SetEnableTab(1);
    const int stops[3] = {40, -8, 120};
    // The negative stop has to keep its sign through storing and loading.
    edit->SetTabs(3, stops);
    auto* field = Make<CFieldObj>(ZVML_FIELD);
    // 300 characters are more than a single length byte could count.
    field->SetStoredText(std::string(300, 'f').c_str());
    field->SetWrap(1);
    field->SetTPaneArrange(2);
    // The element type is spelled out because the pointers have different types and none could be
    // deduced from the braces.
    for (CZVMLObj* obj : std::initializer_list<CZVMLObj*>{push, radio, check, bitmap, list, edit, field}) {
        const std::string bytes = StoreRecord(obj);
        std::unique_ptr<CZVMLObj> loaded(ZVSMgr::GetObjectMgr()->CreateObject(obj->GetType()));
        ASSERT_TRUE(LoadRecord(loaded.get(), bytes)) << std::hex << obj->GetType();
        EXPECT_EQ(StoreRecord(loaded.get()), bytes) << std::hex << obj->GetType();
        // A record short of its last byte must fail; this comes after the comparison because a
        // failed load may leave loaded partly overwritten.
        EXPECT_FALSE(LoadRecord(loaded.get(), bytes.substr(0, bytes.size() - 1)))
            << std::hex << obj->GetType();
        std::unique_ptr<CZVMLObj> copy(ZVSMgr::GetObjectMgr()->CloneObj(obj));
        ASSERT_NE(copy, nullptr);
        // The clone gets the original's ID first, so that a different ID cannot make the bytes
        // differ.
        copy->SetID(obj->GetID());
        EXPECT_EQ(StoreRecord(copy.get()), bytes) << std::hex << obj->GetType();
        delete obj;
    }
    // A stored edit box without tabs does not take the Tab key once loaded.
    std::unique_ptr<CEditBoxObj> plain(Make<CEditBoxObj>(ZVML_EDITBOX));
    std::unique_ptr<CEditBoxObj> loadedEdit(Make<CEditBoxObj>(ZVML_EDITBOX));
    // Set beforehand, so that only the load can have turned it off again.
    loadedEdit->SetEnableTab(1);
    LoadRecord(loadedEdit.get(), StoreRecord(plain.get()));
    EXPECT_FALSE(loadedEdit->IsTabKeyOwner());
}

} // namespace
