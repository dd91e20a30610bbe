// text_edit_test.cpp: the text pane, edit box and field on a page under a recording frame: lines from
// texts, caret moves over double-byte text, PREFER, words, mouse selection, alignment, copy, wrap,
// typing in insert and overwrite mode, the width limit, deleting and joining, tab columns, Enter, the
// clipboard keys, composition, the field's line operations and "INFO".
#include "wnd_test_support.h"

#include "zvscore/button_obj.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/obj_attr.h"
#include "zvscore/value_list.h"

#include "platform/clipboard/clipboard.h"
#include "platform/input/virtual_keys.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Makes two members of CTextPaneObj callable from the tests, which need them to work out pixel
// positions. It adds no state, and T must derive from CTextPaneObj.
template <typename T> class Probe : public T {
public:
    using CTextPaneObj::AlignShift;
    using CTextPaneObj::xyToHPos;
};

// The pane gets its area first, then its page, then WM_OBJ_INITSCRIPT, and is laid out last. Text
// set afterwards is not covered by that layout, so tests that depend on positions call RecalcArea
// again. The tests never delete the returned pointer.
template <typename T> Probe<T>* Place(WndPage& p, RECT area) {
    auto* obj = new Probe<T>;
    obj->SetArea(&area);
    p.page->AddObj(obj);
    obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    obj->RecalcArea();
    return obj;
}

Lines LinesOf(const CTextPaneObj* pane) {
    Lines out;
    for (int i = 0; i < pane->GetLineCount(); ++i) {
        // A pane in password mode gives null for its lines, and a std::string must not be built
        // from null.
        out.emplace_back(pane->GetLineText(i) != nullptr ? pane->GetLineText(i) : "(hidden)");
    }
    return out;
}

// x is a byte offset within the line, not a pixel or a character count, and y is the line's index.
// A caret after one double-byte character stands at x = 2.
POINT CaretOf(const CTextPaneObj* pane) {
    return POINT{pane->GetCaretXPos(), pane->GetCaretYPos()};
}

