// spinedit_test.cpp: the spin edit with the real MUSCROLL module: the arrows' place, stepping and
// wrapping (by message and by clicking the arrows), the character filter's notice to the parent,
// the module's reference-counted loading, life without the module, and a screenshot.
#include "veskutil/spinedit.h"

#include "platform/text/cp949.h"
#include "screenshot.h"
#include "veskutil/muscroll/muscroll.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QtTest/QTest>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A dialog that is also a window of the message layer, as the system's dialogs are.
class ParentDialog : public QDialog, public MessageWindow {
public:
    // Every message gets the same answer, 0 unless a test changes it, and only WM_COMMAND is
    // recorded. A test can therefore play a parent that handles the edit's notice by setting
    // answer before the keystroke.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND) {
            commands.emplace_back(wParam, lParam);
        }
        return answer;
    }

    // The wParam and lParam of each notice, in the order of arrival.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    LRESULT answer = 0;
};

class CountingSpinEdit : public CSpinEdit {
public:
    using CSpinEdit::CSpinEdit;
    // Stands in for the sound, so a test can tell a refused input that beeps from one the parent
    // has taken over.
    int beeps = 0;

protected:
    void MessageBeep() override { ++beeps; }
};

// The file a loaded module came from.
std::string ModuleFile(void* module) {
    Dl_info info{};
    // dladdr needs an address inside the module, and the handle is not one, so the exported create
    // function serves as the address. If any lookup fails the result is empty, which the caller
    // must check.
    void* create = dlsym(module, kMicroScrollCreateName);
    return create && dladdr(create, &info) && info.dli_fname ? info.dli_fname : "";
}

bool ModuleLoaded(const std::string& file) {
    // RTLD_NOLOAD yields a handle only if the file is already loaded, but that handle counts as a
    // reference. Without the dlclose below, this probe would itself keep the module in memory and
    // spoil the later unload check.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (module) {
        dlclose(module);
    }
    return module != nullptr;
}

// Hands the edit the scroll message directly, with the code as the whole wParam, so stepping can
// be tested without the arrows' window.
void Step(CSpinEdit& edit, WORD code) {
    ::SendMessage(edit.GetSafeHwnd(), WM_VSCROLL, code, 0);
}

TEST(SpinEdit, CreatePutsTheArrowsInTheRightQuarter) {
    ParentDialog parent;
    // Declared after the parent so that it is destroyed first. Create makes the edit a child of
    // the parent, and a QWidget deletes its remaining children, which must not happen to an object
    // on the stack.
    CSpinEdit edit;
    ASSERT_TRUE(edit.Create(QRect(10, 10, 100, 20), &parent, 1001, 0, 0, 100));
    EXPECT_EQ(edit.parentWidget(), &parent);
    EXPECT_EQ(edit.objectName(), QStringLiteral("1001"));
    EXPECT_EQ(edit.GetFilter(), CRangeEdit::FILTER_DIGITS);
    // The given width of 100 is shared out: the edit keeps 75 and the arrows get 25, starting at
    // 10 + 75 = 85.
    EXPECT_EQ(edit.geometry(), QRect(10, 10, 75, 20));
    QWidget* arrows = edit.GetSpin().GetWindow();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->parentWidget(), &parent);
    EXPECT_EQ(arrows->geometry(), QRect(85, 10, 25, 20));
    EXPECT_LT(arrows->objectName().toUInt(), 32768u);
    EXPECT_NE(CSpinEdit::m_hMuscroll, nullptr);
}

TEST(SpinEdit, SteppingWrapsAroundTheRange) {
    ParentDialog parent;
    CountingSpinEdit edit;
    ASSERT_TRUE(edit.Create(QRect(10, 10, 100, 20), &parent, 1001, 0, 0, 100));
    // 100 is the upper limit, so one step up lands on 0, and one step down from 0 comes back to
    // 100.
    edit.setText(QStringLiteral("100"));
    Step(edit, SB_LINEUP);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    Step(edit, SB_LINEDOWN);
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    // A step leaves the new number selected.
    EXPECT_EQ(edit.selectedText(), QStringLiteral("100"));
    Step(edit, 5); // not an arrow's code
    EXPECT_EQ(edit.text(), QStringLiteral("100"));

    // The arrows themselves, through the module and the message layer.
    parent.show();
    QWidget* arrows = edit.GetSpin().GetWindow();
    edit.setText(QStringLiteral("50"));
    // Two pixels from the top edge hits the up arrow; two pixels from the bottom edge, below, hits
    // the down arrow. One click up and two down take 50 to 51 and then to 49.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
    EXPECT_EQ(edit.text(), QStringLiteral("51"));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 2));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() - 2));
    EXPECT_EQ(edit.text(), QStringLiteral("49"));

    edit.SetMinMax(-5, 5);
    // The leading blank does not stop the text from being read as -5. That is the new lower limit,
    // so a step down wraps to 5.
    edit.setText(QStringLiteral(" -5"));
    Step(edit, SB_LINEDOWN);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));

    // Not a number: the parent hears of it, and the text is selected.
    edit.setText(QStringLiteral("12a"));
    Step(edit, SB_LINEUP);
    EXPECT_EQ(edit.text(), QStringLiteral("12a"));
    // Exactly one notice in the whole test: none of the successful steps above sent the parent a
    // command.
    EXPECT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(edit.beeps, 1);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("12a"));
}

