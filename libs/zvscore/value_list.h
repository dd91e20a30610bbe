// value_list.h: typed values (integer, double, colour, string) and CValList, the owning list of them
// that carries script arguments, record values and object attributes.
#pragma once

#include "zvscore/linked_list.h"
#include "zvscore/zvs_types.h"

#include <optional>
#include <string>

constexpr int ZVS_VALUE_INT = 0;
constexpr int ZVS_VALUE_DOUBLE = 1;
constexpr int ZVS_VALUE_COLOR = 2;
constexpr int ZVS_VALUE_STRING = 3;

struct tagVALUE {
    int type = ZVS_VALUE_INT;
    int iValue = 0;
    double dValue = 0.0;
    COLORREF crValue = 0;
    std::string strValue;
};

class CValList : public CLinkedList {
public:
    ~CValList() override;
    void DeleteContent(void* data) override;

    // p points at the value to copy (an int, a double, a COLORREF or the text); null adds an empty
    // value of that type.
    int AddValue(int type, const void* p);
    int AddValue(int value);
    int AddValue(double value);
    int AddValue(DWORD color);
    int AddValue(const std::string& text);
    int AddValueByString(const std::string& text);

    tagVALUE* operator[](int n) const { return SearchValNode(n); }
    tagVALUE* SearchValNode(int n) const;
    // Value n as text; none when there is no value n.
    std::optional<std::string> MakeStringFromValue(int n) const;
    int MakeValueFromString(int n, const std::string& text);

protected:
    static int GetValueType(const std::string& text);

private:
    int Append(tagVALUE* value);
};
