// stringqueue.h: a first-in-first-out list of CP949 texts; the navigator keeps the steps of a go
// path (page names and titles still to be opened) in one. Element 0 is the head.
#pragma once

#include "platform/archive/archive.h"
#include "platform/core/wintypes.h"

#include <string>
#include <vector>

class CStringQueue {
public:
    void AddTail(const char* text);
    // Stores text as element 0: it replaces the head, or becomes the only element of an empty queue.
    void AddHead(const char* text);
    // Replaces the head; an empty queue stays empty.
    void ReplaceHead(const char* text);
    // Removes and returns the head; an empty text for an empty queue.
    std::string GetHead();
    std::string PeekHead() const;
    BOOL IsEmpty() const { return m_arrTexts.empty() ? TRUE : FALSE; }
    int GetSize() const { return static_cast<int>(m_arrTexts.size()); }
    void Reset() { m_arrTexts.clear(); }
    // The string array's archive form: the element count, then each text. A failed load throws
    // CArchiveException and leaves the queue as it was.
    void Serialize(CArchive& ar);
    void Dump() const {}

private:
    std::vector<std::string> m_arrTexts;
};
