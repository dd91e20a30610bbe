// buddy_tree_test.cpp: the messenger's ID tree in the memo control, offscreen, on the recording
// memo host: the buddy list and memo groups asked for on expansion and filled by the host's
// replies, inserts answered and refused, label edits with their notes, deleting, the local groups
// read and written back, the recipient texts, moving local items, the member information reply and
// the context menu. Screenshots of the tree in its states.
#include "controls/memo/buddy/buddy_resources.h"
#include "controls/memo/buddy/buddy_tree.h"
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/tests/memo_ctrl_fixture.h"
#include "platform/prompt/popup_menu.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using namespace memotest;
using namespace buddy;

// Runs the ID tree inside the messenger that the base fixture creates. A test works the tree as a
// user would, reads what went out with RequestTexts ('U' for the buddy channel, 'l' for memo
// groups), and plays the host by passing replies to Buddy or Memo. Results are read from the
// tree's items, the recipient text and the notes shown. Requests pile up over a test, so the
// checks look at the last one or at the count.
class BuddyTreeTest : public MemoCtrlTest {
protected:
    // The resource folder is set before Create, so it is in place when the messenger and its tree
    // are built. The pointer form of dynamic_cast gives null on a wrong type, and a fatal failure
    // in SetUp makes googletest skip the test body.
    void SetUp() override {
        MemoCtrlTest::SetUp();
        SetBuddyResourceFolder(lumo::test::StageRoot() + "/BIN");
        Create();
        Messenger().show();
        tree = dynamic_cast<CBuddyTree*>(&Messenger().Tree());
        ASSERT_NE(tree, nullptr);
    }
    void TearDown() override {
        // The context menu test installs a hook that refers to a map on its own stack, so the hook
        // must go before another test can open a menu.
        platform::SetPopupMenuHook({});
        MemoCtrlTest::TearDown();
    }

    // The children of an item as "text:image", joined by blanks.
    static std::string Children(const QTreeWidgetItem* item) {
        // The picture numbers the tests expect are 3 for a group, 4 for an ID in a memo or local
        // group, 5 for a buddy online, 6 for a buddy offline or refusing, and 7 for the
        // placeholder of an empty list.
        std::string out;
        for (int i = 0; i < item->childCount(); ++i) {
            out += (i ? " " : "") + CBuddyTree::TextOf(item->child(i)) + ":" +
                   std::to_string(CBuddyTree::ImageOf(item->child(i)));
        }
        return out;
    }
    // Looks at direct children only and returns the first whose CP949 text matches byte for byte,
    // or null. Tests that use the result unchecked rely on the item being there.
    QTreeWidgetItem* Child(QTreeWidgetItem* parent, const std::string& text) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (CBuddyTree::TextOf(parent->child(i)) == text) {
                return parent->child(i);
            }
        }
        return nullptr;
    }
    // Opens the buddy list with the host's 'L' reply.
    void OpenBuddies(const std::string& reply) {
        // Qt ignores setExpanded(true) on an item that is already open, so a test that wants a new
        // request has to collapse the root first.
        tree->BuddyRoot()->setExpanded(true);
        Buddy(reply);
    }
    // Ends the open label edit with a text typed into it.
    void Type(const std::string& utf8) {
        // A fatal check in a helper leaves only the helper; the calling test goes on with its next
        // line.
        ASSERT_NE(tree->LabelEdit(), nullptr);
        tree->LabelEdit()->setText(QString::fromUtf8(utf8.c_str()));
        tree->EndLabelEdit();
        Pump();
    }
    bool Enabled(int id) { return Messenger().Button(id)->isEnabled(); }

    // Belongs to the messenger. After Destroy it is dangling and has to be fetched again from the
    // newly created one.
    CBuddyTree* tree = nullptr;
};

