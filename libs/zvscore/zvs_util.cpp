// zvs_util.cpp: the engine's text helpers.
#include "zvscore/zvs_util.h"

#include "platform/com/variant.h"
#include "platform/text/cp949.h"
#include "zvscore/frame_obj.h"

#include <QString>
#include <cctype>
#include <cstring>

namespace ZVSUtil {

int CopyString(std::string& dst, const char* src) {
    dst = src ? src : "";
    return 1;
}

int StringLength(const char* s) {
    return s ? static_cast<int>(std::strlen(s)) : 0;
}

// With n of 0 or more only the sign of the result has meaning, and n of 0 makes any two texts
// equal. The whole-text form reduces strcmp's result to -1, 0 or 1.
int CompareStringA(const char* a, const char* b, int n) {
    a = a ? a : "";
    b = b ? b : "";
    if (n >= 0) {
        return std::strncmp(a, b, static_cast<std::size_t>(n));
    }
    const int r = std::strcmp(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// For ";;a;b" split at ";" with n = 1, the search skips to a at 2, ends it at 3, skips to b at 4
// and returns "b". With no delimiters the whole text is token 0.
std::optional<std::string> GetToken(const char* text, const char* delimiters, int n) {
    if (text == nullptr || *text == '\0' || n < 0) {
        return std::nullopt;
    }
    const std::string_view s(text);
    const std::string_view delims(delimiters ? delimiters : "");
    std::size_t pos = 0;
    for (int index = 0;; ++index) {
        pos = s.find_first_not_of(delims, pos);
        if (pos == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t end = s.find_first_of(delims, pos);
        if (end == std::string_view::npos) {
            end = s.size();
        }
        if (index == n) {
            return std::string(s.substr(pos, end - pos));
        }
        pos = end;
    }
}

// For "a;;b" split at ';', n = 1 starts at 2 and finds the next delimiter there too, giving an
// empty token; n = 2 gives "b". The caller cannot tell an empty token from one that is not there.
std::string GetToken(const char* text, char delimiter, int n) {
    if (text == nullptr || n < 0) {
        return {};
    }
    const std::string_view s(text);
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = s.find(delimiter, pos);
        if (pos == std::string_view::npos) {
            return {};
        }
        ++pos;
    }
    std::size_t end = s.find(delimiter, pos);
    if (end == std::string_view::npos) {
        end = s.size();
    }
    return std::string(s.substr(pos, end - pos));
}

int IsInteger(const char* s) {
    if (s == nullptr || *s == '\0') {
        return 0;
    }
    for (const char* p = s + 1; *p; ++p) {
        // The cast matters for CP949 text: its lead bytes are negative as a signed char, which
        // isalpha does not accept.
        if (std::isalpha(static_cast<unsigned char>(*p))) {
            return 0;
        }
    }
    return 1;
}

int IsReal(const char* s) {
    if (s == nullptr || *s == '\0') {
        return 0;
    }
    int dots = 0;
    for (const char* p = s + 1; *p; ++p) {
        if (std::isalpha(static_cast<unsigned char>(*p))) {
            return 0;
        }
        if (*p == '.' && ++dots > 1) {
            return 0;
        }
    }
    return 1;
}

std::string ChangeWideCharToMultiByte(const std::u16string& wide) {
    return platform::ToCp949(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
}

std::u16string ChangeMultiByteToWideChar(const char* text) {
    return platform::FromCp949(text ? text : "").toStdU16String();
}

// A byte search is enough, as the backslash is not a value a CP949 trail byte can take. A path
// ending in a backslash gives an empty name.
std::string GetFileName(const char* path) {
    const std::string_view s(path ? path : "");
    const std::size_t slash = s.rfind('\\');
    return std::string(slash == std::string_view::npos ? s : s.substr(slash + 1));
}

// The folder is removed first, so a dot in a folder name does not cut the title: "a.b\c.d.e" gives
// "c.d.e" and then "c". A name that begins with a dot gives an empty title.
std::string GetTitleName(const char* path) {
    std::string name = GetFileName(path);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name;
}

// An empty a counts as older, even against an empty b.
int CompareTimeStamp(const char* a, const char* b) {
    if (a == nullptr || *a == '\0') {
        return -1;
    }
    auto widen = [](const char* stamp) {
        const std::string s(stamp ? stamp : "");
        // The century makes the stamps sort as text: "991231235959" becomes "19991231235959" and
        // "000101000000" becomes "20000101000000", so the first is older. Two century digits and
        // twelve of the stamp make the 14 compared; later characters are ignored.
        std::string wide = (!s.empty() && s[0] == '9') ? "19" : "20";
        wide += s.substr(0, 12);
        return wide;
    };
    const std::string wa = widen(a);
    const std::string wb = widen(b);
    return std::strncmp(wa.c_str(), wb.c_str(), 14);
}

namespace {

// Holds the one rule for reading the argument, so the frame and container forms differ only in the
// two searches they pass in.
template <typename ById, typename ByName>
CZVMLObj* ObjectByVariant(const Variant& v, const ById& byId, const ByName& byName) {
    if (v.vt() == VT_I2) {
        short id = 0;
        v.Get(&id);
        // Ids are unsigned while VT_I2 is signed, so an id above 32767 arrives negative: -32768
        // becomes 0x8000.
        return byId(static_cast<WORD>(id));
    }
    if (v.vt() == VT_BSTR) {
        // Names reach scripts as automation strings; the engine keeps them in CP949.
        std::u16string wide;
        v.Get(&wide);
        return byName(ChangeWideCharToMultiByte(wide));
    }
    return nullptr;
}

} // namespace

CZVMLObj* GetObjectA(CFrameObj* frame, const Variant& v) {
    if (frame == nullptr) {
        return nullptr;
    }
    return ObjectByVariant(
        v, [frame](WORD id) { return frame->SearchObjectByOID(id); },
        [frame](const std::string& name) { return frame->SearchObjectByName(name); });
}

CZVMLObj* GetObjectA(CContainerObj* container, const Variant& v) {
    if (container == nullptr) {
        return nullptr;
    }
    return ObjectByVariant(
        v, [container](WORD id) { return container->SearchObj(id); },
        [container](const std::string& name) { return container->SearchObj(name); });
}

} // namespace ZVSUtil
