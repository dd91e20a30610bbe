// favorite_tree_test.cpp: the favourites tree and window headless: where added items go, the drop
// rules, a drag with the mouse, the keys, the file each of them writes, and the window's menu and
// placement.
#include "client/shell/favorites/dock_wnd.h"
#include "client/shell/favorites/favorite_tree.h"
#include "client/shell/favorites/favorites_ids.h"

#include "client/shell/favorites/tests/favorite_test_support.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the favourites tree and its window through calls, key presses and mouse events, then
// compares the labels on show with those a second tree reads from the member's file. RecordingTree
// notes the go names it is told to open and lets a test set the busy state; TestDockWnd answers
// the window's questions without a dialog or a frame. The fixture builds one small tree that the
// tree tests start from, and the window test saves that tree first because the window loads the
// same file.
class RecordingTree : public CFavoriteTree {
public:
    std::vector<std::string> gone;
    BOOL busy = FALSE;

protected:
    void GoTo(const std::string& goName) override { gone.push_back(goName); }
    BOOL IsBusy() const override { return busy; }
};

// Labels in tree order, children indented.
std::vector<std::string> Labels(QTreeWidgetItem* parent, const std::string& indent = "") {
    std::vector<std::string> out;
    for (int i = 0; i < parent->childCount(); ++i) {
        out.push_back(indent + parent->child(i)->text(0).toStdString());
        for (const std::string& child : Labels(parent->child(i), indent + "  ")) {
            out.push_back(child);
        }
    }
    return out;
}