void Type(CZVMLObj* obj, const std::string& bytes) {
    for (char c : bytes) {
        // Each byte travels as a WM_CHAR of its own, so a double-byte character takes two. Without
        // the cast a byte such as 0xB0 could be sign-extended into a huge wParam.
        obj->WindowProcA(WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

// A click at the pixel x of a line (client coordinates of the pane) plus dx.
void ClickAt(Probe<CFieldObj>* pane, int line, int offset, int dx, UINT msg = WM_LBUTTONDOWN) {
    // xyToHPos turns the byte offset into pixels from the client's left edge. The height counts
    // lines from the top of the client, so this holds only while the pane is not scrolled; the 2
    // puts the point inside the line.
    const RECT& c = pane->GetClientRect();
    Send(pane, msg, c.left + pane->xyToHPos(line, offset) + dx, c.top + line * pane->GetLineHeight() + 2);
}

TEST(TextPane, LinesFromTextsAndBackWithCrLf) {
    WndPage p;
    auto* field = Place<CFieldObj>(p, RECT{0, 0, 200, 100});
    // The cases show that two bare line feeds make one break while each CR LF makes its own, that
    // a break at the end adds no line, and that an empty text still has one empty line.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {{"A\n\nB", {"A", "B"}}, {"A\r\n\r\nB", {"A", "", "B"}}, {"", {""}}, {"x\r\n", {"x"}}};
    for (const auto& c : cases) {
        field->SetTextData(c.text.c_str());
        EXPECT_EQ(LinesOf(field), c.lines) << c.text;
    }
    field->SetTextData("a\nb\n\nc");
    EXPECT_EQ(field->GetTextData(), "a\r\nb\r\nc");
    // AddString keeps breaks inside one line; SetTextData splits them.
    field->SetTextData("one");
    field->AddString("two\r\nthree");
    EXPECT_EQ(field->GetLineCount(), 2);
    // The new line goes in after the given index: "one", "mid", then the two-part line. Index 7 is
    // past the end and adds nothing, so DeleteString(2) removes the two-part line.
    field->InsertString(0, "mid");
    field->InsertString(7, "none");
    field->DeleteString(2);
    EXPECT_EQ(LinesOf(field), (Lines{"one", "mid"}));
}

TEST(TextPane, CaretMovesNeverSplitADoubleByteCharacter) {
    WndPage p;
    auto* field = Place<CFieldObj>(p, RECT{0, 0, 200, 100});
    // The line is six bytes long: one letter, two double-byte characters and another letter.
    // Offsets 2 and 4 would fall inside a character and must never appear as stops.
    field->SetTextData("a\xB0\xA1\xB3\xAA"
                       "b\nxy");
    field->RecalcArea();
    field->WindowProcA(WM_SETFOCUS, 0, 0);
    std::vector<int> rightStops;
    for (int i = 0; i < 5; ++i) {
        Key(field, VK_RIGHT);
        // Both coordinates go into one number, the line counted in hundreds, so 100 is the start
        // of the second line.
        rightStops.push_back(field->GetCaretXPos() + 100 * field->GetCaretYPos());
    }
    EXPECT_EQ(rightStops, (std::vector<int>{1, 3, 5, 6, 100})); // past the line's end: the next line
    std::vector<int> leftStops;
    for (int i = 0; i < 5; ++i) {
        Key(field, VK_LEFT);
        leftStops.push_back(field->GetCaretXPos() + 100 * field->GetCaretYPos());
    }
    EXPECT_EQ(leftStops, (std::vector<int>{6, 5, 3, 1, 0}));
    // End with Ctrl: the end of the last line; Home with Ctrl: the text's start.
    HeldKeys::Hold(Qt::ControlModifier);
    Key(field, VK_END);
    EXPECT_EQ(CaretOf(field), (POINT{2, 1}));
    Key(field, VK_HOME);
    EXPECT_EQ(CaretOf(field), (POINT{0, 0}));
    // Keys on a pane without lines never reach it.
    HeldKeys::Hold({});
    // A null text leaves no lines at all, unlike an empty string, which leaves one empty line.
    field->SetTextData(nullptr);
    EXPECT_EQ(field->WindowProcA(WM_KEYDOWN, VK_RIGHT, 0), 0);
}

TEST(TextPane, UpAndDownKeepTheirXAndWordsStepOverSpaces) {
    WndPage p;
    auto* field = Place<CFieldObj>(p, RECT{0, 0, 300, 100});
    field->SetTextData("abcdef\nab\nabcdefgh");
    field->RecalcArea();
    field->WindowProcA(WM_SETFOCUS, 0, 0);
    field->SetCaretIndex(5, 0);
    Key(field, VK_DOWN);
    EXPECT_EQ(CaretOf(field), (POINT{2, 1})); // held at the short line's end
    Key(field, VK_DOWN);
    EXPECT_EQ(CaretOf(field), (POINT{5, 2})); // the remembered x comes back
    Key(field, VK_UP);
    Key(field, VK_UP);
    EXPECT_EQ(CaretOf(field), (POINT{5, 0}));

    field->SetTextData("ab  cd\tef\ngh");
    field->RecalcArea();
    HeldKeys::Hold(Qt::ControlModifier);
    std::vector<POINT> stops;
    for (int i = 0; i < 4; ++i) {
        Key(field, VK_RIGHT);
        stops.push_back(CaretOf(field));
    }
    // The new text put the caret back at the start, since from its old x of 5 the first stop would
    // be 7. Stops are word starts after spaces or a tab, then the line's end at 9, and only then
    // the next line.
    EXPECT_EQ(stops, (std::vector<POINT>{{4, 0}, {7, 0}, {9, 0}, {0, 1}}));
    stops.clear();
    for (int i = 0; i < 4; ++i) {
        Key(field, VK_LEFT);
        stops.push_back(CaretOf(field));
    }
    EXPECT_EQ(stops, (std::vector<POINT>{{9, 0}, {7, 0}, {4, 0}, {0, 0}}));
}

TEST(TextPane, MouseSelectsByClickDragAndDoubleClick) {
    WndPage p;
    auto* field = Place<CFieldObj>(p, RECT{0, 0, 300, 100});
    field->SetTextData("hello world\nsecond");
    field->RecalcArea();
    field->WindowProcA(WM_SETFOCUS, 0, 0);
    // One pixel right of a character's edge still counts as that edge, so the caret goes to 3, not
    // 4.
    ClickAt(field, 0, 3, 1);
    EXPECT_EQ(CaretOf(field), (POINT{3, 0}));
    ClickAt(field, 0, 11, 50); // right of the line's end
    EXPECT_EQ(CaretOf(field), (POINT{11, 0}));
    const RECT& c = field->GetClientRect();
    Send(field, WM_LBUTTONDOWN, c.left + 2, c.bottom - 2); // below the last line
    EXPECT_EQ(CaretOf(field).y, 1);
    Send(field, WM_LBUTTONUP, c.left + 2, c.bottom - 2);
    // A press and release without a move between them must not leave a selection behind.
    EXPECT_FALSE(field->AnchorSet());

    // The press fixes the anchor at offset 1 and the move carries only the caret. The copy
    // therefore starts inside the first line, ends after two bytes of the second, and joins them
    // with CR LF.
    ClickAt(field, 0, 1, 0);
    ClickAt(field, 1, 2, 0, WM_MOUSEMOVE);
    ClickAt(field, 1, 2, 0, WM_LBUTTONUP);
    EXPECT_TRUE(field->AnchorSet());
    EXPECT_EQ(field->GetAnchorPos(), (POINT{1, 0}));
    EXPECT_EQ(CaretOf(field), (POINT{2, 1}));
    ASSERT_EQ(field->OnCopy(), 1);
    EXPECT_EQ(platform::GetClipboardCp949(), "ello world\r\nse");

    ClickAt(field, 0, 2, 0, WM_LBUTTONDBLCLK);
    EXPECT_EQ(field->GetAnchorPos(), (POINT{0, 0}));
    EXPECT_EQ(CaretOf(field), (POINT{6, 0})); // the word with the spaces after it
}

TEST(TextPane, NoCopyWithoutASelectionOrInPasswordMode) {
    WndPage p;
    auto* edit = Place<CEditBoxObj>(p, RECT{0, 0, 300, 100});
    edit->SetTextData("secret");
    edit->RecalcArea();
    edit->WindowProcA(WM_SETFOCUS, 0, 0);
    // A known text goes on the clipboard first, so that a refused copy can be told from one that
    // wrote something.
    platform::SetClipboardCp949("before");
    EXPECT_EQ(edit->OnCopy(), 0);
    HeldKeys::Hold(Qt::ShiftModifier);
    Key(edit, VK_END);
    HeldKeys::Hold(Qt::ControlModifier);
    Key(edit, 'C');
    EXPECT_EQ(platform::GetClipboardCp949(), "secret");
    platform::SetClipboardCp949("before");
    edit->SetPassword(1);
    edit->RecalcArea();
    Key(edit, 'C');
    Key(edit, 'X'); // no copy, so no cut either
    EXPECT_EQ(platform::GetClipboardCp949(), "before");
    // Password mode hides the lines from GetLineText only; GetTextData still returns the whole
    // text, which also proves that the refused cut deleted nothing.
    EXPECT_EQ(edit->GetLineText(0), nullptr);
    EXPECT_EQ(edit->GetTextData(), "secret");
}

TEST(TextPane, AlignmentIsAgainstTheWidestLineAndWrapKeepsLongWords) {
    WndPage p;
    auto* field = Place<CFieldObj>(p, RECT{0, 0, 400, 100});
    field->SetTextData("wide wide wide\nx");
    field->SetTPaneArrange(1);
    field->RecalcArea();
    // The expected widths come from the pane's own font, so the test does not depend on which font
    // the machine supplies.
    const QFontMetrics m(*field->GetFont());
    const int widest = m.horizontalAdvance("wide wide wide");
    // Arrangement 1 shifts a line by half the difference from the widest line, and arrangement 2
    // by all of it. One pixel of tolerance allows for rounding.
    EXPECT_NEAR(field->AlignShift(1), (widest - m.horizontalAdvance("x")) / 2, 1);
    field->SetTPaneArrange(2);
    EXPECT_NEAR(field->AlignShift(1), widest - m.horizontalAdvance("x"), 1);
    EXPECT_EQ(field->AlignShift(0), 0);

    auto* narrow = Place<CFieldObj>(p, RECT{0, 0, m.horizontalAdvance("abcdefgh") + 2, 100});
    narrow->SetWrap(1);
    narrow->SetTextData("abcdefghijklmnop qr st uvw");
    narrow->RecalcArea();
    const Lines lines = LinesOf(narrow);
    // This must stop the test when wrapping fails, because the lines are indexed right after it.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "abcdefghijklmnop "); // one word wider than the client stays whole
    std::string joined;
    for (const std::string& l : lines) {
        joined += l;
    }
    // Wrapping only divides the text: joined again, the pieces give every character back,
    // including the spaces at which it broke.
    EXPECT_EQ(joined, "abcdefghijklmnop qr st uvw");
    // The first line is skipped because its single long word is wider than the client on purpose.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(m.horizontalAdvance(QString::fromStdString(lines[i])), narrow->GetClientWidth())
            << lines[i];
    }
}

// A focused edit box on its own page. The box stays in insert mode until a test presses Insert,
// and Set does not change the mode, so it carries over from one text to the next.
struct EditFixture {
    explicit EditFixture(RECT area = RECT{0, 0, 300, 120}) {
        edit = Place<CEditBoxObj>(p, area);
        edit->WindowProcA(WM_SETFOCUS, 0, 0);
    }
    void Set(const char* text) {
        edit->SetTextData(text);
        // New text needs a fresh layout before carets and keys are tried on it.
        edit->RecalcArea();
    }
    WndPage p;
    Probe<CEditBoxObj>* edit = nullptr;
};

TEST(EditBox, InsertAndOverwriteModes) {
    EditFixture f;
    f.Set("ab");
    f.edit->SetCaretIndex(1, 0);
    Type(f.edit, "X");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"aXb"}));
    Key(f.edit, VK_INSERT);
    EXPECT_FALSE(f.edit->IsInsertMode());
    // Y replaces the "b"; Z and W find nothing left to replace and are appended.
    Type(f.edit, "YZW");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"aXYZW"}));
    // Overwriting the lead byte of a double-byte character takes its trail byte too.
    f.Set("a\xB0\xA1"
          "b");
    f.edit->SetCaretIndex(0, 0);
    // The "x" replaces the letter and the "y" replaces both bytes of the next character, so five
    // bytes become "xyb".
    Type(f.edit, "xy");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"xyb"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{2, 0}));
    Key(f.edit, VK_INSERT);
    EXPECT_TRUE(f.edit->IsInsertMode());
    // Escape, Backspace, Tab and Enter characters add nothing; with a selection they delete it.
    f.Set("keep this");
    // The caret stands after "keep", so Shift+End selects " this", and the Escape character
    // deletes just that.
    f.edit->SetCaretIndex(4, 0);
    HeldKeys::Hold(Qt::ShiftModifier);
    Key(f.edit, VK_END);
    HeldKeys::Hold({});
    Type(f.edit, "\x1B");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"keep"}));
    // The explicit length keeps the zero byte in the string. The backspace character does not
    // delete the "p": deleting is the work of the VK_BACK key, not of WM_CHAR.
    Type(f.edit, std::string("\b\t\r\n\0", 5));
    EXPECT_EQ(LinesOf(f.edit), (Lines{"keep"}));
    EXPECT_EQ(f.edit->GetTextData(), "keep");
}

