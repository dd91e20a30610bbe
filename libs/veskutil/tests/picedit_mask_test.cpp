// picedit_mask_test.cpp: the masked edit's rules without a window: mask parsing, placeholder classes,
// typing in overwrite and insert mode, the keys, clipboard, undo and the data calls.
#include "veskutil/picedit_engine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// These two CP949 bytes make one character. SplitCp949 turns them into a single code, 0xC7D1 in
// the class cases below, and the mask gives it one position. A shown text that holds it therefore
// has more bytes than the mask has positions.
constexpr const char* kHan = "\xC7\xD1"; // "한"

// An engine with the selection a window would keep.
struct Editor {
    // SetMask goes through Apply so that the selection it asks for is taken over, while SetData
    // writes to the mask directly. A caret of -1 keeps the selection that SetMask left; 0 is a
    // real position and replaces it.
    explicit Editor(const char* mask, const char* data = "", int caret = -1) {
        Apply(engine.SetMask(mask));
        engine.Mask().SetData(data, 0, false, false);
        if (caret >= 0) {
            sel = PicSelection::At(caret);
        }
    }
    // Does the window's part after an engine call. A result without a selection leaves sel as it
    // was, so a refused character does not move the caret.
    void Apply(const PicEditResult& r) {
        if (r.select) {
            sel = *r.select;
        }
        // Beeps add up over a whole Type call, but advance is overwritten by each result. After
        // Type("12") it tells only what the "2" asked for.
        beeps += r.beep ? 1 : 0;
        advance = r.advanceFocus;
    }
    // Splitting first makes a double-byte character one TypeChar call instead of two. Each
    // character is typed at the selection the one before it left, so the order of the calls
    // carries the caret along.
    void Type(const std::string& cp949) {
        for (const CPicMask::Char c : CPicMask::SplitCp949(cp949)) {
            Apply(engine.TypeChar(c, sel));
        }
    }
    void Key(PicKey key, bool shift = false) { Apply(engine.KeyDown(key, shift, sel)); }
    std::string Shown() const { return engine.Mask().GetString(); }
    std::string Data(bool trim = false) const {
        return engine.Mask().GetData(0, engine.Mask().GetLength(), trim);
    }

    CPicEditEngine engine;
    // The engine is handed this selection with each key, character and clipboard call. A test that
    // drops a result, as with a bare Undo(), leaves it unchanged and can then look only at the
    // text.
    PicSelection sel;
    int beeps = 0;
    int advance = 0;
};

// Checks the display and the kind of each position together, since the display alone cannot tell
// an empty place from a literal blank. An escape takes no position: "99/9" has four characters but
// three positions, the last a literal "9".
TEST(PicMask, ParsesPlaceholdersEscapesAndLiterals) {
    struct Case {
        const char* mask;
        const char* shown; // the empty display, prompt blank
        const char* kinds; // 'p' placeholder, 'l' literal
    };
    const Case cases[] = {
        {"99/9", "  9", "ppl"},                 // an escaped placeholder letter is a literal
        {"99//99//99", "  /  /  ", "pplpplpp"}, // an escaped escape is a literal "/"
        {"(999) 999-9999", "(   )    -    ", "lpppllppplpppp"},
        {"UU/", "  ", "pp"},      // a trailing escape is dropped
        {"9a-X", " a- ", "pllp"}, // placeholder letters are case-sensitive
        {"\xC7\xD1"
         "99",
         "\xC7\xD1"
         "  ",
         "lpp"}, // a double-byte literal takes one position
    };
    for (const Case& c : cases) {
        CPicMask mask;
        mask.ParseMaskString(c.mask);
        EXPECT_EQ(mask.GetString(), c.shown) << c.mask;
        std::string kinds;
        // GetLength counts positions, not bytes. For the mask with the double-byte literal the
        // display is four bytes long, while this loop runs three times and gives "lpp".
        for (int p = 0; p < mask.GetLength(); ++p) {
            kinds += mask.IsMaskLiteral(p) ? 'l' : 'p';
        }
        EXPECT_EQ(kinds, c.kinds) << c.mask;
    }
}