TEST_F(BuddyTreeTest, BuddyListComesOnExpansion) {
    EXPECT_EQ(CBuddyTree::TextOf(tree->BuddyRoot()), Cp("떴다 ID"));
    EXPECT_EQ(Children(tree->BuddyRoot()), Cp("등록된 ID 없음") + ":7");
    tree->BuddyRoot()->setExpanded(true);
    // The expansion waits for the host's list.
    EXPECT_FALSE(tree->BuddyRoot()->isExpanded());
    EXPECT_EQ(RequestTexts('U'), std::vector<std::string>{"BUDDY|L|"});
    // WaitBox is checked fatally because the next lines dereference it.
    ASSERT_NE(WaitBox(), nullptr);
    EXPECT_TRUE(WaitBox()->isVisible());
    Shot(Messenger(), "buddy_tree_waiting");

    // The leading "L" names the kind of reply and the rest is the body of the list. lee refuses to
    // be seen, which the tree shows as the offline picture 6 together with a note.
    Buddy("L|2|kim/O|lee/N|");
    EXPECT_FALSE(WaitBox()->isVisible());
    EXPECT_TRUE(tree->BuddyRoot()->isExpanded());
    EXPECT_FALSE(tree->BuddyListRequested());
    EXPECT_EQ(Children(tree->BuddyRoot()), "kim:5 lee:6");
    EXPECT_EQ(Notes(), std::vector<std::string>{Cp("lee는(은) 버디노출을 거부하였습니다.")});
    EXPECT_EQ(tree->GetBuddyIdList(), "kim/lee|");

    // Connect and leave reports change the picture of the buddy they name, in any case.
    tree->SetBuddyOnline("", "LEE", true);
    tree->SetBuddyOnline("", "kim", false);
    // A name that is not in the list changes nothing and adds no item: only kim and lee have
    // swapped their pictures below.
    tree->SetBuddyOnline("", "nobody", true);
    EXPECT_EQ(Children(tree->BuddyRoot()), "kim:6 lee:5");
    tree->setCurrentItem(Child(tree->BuddyRoot(), "lee"));
    Shot(Messenger(), "buddy_tree_buddies");

    // Collapsing and expanding again asks again; an empty list leaves the placeholder.
    tree->BuddyRoot()->setExpanded(false);
    OpenBuddies("L|0|");
    // Two in all, the one from the first expansion and the one from this.
    EXPECT_EQ(RequestTexts('U').size(), 2u);
    EXPECT_EQ(Children(tree->BuddyRoot()), Cp("등록된 ID 없음") + ":7");
}

TEST_F(BuddyTreeTest, AutoActivationExpandsWithoutRequest) {
    // Here the host starts the activation: the tree counts the list as requested although nothing
    // was sent, and the reply that follows fills and opens the root as usual.
    Buddy("A|O|");
    EXPECT_TRUE(tree->BuddyListRequested());
    Buddy("L|1|kim/O|");
    EXPECT_TRUE(tree->BuddyRoot()->isExpanded());
    EXPECT_TRUE(RequestTexts('U').empty());
    EXPECT_EQ(Children(tree->BuddyRoot()), "kim:5");
}

TEST_F(BuddyTreeTest, ListFailuresLeaveThePlaceholder) {
    // Each pass collapses the root first so that expanding it is a real change. The empty body
    // "L||" fails silently, which is why three replies leave only two notes.
    for (const char* reply : {"L|U|", "L|A|", "L||"}) {
        tree->BuddyRoot()->setExpanded(false);
        OpenBuddies(reply);
        EXPECT_EQ(Children(tree->BuddyRoot()), Cp("등록된 ID 없음") + ":7") << reply;
    }
    EXPECT_EQ(Notes(), (std::vector<std::string>{Cp("시스템 사정으로 버디 리스트를 검색하지 못했습니다."),
                                                 Cp("떴다ID를 사용할 권한이 없습니다.")}));
}

