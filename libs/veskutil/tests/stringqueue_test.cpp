// stringqueue_test.cpp: queue order, the replacing AddHead, the empty queue, and the archive form.
#include "veskutil/stringqueue.h"

#include <gtest/gtest.h>

TEST(StringQueue, FirstInFirstOut) {
    CStringQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    queue.AddTail("NEWS");
    queue.AddTail("\xB8\xDE\xB4\xBA"); // "메뉴"
    queue.AddTail("LIST");
    EXPECT_EQ(queue.PeekHead(), "NEWS");
    EXPECT_EQ(queue.GetHead(), "NEWS");
    EXPECT_EQ(queue.GetHead(), "\xB8\xDE\xB4\xBA");
    EXPECT_EQ(queue.GetHead(), "LIST");
    EXPECT_TRUE(queue.IsEmpty());
    // Taking or peeking from an empty queue gives an empty text and changes nothing. Since an
    // empty text may also be a stored one, IsEmpty is what tells the two apart.
    EXPECT_EQ(queue.GetHead(), "");
    EXPECT_EQ(queue.PeekHead(), "");
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(StringQueue, HeadIsReplacedNotInserted) {
    CStringQueue queue;
    queue.ReplaceHead("ignored"); // an empty queue has no head to replace
    EXPECT_TRUE(queue.IsEmpty());
    // With no head to replace, AddHead does insert, unlike ReplaceHead.
    queue.AddHead("only");
    EXPECT_EQ(queue.GetSize(), 1);
    queue.AddTail("second");
    // This overwrites "only", so the size stays 2 and "second" keeps its place.
    queue.AddHead("first");
    EXPECT_EQ(queue.GetSize(), 2);
    EXPECT_EQ(queue.PeekHead(), "first");
    queue.ReplaceHead("again");
    EXPECT_EQ(queue.GetHead(), "again");
    EXPECT_EQ(queue.GetHead(), "second");
    queue.AddTail("x");
    queue.Reset();
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(StringQueue, ArchiveIsCountThenTexts) {
    CStringQueue queue;
    queue.AddTail("AB");
    queue.AddTail("");
    queue.AddTail("\xC7\xD1"); // "한"
    std::string bytes;
    {
        // The storing archive ends with this block, before the bytes are compared.
        CArchive ar(bytes, CArchive::store);
        queue.Serialize(ar);
    }
    // Two bytes of count, low byte first, then a length byte before each text: 2 + 3 + 1 + 3 = 9.
    // The size is given because the zeros would end a plain literal, and the literal is split
    // because A and B would otherwise be read as hex digits of the escape.
    EXPECT_EQ(bytes, std::string("\x03\x00\x02"
                                 "AB\x00\x02\xC7\xD1",
                                 9));

    CStringQueue loaded;
    // Loading must drop this entry, not append to it.
    loaded.AddTail("replaced by the load");
    CArchive in(bytes, CArchive::load);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded.GetHead(), "AB");
    EXPECT_EQ(loaded.GetHead(), "");
    EXPECT_EQ(loaded.GetHead(), "\xC7\xD1");

    // A count larger than the data fails without touching the queue.
    std::string shortData("\xFF\xFF\xFF\xFF\xFF\x7F\x01X", 8);
    CStringQueue kept;
    kept.AddTail("kept");
    CArchive bad(shortData, CArchive::load);
    EXPECT_THROW(kept.Serialize(bad), CArchiveException);
    EXPECT_EQ(kept.GetSize(), 1);
    EXPECT_EQ(kept.PeekHead(), "kept");
}