// Each mask here has a single position, so position 0 alone decides. A conversion belongs to the
// check itself: "U" accepts 'a' and hands back 'A', while a refused character comes back
// unchanged.
TEST(PicMask, PlaceholderClassesAndCaseConversion) {
    struct Case {
        const char* mask;
        CPicMask::Char in;
        bool valid;
        CPicMask::Char out;
    };
    const Case cases[] = {
        {"9", '5', true, '5'},        {"9", 'a', false, 'a'},       {"A", 'q', true, 'q'},
        {"A", '5', false, '5'},       {"N", '5', true, '5'},        {"N", 'z', true, 'z'},
        {"N", '-', false, '-'},       {"L", 'Q', true, 'q'},        {"L", '1', false, '1'},
        {"U", 'a', true, 'A'},        {"U", 'Z', true, 'Z'},        {"X", '-', true, '-'},
        {"X", 0xC7D1, true, 0xC7D1},  {"9", 0xC7D1, false, 0xC7D1}, {"A", 0xC7D1, false, 0xC7D1},
        {"U", 0x8141, false, 0x8141},                         // its trail byte is an "A", but it is no letter
        {"X", 0, false, 0},           {"-", '1', false, '1'}, // a literal takes nothing
    };
    for (const Case& c : cases) {
        CPicMask mask;
        mask.ParseMaskString(c.mask);
        // IsCharValid may rewrite the character it is given, so it gets a copy and the table's own
        // value stays for the failure message.
        CPicMask::Char ch = c.in;
        EXPECT_EQ(mask.IsCharValid(0, ch), c.valid) << c.mask << " " << c.in;
        EXPECT_EQ(ch, c.out) << c.mask << " " << c.in;
    }
}

// The next and previous searches leave out the position they start from, and GetDataPosFrom
// includes it. That is why the first place is found from -1 and the last from 9, beyond the end. A
// result of -1 means there is no such place.
TEST(PicMask, DataPositions) {
    CPicMask mask;
    mask.ParseMaskString("(99)-9"); // placeholders at 1, 2, 5
    EXPECT_EQ(mask.GetNextDataPos(-1), 1);
    EXPECT_EQ(mask.GetNextDataPos(2), 5);
    EXPECT_EQ(mask.GetNextDataPos(5), -1); // the last position
    EXPECT_EQ(mask.GetNextDataPos(6), 6);  // at the end: itself
    EXPECT_EQ(mask.GetPrevDataPos(5), 2);
    EXPECT_EQ(mask.GetPrevDataPos(1), -1);
    EXPECT_EQ(mask.GetPrevDataPos(9), 5);
    EXPECT_EQ(mask.GetDataPosFrom(3), 5);
    EXPECT_EQ(mask.GetDataPosFrom(6), -1);

    mask.SetData("1", 0, false, false);          // "(1 )- "
    // The result is a caret position, not the index of a filled place. With only place 1 filled, a
    // caret at 6 is brought back to 2, while carets at 1 and 0 stay where they are.
    EXPECT_EQ(mask.FindLastFilledDataPos(6), 2); // behind the last filled placeholder
    EXPECT_EQ(mask.FindLastFilledDataPos(1), 1); // the placeholder there is filled
    EXPECT_EQ(mask.FindLastFilledDataPos(0), 0); // the one at or after 0 is filled
    mask.EmptyData();
    EXPECT_EQ(mask.FindLastFilledDataPos(6), 1); // nothing filled: the first placeholder
}