TEST_F(BuddyTreeTest, AddingBuddiesAndTheirAnswers) {
    OpenBuddies("L|1|lee/X|");
    tree->setCurrentItem(tree->BuddyRoot());
    EXPECT_TRUE(Enabled(memoid::kAddId));
    tree->AddId();
    ASSERT_TRUE(tree->IsAdding());
    // The new item is in the tree from the start of the edit, with a default name and the offline
    // picture, before the host has been asked.
    EXPECT_EQ(Children(tree->BuddyRoot()), "lee:6 " + Cp("ID명") + ":6");
    Shot(Messenger(), "buddy_tree_label_edit");
    // An empty label is refused, nothing goes out, and the edit opens again.
    Type("");
    EXPECT_EQ(Notes().back(), Cp("ID를 입력하셔야 합니다."));
    EXPECT_EQ(RequestTexts('U').size(), 1u);
    // The edit is reopened after a delay and not within the refusal itself, so the test waits
    // three times that delay before looking.
    QTest::qWait(CBuddyTree::kRetryMs * 3);
    ASSERT_NE(tree->LabelEdit(), nullptr);
    // The editor stops at 8 bytes and refuses punctuation.
    tree->LabelEdit()->setText("ki!m");
    // The '!' does not get in, so "kim" takes 3 of the 8 bytes and only five of the nine typed
    // digits fit: "kim12345".
    QTest::keyClicks(tree->LabelEdit(), "123456789");
    EXPECT_EQ(tree->LabelEdit()->Text(), "kim12345");
    Type("kim");
    EXPECT_EQ(RequestTexts('U').back(), "BUDDY|I|kim|");
    EXPECT_FALSE(tree->IsAdding());
    // The answer O turns the picture of the waiting item from 6 to 5.
    Buddy("I|kim/O|");
    EXPECT_EQ(Children(tree->BuddyRoot()), "lee:6 kim:5");
    // The selection is back on the root, so the next AddId again adds a buddy without selecting
    // anything first.
    EXPECT_EQ(tree->currentItem(), tree->BuddyRoot());

    // An unknown ID is removed with its note; only the item the answer names goes.
    tree->AddId();
    Type("ghost");
    EXPECT_EQ(RequestTexts('U').back(), "BUDDY|I|ghost|");
    // The item was put in before the answer came, so a refusal has to take it out again.
    Buddy("I|ghost/F|");
    EXPECT_EQ(Notes().back(), Cp("ghost은(는) 없는 ID입니다."));
    EXPECT_EQ(Children(tree->BuddyRoot()), "lee:6 kim:5");
    tree->AddId();
    Type("park");
    // This answer names no ID, yet the item just added, park, is the one that goes, and lee and
    // kim stay.
    Buddy("I|A|");
    EXPECT_EQ(Notes().back(), Cp("떴다ID를 사용할 권한이 없습니다."));
    EXPECT_EQ(Children(tree->BuddyRoot()), "lee:6 kim:5");

    // The own ID and a second kim are refused before anything is sent.
    const std::size_t sent = RequestTexts('U').size();
    tree->AddId();
    Type("LUMO01");
    EXPECT_EQ(Notes().back(), Cp("자기자신은 등록할 수 없습니다."));
    // The refused edit comes back by itself on the same new item, so the second name is typed
    // without another AddId.
    QTest::qWait(CBuddyTree::kRetryMs * 3);
    Type("KIM");
    EXPECT_EQ(Notes().back(), Cp("이미 같은 ID가 있습니다."));
    EXPECT_EQ(RequestTexts('U').size(), sent);
}