QTreeWidgetItem* Find(QTreeWidget& tree, const char* label) {
    // Searches all levels, and takes the first match in case of equal labels; tests therefore keep
    // their labels distinct.
    const auto found = tree.findItems(QString::fromUtf8(label), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

class FavoriteTreeTest : public FavoritesTest {
protected:
    void SetUp() override {
        FavoritesTest::SetUp();
        tree_.Create(QRect(0, 0, 300, 300), nullptr, IDC_FAVORITE_TREE, MemberFile());
        // group G with a and b, then root favourite r
        tree_.AddItem("G", "", 0);
        // An added item becomes the selected one, so a goes into the new group G and b goes after
        // a.
        tree_.AddItem("a", "A", 1);
        tree_.AddItem("b", "B", 1);
        // With b still selected, r would be placed after it inside G; an empty selection sends it
        // to the root.
        tree_.clearSelection();
        tree_.AddItem("r", "R", 1);
        tree_.expandAll();
        tree_.clearSelection();
    }

    std::vector<std::string> Saved() const {
        std::vector<FavoriteNode> roots;
        LoadFavoriteFile(MemberFile(), roots);
        // Reads through a fresh tree, so the result shows what reached the file and not what tree_
        // holds in memory.
        CFavoriteTree reread;
        reread.Create(QRect(), nullptr, 0, MemberFile());
        reread.Load();
        return Labels(reread.invisibleRootItem());
    }

    RecordingTree tree_;
};

} // namespace

TEST_F(FavoriteTreeTest, AddedItemsGoAfterAFavouriteFirstIntoAGroupOrLastAtTheRoot) {
    EXPECT_EQ(Labels(tree_.invisibleRootItem()), (std::vector<std::string>{"G", "  a", "  b", "r"}));
    // A selected group takes the new item as its first child, ahead of a.
    tree_.setCurrentItem(Find(tree_, "G"));
    tree_.AddItem("first", "F", 1);
    EXPECT_EQ(tree_.currentItem()->text(0), "first");
    // A selected favourite takes the new item as its next sibling, so it lands between a and b.
    tree_.setCurrentItem(Find(tree_, "a"));
    tree_.AddItem("after a", "X", 1);
    EXPECT_EQ(Labels(tree_.invisibleRootItem()),
              (std::vector<std::string>{"G", "  first", "  a", "  after a", "  b", "r"}));
    EXPECT_TRUE(tree_.HasSelection());
}

TEST_F(FavoriteTreeTest, DropsFollowTheirRules) {
    struct Case {
        const char* dragged;
        const char* target; // null: empty space
        BOOL moved;
        std::vector<std::string> after;
    };
    // Each case starts from the tree the one before left behind, so their order matters. G is
    // refused on its own child and on itself; a dropped on empty space goes last at the root; r
    // dropped on b follows it inside G; a dropped on G becomes its first child.
    const Case cases[] = {
        {"G", "a", FALSE, {"G", "  a", "  b", "r"}},  {"G", "G", FALSE, {"G", "  a", "  b", "r"}},
        {"a", nullptr, TRUE, {"G", "  b", "r", "a"}}, {"r", "b", TRUE, {"G", "  b", "  r", "a"}},
        {"a", "G", TRUE, {"G", "  a", "  b", "  r"}},
    };
    for (const Case& c : cases) {
        QTreeWidgetItem* target = c.target ? Find(tree_, c.target) : nullptr;
        // Items are looked up by label in every case, so no item pointer is kept across a move.
        EXPECT_EQ(tree_.MoveItem(Find(tree_, c.dragged), target), c.moved) << c.dragged;
        EXPECT_EQ(Labels(tree_.invisibleRootItem()), c.after) << c.dragged;
    }
    EXPECT_TRUE(Find(tree_, "G")->isExpanded());
}

TEST_F(FavoriteTreeTest, DraggingWithTheMouseMovesTheItemAndWritesTheFile) {
    tree_.show();
    QWidget* viewport = tree_.viewport();
    // The offset puts the pointer inside the row and not on its corner.
    const QPoint from = tree_.visualItemRect(Find(tree_, "r")).topLeft() + QPoint(10, 5);
    const QPoint onto = tree_.visualItemRect(Find(tree_, "G")).topLeft() + QPoint(10, 5);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A move event names no button as its cause; the held left button goes into the buttons
    // argument, and that is what marks the move as a drag. Ten pixels down from the press is
    // enough to start one.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 10), viewport->mapToGlobal(from + QPoint(0, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(tree_.IsDragging());
    QMouseEvent over(QEvent::MouseMove, onto, viewport->mapToGlobal(onto), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &over);
    // The release over G is the drop, which puts r first in the group as MoveItem does.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onto);
    EXPECT_FALSE(tree_.IsDragging());
    EXPECT_EQ(Labels(tree_.invisibleRootItem()), (std::vector<std::string>{"G", "  r", "  a", "  b"}));
    // Nothing here calls Save, so equal labels prove that the drop itself wrote the file.
    EXPECT_EQ(Saved(), Labels(tree_.invisibleRootItem()));
}

TEST_F(FavoriteTreeTest, EnterOpensTheFavouriteButNotWhenItEndsALabelEdit) {
    tree_.show();
    tree_.setFocus();
    tree_.setCurrentItem(Find(tree_, "a"));
    QTest::keyClick(&tree_, Qt::Key_Return);
    // Space opens the favourite just as Enter does, hence two entries for a.
    QTest::keyClick(&tree_, Qt::Key_Space);
    EXPECT_EQ(tree_.gone, (std::vector<std::string>{"A", "A"}));

    tree_.EditSelectedLabel();
    auto* editor = tree_.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8("바둑"));
    // Press and release are sent apart, because the press closes the editor and the release of the
    // same key then reaches the tree.
    QTest::keyPress(editor, Qt::Key_Return);
    // The edit ends before the key's release arrives.
    QCoreApplication::processEvents();
    QTest::keyRelease(&tree_, Qt::Key_Return);
    // Still the two entries from before: the leftover release must not open the favourite that was
    // just renamed.
    EXPECT_EQ(tree_.gone.size(), 2u);
    // The item shows Unicode text while its record keeps the name in CP949, so an edit has to
    // update both.
    EXPECT_EQ(CFavoriteTree::RecordOf(Find(tree_, "바둑"))->name, platform::Utf8ToCp949("바둑"));

    // A group has nothing to open, so Enter on it adds no entry.
    tree_.setCurrentItem(Find(tree_, "G"));
    QTest::keyClick(&tree_, Qt::Key_Return);
    EXPECT_EQ(tree_.gone.size(), 2u);
}

