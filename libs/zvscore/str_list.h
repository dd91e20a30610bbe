// str_list.h: CStrList, the list of text lines behind a text pane: each line keeps its CP949 text in
// a block that can grow in place while it is edited, its length in bytes and its width in pixels,
// measured with the list's font and tab stops and cached until the line is recalculated.
#pragma once

#include "zvscore/linked_list.h"

#include <QFont>
#include <optional>
#include <string>
#include <vector>

struct tagSTRLINE {
    std::vector<char> block; // the text and its terminating zero; block.size() is the block's size
    int length = 0;
    int width = 0;
    const char* text() const { return block.empty() ? "" : block.data(); }
};

class CStrList : public CLinkedList {
public:
    ~CStrList() override;
    void DeleteContent(void* data) override;

    // The owner (a text pane) sets the measuring font and the tab stops in pixels.
    void SetFont(const QFont& font) { m_Font = font; }
    void SetTabStops(std::vector<int> stops) { m_TabStops = std::move(stops); }

    tagSTRLINE* CreateLine(const char* text, int len) const;
    int GetTextWidth(const char* text, int n) const;
    int AddString(const char* text, int len = -1);
    int InsertString(tagLINKNODE* at, const char* text, int len = -1);
    int InsertStringAt(int n, const char* text, int len = -1);
    static void GrowLine(tagSTRLINE* line, int needed);
    int GrowLineAt(int n, int needed);
    void RecalcLine(tagLINKNODE* node);
    void RecalcAllLines();
    // The node of line n and a copy of its record; without line n, null and an empty record.
    tagLINKNODE* GetLine(int n, tagSTRLINE& line) const;
    int GetMaxWidth() const;
    std::string GetAt(int n) const;

private:
    std::optional<QFont> m_Font;
    std::vector<int> m_TabStops;
};