TEST_F(BuddyTreeTest, TenBuddiesAtMostAndDeleting) {
    // Builds a reply with exactly ten entries, "id0/X|" to "id9/X|", to fill the list to its
    // limit.
    std::string list = "L|10|";
    for (int i = 0; i < 10; ++i) {
        list += "id" + std::to_string(i) + "/X|";
    }
    OpenBuddies(list);
    tree->setCurrentItem(tree->BuddyRoot());
    // The limit is checked before an edit opens: there is a note, but no eleventh item and no
    // pending add.
    tree->AddId();
    EXPECT_EQ(Notes().back(), Cp("버디리스트는 최대 10명까지만 가능합니다."));
    EXPECT_EQ(tree->BuddyRoot()->childCount(), 10);
    EXPECT_FALSE(tree->IsAdding());

    tree->setCurrentItem(Child(tree->BuddyRoot(), "id3"));
    EXPECT_TRUE(Enabled(memoid::kDeleteItem));
    // id3 came with the letter X and is therefore offline: it can be deleted but not talked to.
    EXPECT_FALSE(Enabled(memoid::kTalk));
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(RequestTexts('U').back(), "BUDDY|D|id3|");
    // The item leaves the tree as soon as the request is sent; no reply is awaited.
    EXPECT_EQ(tree->BuddyRoot()->childCount(), 9);
    // A list reply replaces the nine buddies left and does not add to them: once kim is deleted
    // too, only the placeholder remains.
    OpenBuddies("L|1|kim/O|");
    tree->setCurrentItem(Child(tree->BuddyRoot(), "kim"));
    tree->DeleteSelected();
    EXPECT_EQ(Children(tree->BuddyRoot()), Cp("등록된 ID 없음") + ":7");
    // Roots and placeholders are not deleted.
    tree->setCurrentItem(tree->BuddyRoot()->child(0));
    tree->DeleteSelected();
    tree->setCurrentItem(tree->LocalRoot());
    tree->DeleteSelected();
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    // The one child is the placeholder, which survived the attempt to delete it, as the local root
    // did among the three top-level items.
    EXPECT_EQ(tree->BuddyRoot()->childCount(), 1);
}

TEST_F(BuddyTreeTest, MemoGroups) {
    tree->MemoRoot()->setExpanded(true);
    EXPECT_EQ(RequestTexts('l'), std::vector<std::string>{"LST|"});
    EXPECT_TRUE(tree->GroupListRequested());
    // Fields after a '$' field belong to that group until the next one; "stray" comes before any
    // group and is dropped.
    Memo(Cp("LST|stray|$학교|kim|lee|$회사|park|"));
    EXPECT_FALSE(tree->GroupListRequested());
    EXPECT_TRUE(tree->MemoRoot()->isExpanded());
    EXPECT_EQ(Children(tree->MemoRoot()), Cp("학교:3 회사:3"));
    QTreeWidgetItem* school = Child(tree->MemoRoot(), Cp("학교"));
    EXPECT_EQ(Children(school), "kim:4 lee:4");
    // Memo groups are not renamed.
    EXPECT_FALSE(tree->BeginLabelEdit(school));

    tree->setCurrentItem(tree->MemoRoot());
    EXPECT_TRUE(Enabled(memoid::kAddGroup));
    EXPECT_FALSE(Enabled(memoid::kAddId));
    tree->AddGroup();
    ASSERT_NE(tree->LabelEdit(), nullptr);
    // A memo-group name stops at 13 bytes.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("가나다라마바사"));
    // Korean text reaches an editor through the input method and not as single key presses, so the
    // limit has to hold for a committed string too. Seven syllables are 14 bytes, and six with 12
    // remain.
    QApplication::sendEvent(tree->LabelEdit(), &composed);
    EXPECT_EQ(tree->LabelEdit()->Text(), Cp("가나다라마바"));
    Type("동호회");
    // A new group is sent without an ID field. No answer is fed for it here, and the group still
    // stays in the tree, as the check after the deletions shows.
    EXPECT_EQ(RequestTexts('l').back(), Cp("INS|$동호회|"));

    tree->setCurrentItem(school);
    // Memo groups hold IDs only, so the add-group button that was on for the memo root is off
    // inside a group.
    EXPECT_FALSE(Enabled(memoid::kAddGroup));
    tree->AddId();
    Type("ghost");
    EXPECT_EQ(RequestTexts('l').back(), Cp("INS|$학교|ghost|"));
    // The reply carries the group in its first field and the letter ahead of the ID in its second;
    // F takes the new item out of the group and names it in the note.
    Memo(Cp("INS|학교|F/ghost|"));
    EXPECT_EQ(Notes().back(), Cp("ghost은(는) 없는 ID입니다."));
    EXPECT_EQ(Children(school), "kim:4 lee:4");
    EXPECT_EQ(tree->currentItem(), school);

    tree->setCurrentItem(Child(school, "lee"));
    tree->DeleteSelected();
    // With an ID the request removes one member; the one for the whole group, below, has the same
    // form without the last field.
    EXPECT_EQ(RequestTexts('l').back(), Cp("DEL|$학교|lee|"));
    tree->setCurrentItem(school);
    tree->DeleteSelected();
    EXPECT_EQ(RequestTexts('l').back(), Cp("DEL|$학교|"));
    EXPECT_EQ(Children(tree->MemoRoot()), Cp("회사:3 동호회:3"));
    tree->setCurrentItem(Child(tree->MemoRoot(), Cp("회사")));
    Shot(Messenger(), "buddy_tree_memo_groups");
}