TEST(EditBox, WidthLimitNeverSplitsACharacter) {
    WndPage p;
    // Place is not used here, because both switches have to be set before WM_OBJ_INITSCRIPT and
    // the first layout.
    auto* edit = Make<CEditBoxObj>(ZVML_EDITBOX);
    edit->SetMultiline(0);
    edit->SetAutoHScroll(0);
    const RECT area{0, 0, 60, 24};
    edit->SetArea(&area);
    p.page->AddObj(edit);
    edit->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    edit->RecalcArea();
    edit->WindowProcA(WM_SETFOCUS, 0, 0);
    ASSERT_FALSE(edit->IsAutoHScroll());
    const QFontMetrics m(*edit->GetFont());
    Type(edit, std::string(100, 'W'));
    const std::string typed = edit->GetLineText(0);
    EXPECT_LT(typed.size(), 100u);
    EXPECT_LE(m.horizontalAdvance(QString::fromStdString(typed)), edit->GetClientWidth());
    // Together with the check above, this shows that the limit is exact: what was typed fits, and
    // one more letter would not.
    EXPECT_GT(m.horizontalAdvance(QString::fromStdString(typed + "W")), edit->GetClientWidth());

    edit->SetTextData("");
    edit->RecalcArea();
    std::string korean;
    for (int i = 0; i < 40; ++i) {
        korean += "\xB0\xA1";
    }
    platform::SetClipboardCp949(korean + "\r\nsecond line");
    HeldKeys::Hold(Qt::ControlModifier);
    Key(edit, 'V');
    const std::string pasted = edit->GetLineText(0);
    EXPECT_GT(pasted.size(), 0u);
    // The pasted text is all two-byte characters, so an odd length would mean that the limit cut
    // one in half.
    EXPECT_EQ(pasted.size() % 2, 0u);
    EXPECT_EQ(pasted, korean.substr(0, pasted.size()));
    // The box is not multiline, so the part of the clipboard after the break must not open a
    // second line.
    EXPECT_EQ(edit->GetLineCount(), 1);
}

