// font_mgr.cpp: the shared font list and the mapping of page faces onto installed ones.
#include "zvscore/font_mgr.h"

#include "platform/text/cp949.h"

#include <QStringList>

#include <cstring>
#include <new>

namespace {

// Hands out fonts shared between objects that ask for the same face, size and style. AddFont looks
// for a matching node, builds one when there is none and counts a user; DelFont finds the node by
// its font pointer and gives it up when the count reaches zero. So each successful AddFont needs
// exactly one DelFont. The node remembers the face as it was asked for, while the QFont inside it
// carries the mapped face.
struct FaceMap {
    const char* page; // CP949
    const char* installed;
};

// The Korean system faces and the fixed-pitch system face, drawn by the Nanum families.
constexpr FaceMap kFaces[] = {
    {"\xB1\xBC\xB8\xB2", "NanumGothic"},               // 굴림
    {"\xB1\xBC\xB8\xB2\xC3\xBC", "NanumGothicCoding"}, // 굴림체
    {"\xB5\xB8\xBF\xF2", "NanumGothic"},               // 돋움
    {"\xB5\xB8\xBF\xF2\xC3\xBC", "NanumGothicCoding"}, // 돋움체
    {"\xB9\xD9\xC5\xC1", "NanumMyeongjo"},             // 바탕
    {"\xB9\xD9\xC5\xC1\xC3\xBC", "NanumGothicCoding"}, // 바탕체
    {"Fixedsys", "NanumGothicCoding"},
};

constexpr unsigned long kFixedPitch = 1;

} // namespace

// The compare is byte for byte and case-sensitive, so the page face has to be in CP949 and
// "fixedsys" would not match "Fixedsys". Null gives the default face.
QString MapFontFace(const char* face) {
    if (face == nullptr) {
        return QStringLiteral("NanumGothic");
    }
    for (const FaceMap& row : kFaces) {
        if (std::strcmp(row.page, face) == 0) {
            return QString::fromLatin1(row.installed);
        }
    }
    return platform::FromCp949(face);
}

// Adding 36, half of 72, rounds the division: 10 points give (960 + 36) / 72 = 13, and 11 points
// give (1056 + 36) / 72 = 15. A size of -12 gives 12.
int FontCharHeight(int size) {
    if (size < 0) {
        return -size;
    }
    return (size * 96 + 36) / 72;
}

// The list is emptied here because, once the base destructor runs, a virtual call to DeleteContent
// no longer reaches this class.
CFontMgr::~CFontMgr() {
    Reset();
}

// The node owns its font, so both go together. Pointers handed out by AddFont are dead afterwards.
void CFontMgr::DeleteContent(void* data) {
    auto* node = static_cast<tagFONTINFONODE*>(data);
    delete node->font;
    delete node;
}

QFont* CFontMgr::CreateFontA(const tagFONTATTR* attr, unsigned long pitchAndFamily) {
    auto* font = new (std::nothrow) QFont;
    if (font == nullptr) {
        return nullptr;
    }
    // Fallbacks keep Hangeul drawable when the mapped face is not installed.
    font->setFamilies({MapFontFace(attr->face), QStringLiteral("NanumGothic")});
    font->setPixelSize(FontCharHeight(attr->size));
    font->setWeight((attr->style & FONT_BOLD) != 0 ? QFont::Bold : QFont::Normal);
    font->setItalic((attr->style & FONT_ITALIC) != 0);
    // Only the low two bits are compared; the bits above them may hold anything.
    if ((pitchAndFamily & 0x03) == kFixedPitch) {
        font->setFixedPitch(true);
    }
    return font;
}

tagFONTINFONODE* CFontMgr::CreateFontInfoNode(const tagFONTATTR* attr, unsigned long pitchAndFamily) {
    QFont* font = CreateFontA(attr, pitchAndFamily);
    if (font == nullptr) {
        return nullptr;
    }
    auto* node = new (std::nothrow) tagFONTINFONODE;
    if (node == nullptr) {
        delete font;
        return nullptr;
    }
    node->face = attr->face != nullptr ? attr->face : "";
    node->size = attr->size;
    node->style = attr->style;
    node->font = font;
    // The node enters the list with no users; AddFont counts the first one. As the font is already
    // set in the node, DeleteContent frees both if the list refuses it.
    if (AddNode(static_cast<void*>(node)) < 0) {
        DeleteContent(node);
        return nullptr;
    }
    return node;
}

// A null face is looked up as an empty one, the same way CreateFontInfoNode stores it, so both
// find the same node.
tagFONTINFONODE* CFontMgr::SearchFontInfoNode(const tagFONTATTR* attr) const {
    const char* face = attr->face != nullptr ? attr->face : "";
    for (void* data : *this) {
        auto* node = static_cast<tagFONTINFONODE*>(data);
        if (node->size == attr->size && node->style == attr->style && node->face == face) {
            return node;
        }
    }
    return nullptr;
}

// Compares addresses only and never reads through the pointer, so a font that is not in the list
// simply yields null.
tagFONTINFONODE* CFontMgr::SearchFontInfoNode(const QFont* font) const {
    if (font == nullptr) {
        return nullptr;
    }
    for (void* data : *this) {
        auto* node = static_cast<tagFONTINFONODE*>(data);
        if (node->font == font) {
            return node;
        }
    }
    return nullptr;
}

QFont* CFontMgr::AddFont(const tagFONTATTR* attr, unsigned long /*outPrecision*/,
                         unsigned long /*clipPrecision*/, unsigned long pitchAndFamily) {
    if (attr == nullptr) {
        return nullptr;
    }
    tagFONTINFONODE* node = SearchFontInfoNode(attr);
    if (node == nullptr) {
        node = CreateFontInfoNode(attr, pitchAndFamily);
    }
    if (node == nullptr) {
        return nullptr;
    }
    ++node->users;
    return node->font;
}

void CFontMgr::DelFont(const QFont* font) {
    tagFONTINFONODE* node = SearchFontInfoNode(font);
    if (node == nullptr) {
        return;
    }
    if (--node->users <= 0) {
        DelNode(static_cast<void*>(node));
    }
}

QFont* CFontMgr::SearchFont(const QFont* font) const {
    tagFONTINFONODE* node = SearchFontInfoNode(font);
    return node != nullptr ? node->font : nullptr;
}