TEST_F(BuddyTreeTest, LocalGroupsAndRecipients) {
    // In the local text '$' opens a group and '#' closes the innermost open one, so 학교 lies inside
    // 내 친구들 and the two '#' at the end close first the inner and then the outer group.
    const std::string text = Cp("$내 친구들|kim|$학교|lee|#|#|");
    tree->SetLocalGroupsText(text);
    EXPECT_EQ(tree->GetLocalGroupsText(), text);
    QTreeWidgetItem* school = Child(tree->LocalRoot(), Cp("학교"));
    ASSERT_NE(school, nullptr);
    tree->setCurrentItem(school);
    // A group is written as '$' and its path from the root, joined by '/', with the number of its
    // members in brackets. An ID appears as it is.
    EXPECT_EQ(Messenger().Recipient(), Cp("$내 친구들/학교(1명)"));
    EXPECT_TRUE(Enabled(memoid::kDeleteItem));

    // With Ctrl held the next selection is appended, once.
    const QRect kim = tree->visualItemRect(Child(tree->LocalRoot(), "kim"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, kim.center());
    EXPECT_EQ(Messenger().Recipient(), Cp("$내 친구들/학교(1명), kim"));
    tree->setCurrentItem(school);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, kim.center());
    EXPECT_EQ(Messenger().Recipient(), Cp("$내 친구들/학교(1명), kim"));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(school).center());

    // A group names its distinct IDs for the memo.
    school->addChild(new QTreeWidgetItem(*Child(tree->LocalRoot(), "kim")));
    school->addChild(new QTreeWidgetItem(*Child(tree->LocalRoot(), "kim")));
    // The list starts with "KIM" and the group now holds lee, kim and kim. IDs compare without
    // regard to case, so only lee is new and the result is 1.
    std::vector<std::string> ids{"KIM"};
    EXPECT_EQ(tree->ExpandRecipientGroup(ids, Cp("$내 친구들/학교(2명)")), 1);
    EXPECT_EQ(ids, (std::vector<std::string>{"KIM", "lee"}));
    // A path that leads to no group adds nothing and leaves the list as it was.
    EXPECT_EQ(tree->ExpandRecipientGroup(ids, Cp("$내 친구들/없는(2명)")), 0);
    std::vector<std::string> all;
    // The root takes in its nested groups as well: kim, lee and the two further kims come down to
    // two distinct IDs. The number in brackets plays no part, as the 9 here shows.
    EXPECT_EQ(tree->ExpandRecipientGroup(all, Cp("$내 친구들(9명)")), 2);

    // A friend goes into the local root once.
    tree->AddToFriends("KIM");
    // KIM was passed over because kim already stands in the local root; park is new, goes to the
    // end and becomes the selected item.
    tree->AddToFriends("park");
    EXPECT_EQ(Children(tree->LocalRoot()), Cp("kim:4 학교:3 park:4"));
    EXPECT_EQ(tree->SelectedText(), "park");

    // An empty text gives the one default root; stray items beside the root are not the member's.
    tree->SetLocalGroupsText("");
    EXPECT_EQ(tree->GetLocalGroupsText(), Cp("$내 친구들|#|"));
    tree->SetLocalGroupsText("stray|$a|b|#|$c|#|");
    EXPECT_EQ(tree->topLevelItemCount(), 3);
    // Only the first group is taken as the root. The stray ID ahead of it and the second group $c
    // both fall away.
    EXPECT_EQ(tree->GetLocalGroupsText(), "$a|b|#|");
}