TEST(EditBox, BackspaceAndDeleteJoinLines) {
    EditFixture f;
    f.Set("one\ntwo\nthree");
    // Backspace at the start of the second line joins it to the first and leaves the caret at the
    // seam, offset 3. Delete at a line's end pulls the next line up in the same way.
    f.edit->SetCaretIndex(0, 1);
    Key(f.edit, VK_BACK);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"onetwo", "three"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{3, 0}));
    f.edit->SetCaretIndex(6, 0);
    Key(f.edit, VK_DELETE);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"onetwothree"}));
    f.edit->SetCaretIndex(11, 0);
    Key(f.edit, VK_DELETE); // the end of the last line
    EXPECT_EQ(LinesOf(f.edit), (Lines{"onetwothree"}));
    f.edit->SetCaretIndex(0, 0);
    Key(f.edit, VK_BACK); // the text's start
    EXPECT_EQ(LinesOf(f.edit), (Lines{"onetwothree"}));
    // Backspace and Delete take a double-byte character whole.
    f.Set("a\xB0\xA1"
          "b");
    // Offset 3 is just behind the two-byte character, so one Backspace has to remove two bytes.
    f.edit->SetCaretIndex(3, 0);
    Key(f.edit, VK_BACK);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"ab"}));
    f.Set("a\xB0\xA1"
          "b");
    f.edit->SetCaretIndex(1, 0);
    Key(f.edit, VK_DELETE);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"ab"}));
}