TEST_F(FavoriteTreeTest, DoubleClickOpensAFavouriteOnlyWhileNotBusy) {
    tree_.show();
    const QPoint at = tree_.visualItemRect(Find(tree_, "r")).topLeft() + QPoint(10, 5);
    // The first double click falls in the busy time and is lost, not kept for later; the single R
    // comes from the second.
    tree_.busy = TRUE;
    QTest::mouseDClick(tree_.viewport(), Qt::LeftButton, {}, at);
    tree_.busy = FALSE;
    QTest::mouseDClick(tree_.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(tree_.gone, (std::vector<std::string>{"R"}));
}

TEST_F(FavoriteTreeTest, DeleteRemovesTheSubtreeAndWritesTheFile) {
    tree_.show();
    tree_.setFocus();
    // Deleting G takes a and b with it, in the tree and in the file.
    tree_.setCurrentItem(Find(tree_, "G"));
    QTest::keyClick(&tree_, Qt::Key_Delete);
    EXPECT_EQ(Labels(tree_.invisibleRootItem()), (std::vector<std::string>{"r"}));
    EXPECT_EQ(Saved(), (std::vector<std::string>{"r"}));
}

TEST_F(FavoriteTreeTest, RightClickSelectsAndAsksForTheMenuOnlyOverAnItem) {
    tree_.show();
    int asked = 0;
    // Counts the requests for a menu instead of opening one, which would wait for the user.
    tree_.m_onItemMenu = [&](const QPoint&) { ++asked; };
    QTest::mouseClick(tree_.viewport(), Qt::RightButton, {},
                      tree_.visualItemRect(Find(tree_, "b")).topLeft() + QPoint(10, 5));
    EXPECT_EQ(tree_.currentItem(), Find(tree_, "b"));
    EXPECT_EQ(asked, 1);
    // This point lies inside the 300 by 300 tree but below its four rows, so the click clears the
    // selection and asks for no menu.
    QTest::mouseClick(tree_.viewport(), Qt::RightButton, {}, QPoint(250, 250));
    EXPECT_FALSE(tree_.HasSelection());
    EXPECT_EQ(asked, 1);
}

namespace {

// Replaces what the window asks of its surroundings: whether there is a current service, what a
// new group is called, and where the add command goes.
class TestDockWnd : public CDockWnd {
public:
    using CDockWnd::CDockWnd;
    BOOL currentItem = FALSE;
    std::string groupName;
    int addCommands = 0;

protected:
    BOOL HasCurrentMenuItem() const override { return currentItem; }
    BOOL AskGroupName(std::string& name) override {
        name = groupName;
        // TRUE stands for a confirmed name; the test sets groupName, in CP949, before it triggers
        // the command.
        return TRUE;
    }
    void SendAddCommand() override { ++addCommands; }
};

QAction* Command(QMenu* menu, UINT id) {
    for (QAction* action : menu->actions()) {
        // Menu actions carry their command id as a decimal object name. Sub-menus are not
        // searched, and an unknown id gives null.
        if (action->objectName() == QString::number(id)) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(FavoriteTreeTest, TheWindowEditsTheFileAndKeepsItsPlacement) {
    tree_.Save();
    {
        auto* window = new TestDockWnd(nullptr, MemberFile());
        window->Create(QRect(200, 200, 400, 400));
        window->LoadFavorites();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8("즐겨찾기"));
        QMenu* edit = window->GetEditMenu();
        // Emitting the signal runs the enable rules without opening the menu. With nothing
        // selected and no current service, delete and add are off while new group stays on.
        emit edit->aboutToShow();
        EXPECT_FALSE(Command(edit, ID_FAVORITE_DELETE)->isEnabled());
        EXPECT_FALSE(Command(edit, ID_FAVORITE_WND_ADD)->isEnabled());
        EXPECT_TRUE(Command(edit, ID_FAVORITE_NEWGROUP)->isEnabled());

        window->groupName = platform::Utf8ToCp949("새 그룹");
        Command(edit, ID_FAVORITE_NEWGROUP)->trigger();
        EXPECT_EQ(Saved(), (std::vector<std::string>{"G", "  a", "  b", "r", "새 그룹"}));
        // The group made just before is still selected, so the favourite goes into it and not to
        // the root.
        window->AddFavorite(platform::Utf8ToCp949("주식"), "STOCK");
        EXPECT_EQ(Saved(), (std::vector<std::string>{"G", "  a", "  b", "r", "새 그룹", "  주식"}));
        window->currentItem = TRUE;
        emit edit->aboutToShow();
        EXPECT_TRUE(Command(edit, ID_FAVORITE_DELETE)->isEnabled());
        EXPECT_TRUE(Command(edit, ID_FAVORITE_WND_ADD)->isEnabled());
        Command(edit, ID_FAVORITE_WND_ADD)->trigger();
        EXPECT_EQ(window->addCommands, 1);
        SaveScreenshot(*window, "favorites_window");

        // Removes G with a and b, so the file ends with r and the new group holding its one
        // favourite.
        window->GetTree()->setCurrentItem(Find(*window->GetTree(), "G"));
        Command(edit, ID_FAVORITE_DELETE)->trigger();
        window->move(150, 160);
        // Closing while maximised checks that the placement keeps the state and the normal size
        // apart.
        window->showMaximized();
        window->close();
    }
    EXPECT_EQ(Saved(), (std::vector<std::string>{"r", "새 그룹", "  주식"}));
    const std::string placement = app_.GetProfileString("FavoriteWnd", "WindowPos");
    EXPECT_EQ(placement.substr(0, 2), "2,");

    auto* again = new TestDockWnd(nullptr, MemberFile());
    again->Create(QRect(10, 10, 100, 100));
    // The stored size of 400 by 400 wins over the 100 by 100 passed to Create, and it is the
    // normal size, not the maximised one.
    EXPECT_EQ(again->size(), QSize(400, 400));
    again->close();
}