TEST_F(BuddyTreeTest, AMemoToAGroupGoesToEachOfItsIds) {
    tree->SetLocalGroupsText(Cp("$내 친구들|kim|$학교|lee|kim|KIM|#|#|"));
    // Toggled only if the ID-list layout is on, since an unconditional toggle could just as well
    // switch into it.
    if (Messenger().IsIdListLayout()) {
        Messenger().ToggleLayout();
    }
    Messenger().SetRecipient(Cp("$내 친구들/학교(2명), park"));
    Messenger().SendText("hi");
    // The group comes down to lee and one kim, because kim and KIM count as the same ID, and park
    // stands for itself. That makes the 3 in the request, where the IDs go out as kim, lee, park
    // and not in the order of the tree.
    EXPECT_EQ(RequestTexts('l'), std::vector<std::string>{"S|3|kim|lee|park|1|hi|"});
}

TEST_F(BuddyTreeTest, LocalGroupsSurviveTheNextSession) {
    const std::string text = Cp("$내 친구들|kim|$학교|lee|#|#|");
    tree->SetLocalGroupsText(text);
    // Ends the messenger and its tree, so the text read back below can only come from where it was
    // stored outside them.
    Destroy();
    Create();
    tree = dynamic_cast<CBuddyTree*>(&Messenger().Tree());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetLocalGroupsText(), text);
}

TEST_F(BuddyTreeTest, LocalLabelEdits) {
    tree->SetLocalGroupsText(Cp("$내 친구들|kim|#|"));
    tree->setCurrentItem(tree->LocalRoot());
    tree->AddGroup();
    // Local group names take blanks and have no byte limit.
    Type("my old school friends");
    EXPECT_EQ(tree->GetLocalGroupsText(), Cp("$내 친구들|kim|$my old school friends|#|#|"));
    // The new group is selected first and shows no members yet; after the delay the selection is
    // back on the local root.
    EXPECT_EQ(Messenger().Recipient(), Cp("$내 친구들/my old school friends(0명)"));
    QTest::qWait(CBuddyTree::kRetryMs * 3);
    EXPECT_EQ(tree->currentItem(), tree->LocalRoot());
    // Renaming a local ID; a press anywhere else accepts the edit.
    ASSERT_TRUE(tree->BeginLabelEdit(Child(tree->LocalRoot(), "kim")));
    tree->LabelEdit()->setText("kimmy");
    // Only a press, without the release that would click the button, so the edit is accepted and
    // no memo is sent.
    QTest::mousePress(Messenger().Button(memoid::kSend), Qt::LeftButton);
    Pump();
    EXPECT_EQ(tree->LabelEdit(), nullptr);
    EXPECT_EQ(tree->GetLocalGroupsText(), Cp("$내 친구들|kimmy|$my old school friends|#|#|"));
    // Local groups are kept on this side: adding and renaming there send nothing on either
    // channel.
    EXPECT_TRUE(RequestTexts('U').empty());
    EXPECT_TRUE(RequestTexts('l').empty());
}