TEST(EditBox, EnterInBothModesAndTabColumns) {
    EditFixture f;
    f.Set("abcd");
    f.edit->SetCaretIndex(2, 0);
    Key(f.edit, VK_RETURN);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"ab", "cd"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{0, 1}));
    Key(f.edit, VK_INSERT); // overwrite: Enter goes to the next line's start, adding one at the end
    // Enter in overwrite mode splits nothing: the caret stands at the start of "cd", which stays
    // whole while an empty line is added after it.
    Key(f.edit, VK_RETURN);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"ab", "cd", ""}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{0, 2}));

    f.edit->SetEnableTab(1);
    EXPECT_TRUE(f.edit->IsTabKeyOwner());
    f.Set("abcdefghijklmnopqrstuvwxyz");
    f.edit->SetCaretIndex(0, 0);
    Key(f.edit, VK_TAB); // overwrite mode: to the next tab column
    // The stop is remembered rather than written as a number, and the text must stay the same: in
    // overwrite mode Tab only moves the caret.
    const int column = f.edit->GetCaretXPos();
    EXPECT_GT(column, 0);
    EXPECT_EQ(LinesOf(f.edit), (Lines{"abcdefghijklmnopqrstuvwxyz"}));
    HeldKeys::Hold(Qt::ShiftModifier);
    Key(f.edit, VK_TAB);
    EXPECT_LT(f.edit->GetCaretXPos(), column);
    HeldKeys::Hold({});
    Key(f.edit, VK_INSERT); // insert mode: a tab character
    f.edit->SetCaretIndex(1, 0);
    Key(f.edit, VK_TAB);
    EXPECT_EQ(std::string(f.edit->GetLineText(0)).substr(0, 3), "a\tb");
}

