// value_list.cpp: typed value lists and their text forms ("RGB(r,g,b)" for colours).
#include "zvscore/value_list.h"

#include "zvscore/zvs_util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Keeps typed values in a linked list and converts them to and from text. The AddValue overloads
// for one type pass a pointer to the general AddValue, which fills the tagVALUE member chosen by
// the type, and Append links the record. AddValueByString chooses the type from the text, while
// the two Make functions find a value by index and follow its stored type. The destructor empties
// the list itself, because a virtual call from the base class destructor would no longer reach
// this class's DeleteContent.
CValList::~CValList() {
    Reset();
}

void CValList::DeleteContent(void* data) {
    // The cast matters: deleting through void* would not run the tagVALUE destructor that frees
    // strValue.
    delete static_cast<tagVALUE*>(data);
}

// Takes ownership: if AddNode fails, the record is deleted here, so the caller must not use or
// free it afterwards.
int CValList::Append(tagVALUE* value) {
    if (value == nullptr) {
        return -4;
    }
    const int result = AddNode(value);
    if (result != 1) {
        delete value;
        return -4;
    }
    return 1;
}

// p must point at exactly the type named, since the copy reads that many bytes; for a string it is
// zero-terminated text. An unknown type is still added, with its value members at their defaults.
int CValList::AddValue(int type, const void* p) {
    auto* value = new (std::nothrow) tagVALUE;
    if (value == nullptr) {
        return -4;
    }
    value->type = type;
    if (p != nullptr) {
        switch (type) {
        case ZVS_VALUE_INT:
            std::memcpy(&value->iValue, p, sizeof(int));
            break;
        case ZVS_VALUE_DOUBLE:
            std::memcpy(&value->dValue, p, sizeof(double));
            break;
        case ZVS_VALUE_COLOR:
            std::memcpy(&value->crValue, p, sizeof(COLORREF));
            break;
        case ZVS_VALUE_STRING:
            value->strValue = static_cast<const char*>(p);
            break;
        default:
            break;
        }
    }
    return Append(value);
}

int CValList::AddValue(int v) {
    return AddValue(ZVS_VALUE_INT, &v);
}

int CValList::AddValue(double v) {
    return AddValue(ZVS_VALUE_DOUBLE, &v);
}

int CValList::AddValue(DWORD color) {
    return AddValue(ZVS_VALUE_COLOR, &color);
}

int CValList::AddValue(const std::string& text) {
    return AddValue(ZVS_VALUE_STRING, text.c_str());
}

int CValList::GetValueType(const std::string& text) {
    // The integer test lets a '.' pass; a text with one is a real number, or "1.5" would lose its
    // fraction.
    if (ZVSUtil::IsInteger(text.c_str()) && text.find('.') == std::string::npos) {
        return ZVS_VALUE_INT;
    }
    if (ZVSUtil::IsReal(text.c_str())) {
        return ZVS_VALUE_DOUBLE;
    }
    return ZVS_VALUE_STRING;
}

// GetValueType never answers with the colour type, so a colour is added through the DWORD overload
// instead.
int CValList::AddValueByString(const std::string& text) {
    switch (GetValueType(text)) {
    case ZVS_VALUE_INT:
        return AddValue(std::atoi(text.c_str()));
    case ZVS_VALUE_DOUBLE:
        return AddValue(std::atof(text.c_str()));
    default:
        return AddValue(text);
    }
}

tagVALUE* CValList::SearchValNode(int n) const {
    tagLINKNODE* node = SearchNode(n);
    return node ? static_cast<tagVALUE*>(node->data) : nullptr;
}

std::optional<std::string> CValList::MakeStringFromValue(int n) const {
    const tagVALUE* v = SearchValNode(n);
    if (v == nullptr) {
        return std::nullopt;
    }
    char buffer[64];
    switch (v->type) {
    case ZVS_VALUE_INT:
        std::snprintf(buffer, sizeof buffer, "%d", v->iValue);
        return std::string(buffer);
    case ZVS_VALUE_DOUBLE: {
        // "%f" of a large magnitude needs more than a fixed buffer: measure first.
        const int length = std::snprintf(nullptr, 0, "%f", v->dValue);
        // A negative length is snprintf's error result and becomes an empty text.
        std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        // The extra 1 makes room for the terminator, which lands on the string's own final zero.
        // 1.5 prints as "1.500000", 8 characters, so 9 is passed; with 8 the last digit would be
        // cut.
        std::snprintf(text.data(), text.size() + 1, "%f", v->dValue);
        return text;
    }
    case ZVS_VALUE_COLOR:
        std::snprintf(buffer, sizeof buffer, "RGB(%d,%d,%d)", GetRValue(v->crValue), GetGValue(v->crValue),
                      GetBValue(v->crValue));
        return std::string(buffer);
    case ZVS_VALUE_STRING:
        return v->strValue;
    default:
        return std::nullopt;
    }
}

// The value keeps its type and only its content changes. A missing index also returns 1; just an
// unknown type gives 0.
int CValList::MakeValueFromString(int n, const std::string& text) {
    tagVALUE* v = SearchValNode(n);
    if (v == nullptr) {
        return 1;
    }
    switch (v->type) {
    case ZVS_VALUE_INT:
        v->iValue = std::atoi(text.c_str());
        return 1;
    case ZVS_VALUE_DOUBLE:
        v->dValue = std::atof(text.c_str());
        return 1;
    case ZVS_VALUE_COLOR: {
        int rgb[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            // The characters of the second argument separate the tokens, so "RGB(255,128,0)"
            // yields 255, 128 and 0. A missing component counts as 0.
            const auto token = ZVSUtil::GetToken(text.c_str(), "RGB(,) ", i);
            rgb[i] = token ? std::atoi(token->c_str()) : 0;
        }
        // The casts keep the low 8 bits of each component: 300 becomes 44.
        v->crValue = RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
        return 1;
    }
    case ZVS_VALUE_STRING:
        v->strValue = text;
        return 1;
    default:
        return 0;
    }
}
