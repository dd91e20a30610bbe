// font_obj.cpp: the font object's font, its record and the measuring of texts.
#include "zvscore/font_obj.h"

#include "zvscore/font_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>

// Gives an object its font and measures texts with it. The setters change face, size or type and
// call TakeFont, which swaps the held font for one from the shared cache; loading and assignment
// change the attributes only. An object that still has no font takes one when WM_OBJ_INITSCRIPT
// arrives. Each font held is one counted use in the cache, given back by ReleaseFont.
QString TextWithBreaks(const std::string& text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines += '\n';
            // Only a different second character joins the pair: "\r\n" becomes one break, but
            // "\n\n" stays two, which keeps empty lines.
            if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) {
                ++i;
            }
        } else {
            lines += c;
        }
    }
    return platform::FromCp949(lines);
}

CFontObj::~CFontObj() {
    ReleaseFont();
}

void CFontObj::ReleaseFont() {
    if (m_pFont != nullptr) {
        ZVSMgr::GetFontMgr()->DelFont(m_pFont);
        m_pFont = nullptr;
    }
}

// The old font is given back first, so it may be deleted here when this object was its last user;
// a pointer from an earlier GetFont must not be kept across this call. The face pointer in attr is
// borrowed from m_strFace, and the cache copies the text. The font can be null afterwards.
void CFontObj::TakeFont() {
    ReleaseFont();
    tagFONTATTR attr;
    attr.face = m_strFace.c_str();
    attr.size = m_cSize;
    attr.style = m_bType;
    m_pFont = ZVSMgr::GetFontMgr()->AddFont(&attr);
}

int CFontObj::SetFontFaceName(const char* face) {
    const std::string wanted = face != nullptr ? face : "";
    if (wanted == m_strFace) {
        return 0;
    }
    m_strFace = wanted;
    TakeFont();
    return 1;
}

// The size is narrowed before it is compared, because the stored value is a signed char holding
// -128 to 127.
int CFontObj::SetFontSize(int size) {
    if (static_cast<signed char>(size) == m_cSize) {
        return 0;
    }
    m_cSize = static_cast<signed char>(size);
    TakeFont();
    return 1;
}

int CFontObj::SetFontType(int type) {
    if (static_cast<unsigned char>(type) == m_bType) {
        return 0;
    }
    m_bType = static_cast<unsigned char>(type);
    TakeFont();
    return 1;
}

int CFontObj::GetTextExtent(const std::string& text, SIZE& size) const {
    size = SIZE{0, 0};
    if (text.empty() || m_pFont == nullptr) {
        return 0;
    }
    const QString lines = TextWithBreaks(text);
    const QSize block = QFontMetrics(*m_pFont).size(Qt::TextExpandTabs, lines);
    size = SIZE{block.width(), block.height()};
    // A trailing break counts as one more line: "a\r\n" gives 2.
    return static_cast<int>(lines.count('\n')) + 1;
}

void CFontObj::MakingToolTip(const std::string& text, int arrow) {
    if (IsToolTip()) {
        return;
    }
    SetToolTipType(2);
    SetToolTipArrow(arrow);
    SetToolTipContent(text);
    SetEnableToolTip(1);
}

LRESULT CFontObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A font that a setter has already taken is kept. The base class gets the message only after
    // the font is in place.
    if (msg == WM_OBJ_INITSCRIPT && m_pFont == nullptr) {
        TakeFont();
    }
    return CContentObj::WindowProc(msg, wParam, lParam);
}

// Both branches must keep the same field order: base data, face, size, type. The size travels as
// an unsigned byte, so -12 is written as 244 and the cast turns it back into -12.
int CFontObj::Serialization(CZVMLArchive& ar) {
    CContentObj::Serialization(ar);
    if (ar.IsLoading()) {
        BYTE size = 0;
        ar >> m_strFace >> size >> m_bType;
        m_cSize = static_cast<signed char>(size);
    } else {
        ar << m_strFace << static_cast<BYTE>(m_cSize) << m_bType;
    }
    return 1;
}

// The font pointer is not copied: two objects would then each release a use that was counted once.
CZVMLObj& CFontObj::operator=(CZVMLObj& other) {
    if (auto* source = dynamic_cast<CFontObj*>(&other); source != nullptr && source != this) {
        m_strFace = source->m_strFace;
        m_cSize = source->m_cSize;
        m_bType = source->m_bType;
    }
    return CContentObj::operator=(other);
}