TEST_F(BuddyTreeTest, MovingLocalItems) {
    // Each case needs the same starting tree, as a successful move changes it.
    const auto reset = [this] { tree->SetLocalGroupsText(Cp("$내 친구들|kim|$학교|lee|#|$회사|#|#|")); };
    // Walks from the local root by the parts of the path and skips empty ones, so "" is the root
    // itself and "$/학교/lee" is lee inside 학교. Child returns null for a name that is not there, and
    // a further part would then dereference it, so the paths must exist.
    const auto item = [this](const char* path) {
        QTreeWidgetItem* at = tree->LocalRoot();
        for (const std::string& part : GroupPathOf(Cp(path))) {
            at = part.empty() ? at : Child(at, part);
        }
        return at;
    };
    struct Case {
        const char* source;
        const char* target;
        bool expandTarget;
        std::string text; // the local text after the move
        std::string note;
    };
    // A group moves with its content: 학교 onto the open 회사 gives "$회사|$학교|lee|#|#|#|". It cannot go
    // below one of its own members, and nothing can be placed beside the local root, which is what
    // dropping on the closed root would mean.
    const Case cases[] = {
        // Onto an open group: first in it; onto an ID: right after it.
        {"$/kim", "$/학교", true, "$내 친구들|$학교|kim|lee|#|$회사|#|#|", ""},
        {"$/kim", "$/학교/lee", true, "$내 친구들|$학교|lee|kim|#|$회사|#|#|", ""},
        // Onto a closed group: after it, beside it.
        {"$/kim", "$/학교", false, "$내 친구들|$학교|lee|#|kim|$회사|#|#|", ""},
        {"$/학교", "$/회사", true, "$내 친구들|kim|$회사|$학교|lee|#|#|#|", ""},
        {"$/학교", "$/학교/lee", true, "$내 친구들|kim|$학교|lee|#|$회사|#|#|", "불가능한 이동 명령입니다."},
        {"$/kim", "", false, "$내 친구들|kim|$학교|lee|#|$회사|#|#|", "불가능한 이동 명령입니다."},
    };
    for (const Case& c : cases) {
        reset();
        QTreeWidgetItem* target = item(c.target);
        target->setExpanded(c.expandTarget);
        if (std::string(c.target).empty()) {
            target->setExpanded(false);
        }
        tree->MoveItem(item(c.source), target);
        EXPECT_EQ(tree->GetLocalGroupsText(), Cp(c.text)) << c.source << " -> " << c.target;
        EXPECT_EQ(Notes().empty() ? std::string() : Notes().back(), Cp(c.note))
            << c.source << " -> " << c.target;
        // Cleared so that the next case cannot pass on the note of this one; the last two cases
        // expect the same text.
        dialogs.clear();
    }
    // Host-kept lists take nothing; a second lee beside lee is refused.
    reset();
    tree->MoveItem(item("$/kim"), tree->BuddyRoot());
    EXPECT_EQ(Notes().back(), Cp("버디리스트, 메모그룹으로는 이동할 수 없습니다."));
    // Sets the text directly, past the checks of the label editor, to get two items named lee in
    // different groups.
    item("$/kim")->setText(0, "lee");
    tree->MoveItem(item("$/lee"), item("$/학교/lee"));
    EXPECT_EQ(Notes().back(), Cp("이미 같은 ID가 있습니다."));
    // The refused move leaves the selection on the lee that was already in the target group.
    EXPECT_EQ(tree->currentItem(), item("$/학교/lee"));
}

TEST_F(BuddyTreeTest, DraggingMarksTheDropLine) {
    tree->SetLocalGroupsText(Cp("$내 친구들|kim|$학교|lee|#|#|"));
    QTreeWidgetItem* kim = Child(tree->LocalRoot(), "kim");
    QTreeWidgetItem* lee = Child(Child(tree->LocalRoot(), Cp("학교")), "lee");
    const QPoint from = tree->visualItemRect(kim).center();
    const QPoint to = tree->visualItemRect(lee).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, from);
    // The event is built by hand to carry the held left button: a move has no button of its own,
    // and the pressed state is passed separately.
    QMouseEvent move(QEvent::MouseMove, to, tree->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(tree->viewport(), &move);
    // The mark is the item under the pointer, and the selection is cleared while the drag lasts.
    EXPECT_EQ(tree->DropMark(), lee);
    EXPECT_EQ(tree->currentItem(), nullptr);
    Shot(Messenger(), "buddy_tree_dragging");
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, to);
    // The move takes place on release, with the same result as dropping on an ID in the move
    // table: kim lands right after lee, inside 학교.
    EXPECT_EQ(tree->GetLocalGroupsText(), Cp("$내 친구들|$학교|lee|kim|#|#|"));
    // Buddies do not move.
    OpenBuddies("L|1|kim/O|");
    const QPoint buddy = tree->visualItemRect(Child(tree->BuddyRoot(), "kim")).center();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, buddy);
    QMouseEvent away(QEvent::MouseMove, to, tree->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(tree->viewport(), &away);
    // Without a mark no drag has begun, although the pointer went over the same spot that took kim
    // before.
    EXPECT_EQ(tree->DropMark(), nullptr);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, to);
}