TEST(SpinEdit, FilterRefusesCharactersAndTellsTheParent) {
    ParentDialog parent;
    CountingSpinEdit edit;
    ASSERT_TRUE(edit.Create(QRect(10, 10, 100, 20), &parent, 1001, 0, 0, 100));
    QTest::keyClicks(&edit, "1a2");
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].first, 1001u); // the control id, notification 0
    // The low 16 bits of the window id with the top bit set: an id of 0x12345 would give
    // 0x80002345.
    EXPECT_EQ(parent.commands[0].second,
              static_cast<LPARAM>((edit.GetSafeHwnd().Id() & 0xFFFF) | 0x80000000u));
    EXPECT_EQ(edit.beeps, 1);
    // Backspace must pass the filter although it is neither a digit nor a letter.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1"));

    parent.answer = -1; // the parent handles it: no beep
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(parent.commands.size(), 2u);
    EXPECT_EQ(edit.beeps, 1);

    // An attached edit takes the filter it is given.
    auto* item = new QLineEdit(&parent);
    // SubclassEdit looks for the control id in the object name among the parent's edits. 1002 is
    // found through this line; 1003, tried at the end, belongs to nothing and fails.
    item->setObjectName(QStringLiteral("1002"));
    item->setGeometry(10, 40, 80, 20);
    CountingSpinEdit letters;
    ASSERT_TRUE(letters.SubclassEdit(1002, &parent, CRangeEdit::FILTER_DIGITS | CRangeEdit::FILTER_LETTERS));
    QTest::keyClicks(&letters, "a1-");
    EXPECT_EQ(letters.text(), QStringLiteral("a1"));
    // The same split as in Create, taken from the existing edit: 80 becomes 60 for the text and 20
    // for the arrows, which start at 10 + 60 = 70.
    EXPECT_EQ(letters.geometry(), QRect(10, 40, 60, 20));
    EXPECT_EQ(letters.GetSpin().GetWindow()->geometry(), QRect(70, 40, 20, 20));
    EXPECT_FALSE(letters.SubclassEdit(1003, &parent, 1));
}

TEST(SpinEdit, ModuleStaysLoadedUntilTheLastSpinEditGoes) {
    // The counter and the handle are static, so this test needs every spin edit of the earlier
    // tests to be gone.
    ASSERT_EQ(CSpinEdit::m_iRef, 0);
    ASSERT_EQ(CSpinEdit::m_hMuscroll, nullptr);
    // Both orders of destruction are tried, since the module must not depend on the edit that
    // loaded it. The second round also shows that it can be loaded again after a full unload.
    for (const bool firstGoesFirst : {true, false}) {
        auto first = std::make_unique<CSpinEdit>();
        void* module = CSpinEdit::m_hMuscroll;
        ASSERT_NE(module, nullptr);
        // The file name has to be read while the module is loaded, because it is still needed
        // after the handle has become null.
        const std::string file = ModuleFile(module);
        ASSERT_FALSE(file.empty());
        auto second = std::make_unique<CSpinEdit>();
        EXPECT_EQ(CSpinEdit::m_hMuscroll, module);
        EXPECT_EQ(CSpinEdit::m_iRef, 2);
        (firstGoesFirst ? first : second).reset();
        EXPECT_EQ(CSpinEdit::m_iRef, 1);
        EXPECT_EQ(CSpinEdit::m_hMuscroll, module);
        EXPECT_TRUE(ModuleLoaded(file));
        (firstGoesFirst ? second : first).reset();
        EXPECT_EQ(CSpinEdit::m_iRef, 0);
        EXPECT_EQ(CSpinEdit::m_hMuscroll, nullptr);
        // Asks the system's loader as well: a null handle alone would not show that the module has
        // left memory.
        EXPECT_FALSE(ModuleLoaded(file));
    }
}

TEST(SpinEdit, WithoutTheModuleItIsAFilteredEditWithoutArrows) {
    // Set before any spin edit exists, because the constructor is what loads the module.
    SetMicroScrollModulePath("/nonexistent/MUSCROLL.so");
    {
        // The block destroys both edits before the path is put back, so neither lives across the
        // change.
        ParentDialog parent;
        CountingSpinEdit edit;
        EXPECT_EQ(CSpinEdit::m_hMuscroll, nullptr);
        // The result reports the missing arrows, not a missing edit: the edit has been created and
        // the lines below use it.
        EXPECT_FALSE(edit.Create(QRect(10, 10, 100, 20), &parent, 1001, 0, 0, 100));
        EXPECT_EQ(edit.parentWidget(), &parent); // the edit stays
        EXPECT_EQ(edit.GetSpin().GetWindow(), nullptr);
        QTest::keyClicks(&edit, "7x");
        EXPECT_EQ(edit.text(), QStringLiteral("7"));
        EXPECT_EQ(parent.commands.size(), 1u);
        edit.setText(QStringLiteral("100"));
        // Wrapping is the edit's own work on WM_VSCROLL, so 100 still steps to 0 with no module.
        Step(edit, SB_LINEUP);
        EXPECT_EQ(edit.text(), QStringLiteral("0"));

        auto* item = new QLineEdit(&parent);
        item->setObjectName(QStringLiteral("1002"));
        CSpinEdit attached;
        // Unlike Create, attaching succeeds without arrows.
        EXPECT_TRUE(attached.SubclassEdit(1002, &parent, CRangeEdit::FILTER_DIGITS));
        EXPECT_EQ(attached.GetSpin().GetWindow(), nullptr);
    }
    SetMicroScrollModulePath("");
}

TEST(SpinEdit, Screenshot) {
    ParentDialog parent;
    parent.resize(200, 60);
    auto* label = new QLabel(platform::FromCp949("\xBC\xF6\xB7\xAE:"), &parent); // 수량:
    label->setGeometry(10, 18, 50, 22);
    CSpinEdit edit;
    ASSERT_TRUE(edit.Create(QRect(60, 18, 100, 24), &parent, 1001, 0, 0, 100));
    edit.setText(QStringLiteral("42"));
    parent.show();
    EXPECT_TRUE(SaveScreenshot(parent, "spinedit"));
}

} // namespace