// Each case types a whole string and compares the final display and the number of refusals. In the
// first case "1" and "2" fill places 0 and 1; the "3" finds only the literal "9" behind them and
// beeps.
TEST(PicEditEngine, Typing) {
    struct Case {
        const char* what;
        const char* mask;
        const char* data;
        bool insert;
        int caret;
        std::string typed;
        // A std::string, like typed, because one case joins the double-byte character with plain
        // text at run time.
        std::string shown;
        int beeps;
    };
    // In insert mode the characters from the caret on move to the next places, not the next
    // positions. "99-99" holding 1, 2, 3 shows "12-3 "; a 9 inserted at 0 gives the row 9, 1, 2, 3
    // and so "91-23". In a full field the last character would be pushed out, so the key is
    // refused and the text stays.
    const Case cases[] = {
        {"escaped 9 is not a place", "99/9", "", false, 0, "123", "129", 1},
        {"upper-casing", "UU-99", "", false, 0, "ab12", "AB-12", 0},
        {"lower-casing", "LL", "", false, 0, "Qz", "qz", 0},
        {"digit place refuses a letter", "99", "", false, 0, "1a", "1 ", 1},
        {"double-byte refused by 9", "99", "", false, 0, kHan, "  ", 1},
        {"double-byte refused by N", "N", "", false, 0, kHan, " ", 1},
        {"double-byte taken by X", "XX-9", "", false, 0, std::string(kHan) + "a", std::string(kHan) + "a- ",
         0},
        {"literals are stepped over", "(99)9", "", false, 0, "123", "(12)3", 0},
        {"overwrite", "999", "123", false, 1, "9", "193", 0},
        {"insert shifts right", "999", "12", true, 0, "9", "912", 0},
        {"insert into a full field", "999", "123", true, 0, "4", "123", 1},
        {"insert moves across a literal", "99-99", "123", true, 0, "9", "91-23", 0},
        {"caret past the end", "99", "", false, 2, "1", "  ", 1},
    };
    for (const Case& c : cases) {
        Editor ed(c.mask, c.data, c.caret);
        // Set after the mask and data are in place and before any typing. Each case has its own
        // Editor, so the mode does not carry over to the next one.
        ed.engine.SetInsertMode(c.insert);
        ed.Type(c.typed);
        EXPECT_EQ(ed.Shown(), c.shown) << c.what;
        EXPECT_EQ(ed.beeps, c.beeps) << c.what;
    }
}

TEST(PicEditEngine, TypingOverASelectionReplacesIt) {
    Editor ed("9999", "1234");
    // The end of a selection is exclusive: {0, 2} covers the "1" and the "2".
    ed.sel = {0, 2};
    ed.Type("5");
    // Removing the selection moves "34" to the front, and the "5" is then put before it.
    // Overwriting at that point would have replaced the "3" and left "54  ".
    EXPECT_EQ(ed.Shown(), "534 "); // the "3" that moved up is kept
    EXPECT_EQ(ed.sel, PicSelection::At(1));
    // The removal and the typed character count as one step, so a single undo brings back all four
    // digits.
    ed.engine.Undo();
    EXPECT_EQ(ed.Shown(), "1234");

    // A selection whose first place lies outside it takes nothing.
    Editor lit("9-9", "12");
    // Position 1 is the "-", and the next place, 2, is the selection's end and so not part of it.
    // The key must not reach out and change the "2".
    lit.sel = {1, 2};
    lit.Type("5");
    EXPECT_EQ(lit.beeps, 1);
    EXPECT_EQ(lit.Shown(), "1-2");
}

TEST(PicEditEngine, Keys) {
    struct Case {
        const char* what;
        const char* mask;
        const char* data;
        // The first number is the end that stays and the second the end that moves, so the second
        // can be the smaller one: Shift+Home from 3 gives {3, 0}. Two equal numbers are a plain
        // caret.
        PicSelection sel;
        PicKey key;
        bool shift;
        const char* shown;
        PicSelection after;
    };
    // Removed characters are replaced by those in the later places, across literals too. Backspace
    // at 3 in "12-34" goes back over the "-" to place 1, drops the "2" and moves "3" and "4" up:
    // "13-4 ". Where only literals are selected nothing is removed; Backspace still steps to the
    // place before, Delete stays. End goes behind the filled part, but Shift+End selects up to the
    // mask's end.
    const Case cases[] = {
        {"backspace", "9999", "1234", {4, 4}, PicKey::Back, false, "123 ", {3, 3}},
        {"backspace across a literal", "99-99", "1234", {3, 3}, PicKey::Back, false, "13-4 ", {1, 1}},
        {"backspace at the first place", "(99)", "12", {1, 1}, PicKey::Back, false, "(12)", {1, 1}},
        {"backspace over a selection", "9999", "1234", {1, 3}, PicKey::Back, false, "14  ", {1, 1}},
        {"backspace over literals only", "99-", "12", {2, 3}, PicKey::Back, false, "12-", {1, 1}},
        {"delete", "99-99", "1234", {1, 1}, PicKey::Delete, false, "13-4 ", {1, 1}},
        {"delete on a literal", "99-99", "1234", {2, 2}, PicKey::Delete, false, "12-34", {2, 2}},
        {"delete over literals only", "99-", "12", {2, 3}, PicKey::Delete, false, "12-", {2, 2}},
        {"end", "99-99", "12", {0, 0}, PicKey::End, false, "12-  ", {2, 2}},
        {"shift end", "99-99", "12", {1, 1}, PicKey::End, true, "12-  ", {1, 5}},
        {"home", "(99)", "12", {3, 3}, PicKey::Home, false, "(12)", {1, 1}},
        {"shift home", "(99)", "12", {3, 3}, PicKey::Home, true, "(12)", {3, 0}},
        {"left skips a literal", "99-99", "", {3, 3}, PicKey::Left, false, "  -  ", {1, 1}},
        {"right skips a literal", "99-99", "", {1, 1}, PicKey::Right, false, "  -  ", {3, 3}},
        {"right from the last place", "99-99", "", {4, 4}, PicKey::Right, false, "  -  ", {5, 5}},
        {"right from a selection's end", "99-99", "", {0, 2}, PicKey::Right, false, "  -  ", {3, 3}},
    };
    for (const Case& c : cases) {
        Editor ed(c.mask, c.data);
        // Set after construction, because SetMask chooses a selection of its own that would
        // otherwise be the starting point.
        ed.sel = c.sel;
        ed.Key(c.key, c.shift);
        EXPECT_EQ(ed.Shown(), c.shown) << c.what;
        EXPECT_EQ(ed.sel, c.after) << c.what;
    }
}

