// bufferparser.h: the field splitter every reader of host texts uses. A host record is a run of
// CP949 fields each followed by a one-byte separator ("|" as a rule, "." in page names);
// CBufferParser copies them into a list that the caller reads by index.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <vector>

using CStringArray = std::vector<std::string>;

class CBufferParser {
public:
    CBufferParser() = default;
    virtual ~CBufferParser() = default;

    // Replaces the fields with those of the first len bytes of buf. Callers pass the text's length
    // plus one, so that its terminating zero lies inside. A null buf, a negative len or a null sep
    // keeps the previous fields.
    void DoParsing(const char* buf, int len, char sep);
    void DoParsing(const char* buf, int len, const char* sep);

    int GetCount() const { return static_cast<int>(m_arrFields.size()); }
    // An index outside 0 to GetCount()-1 gives an empty text, 0 and 0.
    std::string GetAt(int index) const;
    int GetInt(int index) const;
    char GetChar(int index) const;
    void Reset() { m_arrFields.clear(); }
    void Dump(int) const {}

protected:
    void AddString(const char* text);

private:
    CStringArray m_arrFields;
};
