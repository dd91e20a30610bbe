// folder_walk_test.cpp: walks and deletions in a real tree holding links that point outside it, at
// a file, at nothing and back at the tree itself.
#include "platform/files/folder_walk.h"

#include "tests/support/temp_folder.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Builds a TEMP tree and a folder beside it, both inside one temporary folder. Links in the tree
// lead to that outside folder, so a walk or deletion that followed one would report or remove
// secret.txt, which OutsideIntact looks for afterwards.
class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = tmp_.path() / "TEMP";
        outside_ = tmp_.path() / "outside";
        // Write creates the missing parents, so outside, TEMP and Sub exist before the links are
        // placed in them.
        tmp_.Write("outside/secret.txt", "keep me");
        tmp_.Write("TEMP/a.txt", "hello");
        tmp_.Write("TEMP/Sub/b.txt");
        tmp_.Write("TEMP/Sub/Deeper/c.txt");
        fs::create_directory_symlink(outside_, root_ / "link-out");
        fs::create_directory_symlink(outside_, root_ / "Sub" / "link-out2");
        fs::create_symlink(outside_ / "secret.txt", root_ / "link-file");
        // The target is never created; making a symbolic link does not require one.
        fs::create_symlink(tmp_.path() / "nowhere", root_ / "dangling");
        // A walk that entered this link would come back to the same entries again and again.
        fs::create_directory_symlink(root_, root_ / "loop");
        // The first element is the access time and the second the modification time, in seconds
        // and nanoseconds. A fixed value lets a test compare the reported time exactly.
        struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ::utimensat(AT_FDCWD, (root_ / "a.txt").c_str(), times, 0);
    }

    // Relative path -> kind, for every entry a walk reports; also keeps the visiting order.
    std::map<std::string, EntryKind> Walk(WalkDepth depth, std::vector<std::string>* order = nullptr) {
        // The map holds one kind per path, so an entry reported twice would show only in the order
        // list.
        std::map<std::string, EntryKind> seen;
        EXPECT_TRUE(WalkFolder(root_, depth, [&](const FolderEntry& e) {
            // lexically_relative works on the text of the paths. fs::relative would resolve the
            // links and give the path of their targets instead.
            std::string rel = e.path.lexically_relative(root_).string();
            seen[rel] = e.kind;
            if (order) {
                order->push_back(rel);
            }
            return WalkStep::Continue;
        }));
        return seen;
    }

    bool OutsideIntact() const {
        return fs::is_directory(outside_) && fs::is_regular_file(outside_ / "secret.txt");
    }

    TempFolder tmp_;
    fs::path root_;
    fs::path outside_;
};

} // namespace

TEST_F(FolderWalk, ReportsLinksAsThemselvesAndNeverEntersThem) {
    std::vector<std::string> order;
    const std::map<std::string, EntryKind> expected = {
        {"a.txt", EntryKind::File},
        {"Sub", EntryKind::Folder},
        {"Sub/b.txt", EntryKind::File},
        {"Sub/Deeper", EntryKind::Folder},
        {"Sub/Deeper/c.txt", EntryKind::File},
        {"Sub/link-out2", EntryKind::Link},
        {"link-out", EntryKind::Link},
        {"link-file", EntryKind::Link},
        {"dangling", EntryKind::Link},
        {"loop", EntryKind::Link},
    };
    EXPECT_EQ(Walk(WalkDepth::WithSubfolders, &order), expected);

    // A folder's contents follow it at once, before its next sibling.
    auto sub = std::find(order.begin(), order.end(), "Sub") - order.begin();
    // Four entries lie below Sub: b.txt, Deeper, Deeper/c.txt and link-out2. The file system
    // decides the order of siblings, so only the shared prefix is checked, not the exact sequence.
    for (int i = 1; i <= 4; ++i) {
        // Stops the test before an index past the end, which also covers Sub not being found at
        // all.
        ASSERT_LT(sub + i, static_cast<long>(order.size()));
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(order[sub + i].rfind("Sub/", 0), 0u) << order[sub + i];
    }

    // The expected result of a shallow walk is every path without a slash, six entries in this
    // tree.
    std::map<std::string, EntryKind> top;
    for (const auto& [rel, kind] : expected) {
        if (rel.find('/') == std::string::npos) {
            top[rel] = kind;
        }
    }
    EXPECT_EQ(Walk(WalkDepth::ThisFolder), top);
}