TEST(EditBox, ClipboardKeys) {
    EditFixture f;
    f.Set("cut me");
    f.edit->SetCaretIndex(0, 0);
    HeldKeys::Hold(Qt::ShiftModifier);
    Key(f.edit, VK_END);
    HeldKeys::Hold(Qt::ControlModifier);
    Key(f.edit, 'X');
    EXPECT_EQ(platform::GetClipboardCp949(), "cut me");
    // Cutting everything leaves one empty line, not a pane without lines, so the pastes that
    // follow have a line to go into.
    EXPECT_EQ(LinesOf(f.edit), (Lines{""}));
    Key(f.edit, 'V');
    Key(f.edit, 'V');
    EXPECT_EQ(LinesOf(f.edit), (Lines{"cut mecut me"}));
    platform::SetClipboardCp949("x\r\ny");
    HeldKeys::Hold(Qt::ShiftModifier);
    Key(f.edit, VK_INSERT);
    // The first part of the pasted text continues the caret's line and the second starts a new
    // one, with the caret behind it.
    EXPECT_EQ(LinesOf(f.edit), (Lines{"cut mecut mex", "y"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{1, 1}));
    Key(f.edit, VK_HOME); // Shift+Home selects "y"
    HeldKeys::Hold(Qt::ControlModifier);
    Key(f.edit, VK_INSERT);
    EXPECT_EQ(platform::GetClipboardCp949(), "y");
    // A pasted text ends at its first zero byte.
    HeldKeys::Hold({});
    f.Set("");
    // The length of 5 is needed to carry the zero byte into the clipboard. Without it QString
    // would stop at "ab" and the test would prove nothing.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("ab\0cd", 5));
    HeldKeys::Hold(Qt::ControlModifier);
    Key(f.edit, 'V');
    EXPECT_EQ(LinesOf(f.edit), (Lines{"ab"}));
}

TEST(EditBox, CompositionInInsertAndOverwriteModes) {
    EditFixture f;
    f.Set("xyz");
    f.edit->SetCaretIndex(1, 0);
    f.edit->WindowProcA(WM_OBJ_IMESTART, 0, 0);
    f.edit->DisplayIMECompStr("\xA4\xA1", ""); // ㄱ
    // The composition stands in the line's text itself while it is shown, so each new one must
    // first take out the one before.
    EXPECT_EQ(LinesOf(f.edit), (Lines{"x\xA4\xA1yz"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{1, 0})); // the caret stays before the composition
    f.edit->DisplayIMECompStr("\xB0\xA1", ""); // 가
    EXPECT_EQ(LinesOf(f.edit), (Lines{"x\xB0\xA1yz"}));
    // The finished text replaces the composition, and only now does the caret move: from 1 past
    // four bytes to 5.
    f.edit->DisplayIMERestStr("\xB0\xA1\xB3\xAA"); // 가나
    EXPECT_EQ(LinesOf(f.edit), (Lines{"x\xB0\xA1\xB3\xAAyz"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{5, 0}));
    // Cancelled in insert mode: the composition goes, the text stays.
    f.edit->DisplayIMECompStr("\xA4\xA1", "");
    f.edit->DisplayIMECompStr("", "");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"x\xB0\xA1\xB3\xAAyz"}));

    // Overwrite mode: the composition overwrites; a cancel restores nothing.
    Key(f.edit, VK_INSERT);
    f.Set("abcd");
    f.edit->SetCaretIndex(1, 0);
    f.edit->DisplayIMECompStr("\xB0\xA1", "");
    // The two bytes of the composition cover "b" and "c". A cancel takes them out again without
    // bringing the letters back, which leaves "ad".
    EXPECT_EQ(LinesOf(f.edit), (Lines{"a\xB0\xA1"
                                      "d"}));
    f.edit->DisplayIMECompStr("", "");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"ad"}));
    // Only "d" is left to cover, so the composition replaces it and runs past the old end of the
    // line.
    f.edit->DisplayIMECompStr("\xB0\xA1", "");
    f.edit->DisplayIMERestStr("\xB0\xA1");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"a\xB0\xA1"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{3, 0}));
    // An empty composition with none shown takes nothing, wherever the caret went since.
    f.edit->SetCaretIndex(0, 0);
    f.edit->DisplayIMECompStr("", "");
    EXPECT_EQ(LinesOf(f.edit), (Lines{"a\xB0\xA1"}));
    EXPECT_EQ(CaretOf(f.edit), (POINT{0, 0}));
}