TEST(PicEditEngine, ShiftArrowsAndInsertAreLeftToTheControlWhenNotTheirs) {
    Editor ed("99");
    // With Shift held the arrow is not worked out by the engine: the flag asks the window to let
    // the underlying edit control extend its selection.
    EXPECT_TRUE(ed.engine.KeyDown(PicKey::Left, true, ed.sel).passToControl);
    EXPECT_FALSE(ed.engine.KeyDown(PicKey::Insert, false, ed.sel).handled); // insert mode not allowed
    ed.engine.SetInsertModeCapable(true);
    EXPECT_TRUE(ed.engine.KeyDown(PicKey::Insert, false, ed.sel).handled);
    EXPECT_TRUE(ed.engine.GetInsertMode());
    ed.engine.SetReadOnly(true);
    // Read-only must refuse the key before it toggles anything. The mode switched on above is
    // still on afterwards.
    EXPECT_FALSE(ed.engine.KeyDown(PicKey::Insert, false, ed.sel).handled);
    EXPECT_TRUE(ed.engine.GetInsertMode());
}

// The first Backspace stores "1234" for undo and the second leaves that text in place. One undo
// therefore goes back to "1234" and not to "123 ".
TEST(PicEditEngine, BackspacesInARowKeepTheUndoOfTheFirst) {
    Editor ed("9999", "1234", 4);
    ed.Key(PicKey::Back);
    ed.Key(PicKey::Back);
    EXPECT_EQ(ed.Shown(), "12  ");
    EXPECT_TRUE(ed.engine.CanUndo());
    ed.Apply(ed.engine.Undo());
    EXPECT_EQ(ed.Shown(), "1234");
    EXPECT_EQ(ed.sel, (PicSelection{0, 4})); // all selected
    // Undo swaps the shown text with the stored one, so a second call works as a redo.
    ed.Apply(ed.engine.Undo());              // undo undoes itself
    EXPECT_EQ(ed.Shown(), "12  ");

    // A Delete after the Backspaces is a new step.
    ed.sel = PicSelection::At(0);
    // This starts from "12  " and must store it anew. If it counted as part of the run of
    // Backspaces, the undo below would bring back an older text.
    ed.Key(PicKey::Delete);
    EXPECT_EQ(ed.Shown(), "2   ");
    ed.engine.Undo();
    EXPECT_EQ(ed.Shown(), "12  ");

    ed.engine.SetReadOnly(true);
    EXPECT_FALSE(ed.engine.CanUndo());
    EXPECT_FALSE(ed.engine.Undo().refresh);
    // Read-only alone makes CanUndo false, so it is lifted before the check that emptying the
    // buffer has the same effect.
    ed.engine.SetReadOnly(false);
    ed.engine.EmptyUndoBuffer();
    EXPECT_FALSE(ed.engine.CanUndo());
}

TEST(PicEditEngine, ReadOnlyTakesNoTyping) {
    Editor ed("99", "1", 0);
    ed.engine.SetReadOnly(true);
    ed.Type("5");
    ed.Key(PicKey::Back);
    ed.Key(PicKey::Delete);
    EXPECT_FALSE(ed.engine.Paste("7", ed.sel).refresh);
    EXPECT_EQ(ed.Shown(), "1 ");
    // Read-only refuses silently: a beep is kept for a character the mask does not take.
    EXPECT_EQ(ed.beeps, 0);
}