TEST_F(BuddyTreeTest, MemberInformation) {
    OpenBuddies("L|1|kim/O|");
    tree->setCurrentItem(Child(tree->BuddyRoot(), "kim"));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                       tree->visualItemRect(tree->currentItem()).center());
    EXPECT_EQ(RequestTexts('U').back(), "BUDDY|F|kim|");
    // Set before the reply, because the reply brings up the dialog, which has to be closed for the
    // test to go on.
    answer = [](CDialog& dialog) { dialog.reject(); };
    Buddy("F|Y|kim|Kim|");
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().name, "291");
    // The reply holds only the letter N, so the kim in the note is supplied by the tree.
    Buddy("F|N|");
    EXPECT_EQ(Notes().back(), Cp("kim 회원님은 자기정보를 공개하지 않았습니다."));
    // Groups and placeholders ask nothing.
    const std::size_t sent = RequestTexts('U').size();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->MemoRoot()).center());
    EXPECT_EQ(RequestTexts('U').size(), sent);
}

TEST_F(BuddyTreeTest, ContextMenu) {
    OpenBuddies("L|2|kim/O|lee/X|");
    std::map<int, bool> enabled;
    // Stands in for showing the menu: it notes which entries are enabled and returns the chosen
    // action, or null for no choice. The map is emptied on each call, so every check sees one menu
    // only.
    platform::SetPopupMenuHook([&enabled](QMenu& menu, QPoint) -> QAction* {
        enabled.clear();
        QAction* refresh = nullptr;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                enabled[action->data().toInt()] = action->isEnabled();
                refresh = action->data().toInt() == CBuddyTree::kMenuRefresh ? action : refresh;
            }
        }
        // Refresh is chosen whenever it is enabled, so opening the menu on the buddy root also
        // carries the command out, while on the other items nothing happens.
        return refresh && refresh->isEnabled() ? refresh : nullptr;
    });
    // The position is in viewport coordinates, as visualItemRect gives it, so the event goes to
    // the viewport and not to the tree.
    const auto menuOn = [this](QTreeWidgetItem* item) {
        const QPoint at = tree->visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
    };
    menuOn(Child(tree->BuddyRoot(), "lee"));
    // lee is offline and has only the first entry; kim, online, has the first three. The last one
    // is off for both, being offered on the buddy root.
    EXPECT_EQ(enabled, (std::map<int, bool>{{32800, true}, {32801, false}, {32802, false}, {32803, false}}));
    menuOn(Child(tree->BuddyRoot(), "kim"));
    EXPECT_EQ(enabled, (std::map<int, bool>{{32800, true}, {32801, true}, {32802, true}, {32803, false}}));
    menuOn(tree->LocalRoot());
    EXPECT_EQ(enabled, (std::map<int, bool>{{32800, false}, {32801, false}, {32802, false}, {32803, false}}));
    // Refreshing collapses the list and asks for it again.
    menuOn(tree->BuddyRoot());
    EXPECT_TRUE(enabled[32803]);
    EXPECT_FALSE(tree->BuddyRoot()->isExpanded());
    EXPECT_EQ(RequestTexts('U').back(), "BUDDY|L|");
    // The refresh behaves like a first expansion: the root stays closed until the reply fills it.
    Buddy("L|1|kim/O|");
    EXPECT_TRUE(tree->BuddyRoot()->isExpanded());
}

} // namespace