TEST(TextPane, BadInputKeepsItsShape) {
    WndPage p;
    auto* field = Place<CFieldObj>(p, RECT{0, 0, 200, 100});
    std::vector<int> stops(300, -40);
    // The call is accepted although the stops are negative and too many; the count is held at 255.
    EXPECT_EQ(field->SetTabs(300, stops.data()), 1);
    EXPECT_EQ(field->GetTabsNum(), 255);
    field->SetTextData("\t\ta\tb\r\r\n\n\xB0");
    field->RecalcArea();
    // The four break characters in a row make two breaks, and a lead byte without its trail byte
    // is kept as a line of its own.
    EXPECT_EQ(LinesOf(field), (Lines{"\t\ta\tb", "", "\xB0"}));
    field->WindowProcA(WM_SETFOCUS, 0, 0);
    for (int i = 0; i < 6; ++i) {
        Key(field, VK_RIGHT);
    }
    // The first line is five bytes long, so five steps reach its end and the sixth goes to the
    // next line.
    EXPECT_EQ(CaretOf(field), (POINT{0, 1}));

    // A huge pasted text: every line arrives, in linear time.
    EditFixture f;
    std::string huge;
    for (int i = 0; i < 50000; ++i) {
        huge += "line " + std::to_string(i) + "\r\n";
    }
    platform::SetClipboardCp949(huge);
    f.Set("");
    HeldKeys::Hold(Qt::ControlModifier);
    Key(f.edit, 'V');
    // Every one of the 50000 lines ends in a break, and in a paste the last break opens an empty
    // line. SetTextData differs: there a break at the end adds none.
    EXPECT_EQ(f.edit->GetLineCount(), 50001);
    EXPECT_EQ(CaretOf(f.edit), (POINT{0, 50000}));
}

TEST(WndAttributes, SetAndReadByNumber) {
    WndPage p;
    auto* check = p.Add<CCheckButtonObj>(ZVML_CHECKBUTTON, RECT{0, 0, 100, 20});
    auto* edit = p.Add<CEditBoxObj>(ZVML_EDITBOX, RECT{0, 30, 100, 60});
    auto* field = p.Add<CFieldObj>(ZVML_FIELD, RECT{0, 70, 100, 100});
    auto* list = p.Add<CListBoxObj>(ZVML_LISTBOX, RECT{0, 110, 100, 150});
    // A text makes the value a string and leaves the number unused; without one the number is
    // sent. The result tells whether the object took the attribute.
    const auto set = [](CZVMLObj* obj, WORD attr, int i, const char* s = nullptr) {
        tagVALUE v;
        v.type = s != nullptr ? ZVS_VALUE_STRING : ZVS_VALUE_INT;
        v.iValue = i;
        v.strValue = s != nullptr ? s : "";
        return SetObjAttribute(obj, attr, 0, v);
    };
    // Numbers are turned into text, so one column of the table can hold what is expected for
    // either kind.
    const auto get = [](CZVMLObj* obj, WORD attr) {
        tagVALUE v;
        GetObjAttribute(obj, attr, 0, v);
        return v.type == ZVS_VALUE_STRING ? v.strValue : std::to_string(v.iValue);
    };
    // The rows run in order on the same four objects, so a setting stays in force for the rows
    // after it. Attribute 193 reads back with CR LF although it was set with a bare line feed, and
    // 200 is set to 0 and then to 1 to show both values.
    const struct {
        CZVMLObj* obj;
        WORD attr;
        int value;
        const char* text;
        std::string read;
    } cases[] = {
        {check, 130, 1, nullptr, "1"}, {check, 131, 0, nullptr, "0"},         {check, 141, 3, nullptr, "3"},
        {check, 144, 2, nullptr, "2"}, {check, 146, 0, "caption", "caption"}, {edit, 160, 4, nullptr, "4"},
        {edit, 161, 1, nullptr, "1"},  {edit, 172, 2, nullptr, "2"},          {field, 180, 1, nullptr, "1"},
        {edit, 191, 1, nullptr, "1"},  {edit, 193, 0, "a\nb", "a\r\nb"},      {edit, 194, 1, nullptr, "1"},
        {list, 200, 0, nullptr, "0"},  {list, 200, 1, nullptr, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set(c.obj, c.attr, c.value, c.text), 1) << c.attr;
        EXPECT_EQ(get(c.obj, c.attr), c.read) << c.attr;
    }
    EXPECT_EQ(set(field, 190, 1), 0); // a field has no edit attributes
    // No row sets attribute 170, so this reads the value it has without being set.
    EXPECT_EQ(get(edit, 170), "0");
}

} // namespace