// advance is a direction, 1 for the next control and -1 for the previous one, and 0 as long as the
// caret still has a place to go to.
TEST(PicEditEngine, AutoAdvanceAtTheEnds) {
    Editor ed("99", "", 0);
    ed.engine.SetAutoAdvance(true);
    ed.Type("1");
    EXPECT_EQ(ed.advance, 0);
    ed.Type("2");
    EXPECT_EQ(ed.advance, 1); // past the last place: the next control
    ed.sel = PicSelection::At(0);
    ed.Key(PicKey::Left);
    EXPECT_EQ(ed.advance, -1); // before the first place: the previous control

    // The same holds in insert mode. The caret at 1 is on the last place, so the inserted "2"
    // fills the field and asks for the next control.
    Editor ins("99", "1", 1);
    ins.engine.SetAutoAdvance(true);
    ins.engine.SetInsertMode(true);
    ins.Type("2");
    EXPECT_EQ(ins.Shown(), "12");
    EXPECT_EQ(ins.advance, 1);
}

TEST(PicEditEngine, CopyLeavesLiteralsOutAndGivesPromptsAsBlanks) {
    Editor ed("(999) 999-9999", "0212345678");
    EXPECT_EQ(ed.Shown(), "(021) 234-5678");
    EXPECT_EQ(ed.engine.Copy({0, 14}), "0212345678");
    // A selection made backwards copies the same text as one made forwards. Positions 0 to 6 hold
    // "(021) 2", which without its literals is "0212".
    EXPECT_EQ(ed.engine.Copy({7, 0}), "0212");
    ed.engine.Mask().SetData("02", 0, false, false);
    // The field now begins "(02 )". The empty third place is copied as a blank and not dropped, so
    // the copied text keeps the places in step.
    EXPECT_EQ(ed.engine.Copy({0, 5}), "02 ");
}

TEST(PicEditEngine, PasteInsertsValidCharactersAndCanBeUndone) {
    Editor ed("999-9999", "", 0);
    ed.Apply(ed.engine.Paste("12a34", ed.sel));
    // The "a" is skipped and takes no place, so the "3" lands in place 2 and the "4" behind the
    // "-".
    EXPECT_EQ(ed.Shown(), "123-4   ");
    // The caret goes to where the pasted text begins, not behind it as after typing. In the next
    // case that is 3, because the paste starts at a place and not at the literal.
    EXPECT_EQ(ed.sel, PicSelection::At(0));
    ed.Apply(ed.engine.Undo());
    EXPECT_EQ(ed.Shown(), "   -    ");

    // At a literal the pasted text goes to the next place, behind what is before it.
    Editor lit("99-99", "1", 2);
    lit.Apply(lit.engine.Paste("5", lit.sel));
    EXPECT_EQ(lit.Shown(), "1 -5 ");
    EXPECT_EQ(lit.sel, PicSelection::At(3));

    Editor end("99", "", 2);
    EXPECT_FALSE(end.engine.Paste("5", end.sel).refresh); // the start is outside the mask
}

TEST(PicEditEngine, CutRemovesTheSelection) {
    Editor ed("9999", "1234");
    // The selection runs backwards, from 3 to 1. Positions 1 and 2 are cut, and the caret ends at
    // the lower of the two numbers.
    ed.sel = {3, 1};
    ed.Apply(ed.engine.Cut(ed.sel));
    EXPECT_EQ(ed.Shown(), "14  ");
    EXPECT_EQ(ed.sel, PicSelection::At(1));
    ed.engine.Undo();
    EXPECT_EQ(ed.Shown(), "1234");
}

TEST(PicEditEngine, FocusAndClicks) {
    Editor ed("(99)-99", "1");
    EXPECT_EQ(ed.engine.FocusIn(true).select, (PicSelection{0, 7}));
    EXPECT_EQ(ed.engine.FocusIn(false).select, PicSelection::At(1));
    EXPECT_EQ(ed.engine.ClickBeyondFilled(6), 2); // beyond the filled part: back to it
    // An empty result means the click may stand. Position 1 is within the filled part, so there is
    // nothing to correct.
    EXPECT_EQ(ed.engine.ClickBeyondFilled(1), std::nullopt);
}

