// font_obj.h: CFontObj, the content object that owns a font (face, size and style) taken from the
// engine's font cache, measures texts with it and can offer a text as its tooltip. The texts, the
// animated and effect texts and the window objects build on it.
#pragma once

#include "zvscore/content_obj.h"

#include <QString>

class QFont;

// A CP949 text with each line break (a CR or an LF, with a second CR or LF directly after it) made
// one '\n'.
QString TextWithBreaks(const std::string& text);

class CFontObj : public CContentObj {
public:
    ~CFontObj() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetFontFaceName(const char* face);
    int SetFontSize(int size);
    int SetFontType(int type);
    const std::string& GetFontFaceName() const { return m_strFace; }
    int GetFontSize() const { return m_cSize; }
    int GetFontType() const { return m_bType; }
    QFont* GetFont() const { return m_pFont; }
    // The size of the text's block in the font and its number of lines; 0 and (0, 0) without a text
    // or a font.
    int GetTextExtent(const std::string& text, SIZE& size) const;
    // Offers the text as the tooltip unless one is enabled already.
    void MakingToolTip(const std::string& text, int arrow);

protected:
    CFontObj() = default;
    // A class's own default face, before any font is taken.
    void SetDefaultFace(const char* face) { m_strFace = face; }
    // Takes the font for the current attributes from the cache (releasing the one held).
    void TakeFont();

private:
    void ReleaseFont();

    std::string m_strFace = "\xB1\xBC\xB8\xB2"; // the default Korean face
    signed char m_cSize = 9;
    unsigned char m_bType = 0;
    QFont* m_pFont = nullptr;
};
