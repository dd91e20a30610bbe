// font_mgr.h: CFontMgr, the engine's shared fonts: one font per distinct face, size and style, counted
// by its users and deleted when the last one lets it go. Faces the pages name are mapped onto the
// installed faces that stand in for them.
#pragma once

#include "zvscore/linked_list.h"

#include <QFont>

#include <string>

// The attributes a font object hands in.
struct tagFONTATTR {
    const char* face = nullptr; // CP949, not owned
    signed char size = 0;       // >= 0 points, < 0 character height in device units
    unsigned char style = 0;    // bit 0 bold, bit 1 italic
};

constexpr unsigned char FONT_BOLD = 0x01;
constexpr unsigned char FONT_ITALIC = 0x02;

struct tagFONTINFONODE {
    int users = 0;
    std::string face;
    signed char size = 0;
    unsigned char style = 0;
    QFont* font = nullptr;
};

// The installed face that draws a page's face name (CP949); an unmapped face is kept as it is.
QString MapFontFace(const char* face);
// The character height (device units) of a font size: the size itself when negative, otherwise the
// points at 96 pixels per inch, rounded.
int FontCharHeight(int size);

class CFontMgr : public CLinkedList {
public:
    ~CFontMgr() override;
    void DeleteContent(void* data) override;

    // The shared font for the attributes, one user more; null when none could be made. The precisions
    // and pitch are only used when a font is made and are not part of the key.
    QFont* AddFont(const tagFONTATTR* attr, unsigned long outPrecision = 0, unsigned long clipPrecision = 0,
                   unsigned long pitchAndFamily = 0);
    // One user fewer; the last one deletes the font. A font the cache does not hold is ignored.
    void DelFont(const QFont* font);
    QFont* SearchFont(const QFont* font) const;

private:
    static QFont* CreateFontA(const tagFONTATTR* attr, unsigned long pitchAndFamily);
    tagFONTINFONODE* CreateFontInfoNode(const tagFONTATTR* attr, unsigned long pitchAndFamily);
    tagFONTINFONODE* SearchFontInfoNode(const tagFONTATTR* attr) const;
    tagFONTINFONODE* SearchFontInfoNode(const QFont* font) const;
};