TEST(PicMask, SetAndGetData) {
    CPicMask mask;
    EXPECT_FALSE(mask.SetData("1", 0, false, false)); // no mask
    mask.ParseMaskString("99-99-99");
    EXPECT_FALSE(mask.SetData("1", 8, false, false));
    EXPECT_FALSE(mask.SetData("1", -1, false, false));

    // A blank is the prompt: it leaves its place empty unless prompts are skipped.
    EXPECT_TRUE(mask.SetData("12 4", 0, false, false));
    // The blank uses up place 3, which is why the "4" lands in place 4 and not right behind the
    // "2".
    EXPECT_EQ(mask.GetString(), "12- 4-  ");
    // Trimming takes off the blanks at the end only. The one between "2" and "4" stands for an
    // empty place and stays.
    EXPECT_EQ(mask.GetData(0, 8, true), "12 4");
    EXPECT_EQ(mask.GetData(0, 8, false), "12 4  ");
    EXPECT_TRUE(mask.SetData("9 8", 0, false, true));
    // With prompts skipped the blank takes no place, so the "8" directly follows the "9".
    EXPECT_EQ(mask.GetString(), "98-  -  ");

    // A start after 0 keeps what is before it; start 0 empties everything first.
    EXPECT_TRUE(mask.SetData("56", 5, false, false));
    // Position 5 is a literal, so filling begins at the next place, 6. The "98" in front is
    // untouched.
    EXPECT_EQ(mask.GetString(), "98-  -56");
    EXPECT_TRUE(mask.SetData("7", 0, false, false));
    EXPECT_EQ(mask.GetString(), "7 -  -  ");
    // Data that is too long still counts as set; the surplus "789" is left out without a failure.
    EXPECT_TRUE(mask.SetData("123456789", 0, false, false)); // stops after the last place
    EXPECT_EQ(mask.GetString(), "12-34-56");

    // Position 1 is inside this mask, unlike position 8 above, but it is a literal with no place
    // behind it. That is a failure as well.
    CPicMask literalEnd;
    literalEnd.ParseMaskString("9-");
    EXPECT_FALSE(literalEnd.SetData("1", 1, false, false)); // no place at or after 1
}

TEST(PicMask, PromptCharAndClearRange) {
    CPicMask mask;
    mask.ParseMaskString("9999");
    mask.SetData("1", 0, false, false);
    mask.SetPromptChar('_');
    EXPECT_EQ(mask.GetString(), "1___");
    // The prompt character is for display only. GetData gives an empty place as a blank whatever
    // the prompt is, so a change of prompt does not change the data.
    EXPECT_EQ(mask.GetData(0, 4, false), "1   ");
    // A zero is ignored and the prompt set before stays.
    mask.SetPromptChar(0);
    EXPECT_EQ(mask.GetPromptChar(), '_');

    mask.SetData("1234", 0, false, false);
    // The end is exclusive, so places 1 and 2 are cleared. With false the gap stays and the "4"
    // keeps its place; with true, below, it closes up to "14__". Both return the start of the
    // range.
    EXPECT_EQ(mask.ClearDataRange(1, 3, false), 1);
    EXPECT_EQ(mask.GetString(), "1__4");
    mask.SetData("1234", 0, false, false);
    EXPECT_EQ(mask.ClearDataRange(1, 3, true), 1);
    EXPECT_EQ(mask.GetString(), "14__");
    // A range that runs backwards is refused here, not turned round as Cut and Copy do. So is one
    // that ends behind the mask's four positions.
    EXPECT_EQ(mask.ClearDataRange(3, 1, false), -1);
    EXPECT_EQ(mask.ClearDataRange(0, 5, false), -1);
}

TEST(PicMask, ANewMaskDropsTheOldUndoText) {
    CPicEditEngine engine;
    engine.SetMask("999999");
    engine.Mask().SetData("123456", 0, false, false);
    engine.KeyDown(PicKey::Back, false, PicSelection::At(6));
    // Stops the test here if no undo text exists. Otherwise the last check would pass even if
    // SetMask dropped nothing.
    ASSERT_TRUE(engine.CanUndo());
    engine.SetMask("99");
    EXPECT_FALSE(engine.CanUndo()); // a six-place undo text cannot stand in a two-place mask
}

} // namespace