TEST_F(FolderWalk, EntriesCarrySizeTimeAndDepth) {
    auto entries = ListFolder(root_);
    ASSERT_TRUE(entries);
    auto a = std::find_if(entries->begin(), entries->end(),
                          [](const FolderEntry& e) { return e.name == "a.txt"; });
    ASSERT_NE(a, entries->end());
    // The file holds the five bytes of hello.
    EXPECT_EQ(a->size, 5u);
    EXPECT_EQ(a->modified, 1000000000);
    EXPECT_EQ(a->depth, 0);

    // Stays -1 if the walk never reaches c.txt, so a missed entry cannot pass for a depth.
    int deepest = -1;
    WalkFolder(root_, WalkDepth::WithSubfolders, [&](const FolderEntry& e) {
        if (e.name == "c.txt") {
            deepest = e.depth;
        }
        return WalkStep::Continue;
    });
    // Depth counts from 0 for entries directly in the walked folder: Sub is 0, Deeper is 1 and
    // c.txt is 2.
    EXPECT_EQ(deepest, 2);
}

TEST_F(FolderWalk, VisitorCanSkipAFolderOrStop) {
    std::vector<std::string> names;
    WalkFolder(root_, WalkDepth::WithSubfolders, [&](const FolderEntry& e) {
        names.push_back(e.name);
        return e.name == "Sub" ? WalkStep::SkipFolder : WalkStep::Continue;
    });
    EXPECT_EQ(std::count(names.begin(), names.end(), "b.txt"), 0);
    // Skipping leaves out a folder's contents, not the folder itself, so Sub is still among the
    // six top-level entries.
    EXPECT_EQ(names.size(), 6u);

    int visits = 0;
    // Stopping is the visitor's choice and not a failure, so the walk still returns true.
    EXPECT_TRUE(WalkFolder(root_, WalkDepth::WithSubfolders, [&](const FolderEntry&) {
        ++visits;
        return WalkStep::Stop;
    }));
    EXPECT_EQ(visits, 1);
}

TEST_F(FolderWalk, EmptyingKeepsSubfoldersAndNeverDeletesThroughALink) {
    EXPECT_TRUE(DeleteFolderContents(root_));
    // The links at the top are deleted as entries, even those that lead to folders; Sub stays
    // because it is a real folder.
    EXPECT_EQ(Walk(WalkDepth::ThisFolder), (std::map<std::string, EntryKind>{{"Sub", EntryKind::Folder}}));
    // Without Subfolders::Delete, the deletion does not descend, so files further down stay as
    // well.
    EXPECT_TRUE(fs::exists(root_ / "Sub" / "Deeper" / "c.txt"));
    EXPECT_TRUE(OutsideIntact());
}

TEST_F(FolderWalk, DeletingTheTreeRemovesLinksNotTheirTargets) {
    EXPECT_TRUE(DeleteFolderContents(root_, Subfolders::Delete));
    // Walk also expects the walk to succeed, so this fails if the root itself was deleted.
    EXPECT_TRUE(Walk(WalkDepth::WithSubfolders).empty());
    EXPECT_TRUE(fs::is_directory(root_));
    EXPECT_TRUE(OutsideIntact());
}

TEST_F(FolderWalk, MissingFolderIsAnErrorNotACrash) {
    const fs::path missing = root_ / "missing";
    EXPECT_FALSE(WalkFolder(missing, WalkDepth::WithSubfolders,
                            [](const FolderEntry&) { return WalkStep::Continue; }));
    EXPECT_FALSE(ListFolder(missing));
    EXPECT_FALSE(DeleteFolderContents(missing));
    EXPECT_FALSE(ListFolder(root_ / "a.txt")); // a file is not a folder
}

// A link given as the starting folder is followed, unlike a link met during the walk. The single
// entry is the one file in the outside folder.
TEST_F(FolderWalk, TheWalkedFolderItselfMayBeALink) {
    auto entries = ListFolder(root_ / "link-out");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().name, "secret.txt");
}
