// text_pane_fuzz.cpp: libFuzzer target for the presentation engine's text panes (libs/zvscore), which
// show host texts in fields and take typed and pasted bytes in edit boxes. The first bytes choose the
// width and wrapping; the text (up to a zero byte) is split into lines, wrapped, and then the rest
// drives caret keys, clicks and edits. Caret keys and clicks never leave the caret on a trail byte,
// unwrapped lines are the text's lines and join by CR LF, and positions stay inside the lines. Offscreen.
#include "zvscore/dbcs_text.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include "platform/input/virtual_keys.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// After a caret key or a click (edits may leave the caret after a byte typed alone).
void CheckCaret(const CTextPaneObj& pane, bool moved) {
    const int line = pane.GetCaretYPos();
    Check(line >= 0 && line < std::max(pane.GetLineCount(), 1), "caret line");
    if (pane.GetLineCount() == 0) {
        return;
    }
    const std::string text = pane.GetLineText(line) != nullptr ? pane.GetLineText(line) : "";
    const int x = pane.GetCaretXPos();
    Check(x >= 0 && x <= static_cast<int>(text.size()), "caret offset");
    Check(!moved || x == 0 || x == static_cast<int>(text.size()) ||
              IsDBCSTrailByte(text.data(), text.data() + x) == 0,
          "caret on a trail byte");
}

const UINT kKeys[] = {VK_LEFT,  VK_RIGHT, VK_UP,   VK_DOWN,   VK_HOME,   VK_END,
                      VK_PRIOR, VK_NEXT,  VK_BACK, VK_DELETE, VK_RETURN, VK_TAB};

} // namespace

// The font libraries keep caches for the life of the process, which the leak check would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int width = 20 + data[0] * 2;
    const bool wrap = (data[1] & 1) != 0;
    const std::string all(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string text = all.substr(0, strnlen(all.c_str(), all.size()));
    const std::string moves = all.size() > text.size() ? all.substr(text.size() + 1) : std::string();

    std::unique_ptr<CFieldObj> field(
        dynamic_cast<CFieldObj*>(ZVSMgr::GetObjectMgr()->CreateObject(ZVML_FIELD)));
    const RECT area{0, 0, width, 120};
    field->SetArea(&area);
    field->SetVert(1);
    field->SetHorz(1);
    field->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    field->SetWrap(wrap ? 1 : 0);
    field->SetTextData(text.c_str());
    // One line per break and one more, less the empty line after a last break.
    const bool endsWithBreak = !text.empty() && IsLineBreakChar(text.back()) != 0;
    Check(field->GetLineCount() ==
              CountTextLines(text.data(), static_cast<int>(text.size())) - (endsWithBreak ? 1 : 0),
          "line count");
    field->RecalcArea();
    if (!wrap) {
        // Unwrapped, the lines are the text's lines, and its text is them joined by CR LF.
        const std::vector<std::string> lines = SplitTextLines(text.data(), static_cast<int>(text.size()));
        Check(field->GetLineCount() == static_cast<int>(lines.size()), "lines kept");
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Check(lines[i] == field->GetLineText(static_cast<int>(i)), "line kept");
            joined += (i > 0 ? "\r\n" : "") + lines[i];
        }
        Check(field->GetTextData() == joined, "text joined by CR LF");
    }
    field->WindowProcA(WM_SETFOCUS, 0, 0);

    std::unique_ptr<CEditBoxObj> edit(
        dynamic_cast<CEditBoxObj*>(ZVSMgr::GetObjectMgr()->CreateObject(ZVML_EDITBOX)));
    edit->SetArea(&area);
    edit->SetMultiline(wrap ? 1 : 0);
    edit->SetAutoHScroll((data[1] & 2) != 0 ? 1 : 0);
    edit->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    edit->RecalcArea();
    edit->SetTextData(text.c_str());
    edit->RecalcArea();
    edit->WindowProcA(WM_SETFOCUS, 0, 0);

    for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
        const auto op = static_cast<unsigned char>(moves[i]);
        const auto arg = static_cast<unsigned char>(moves[i + 1]);
        CTextPaneObj* pane = (op & 0x80) != 0 ? static_cast<CTextPaneObj*>(edit.get()) : field.get();
        const bool moveOp =
            ((op & 0x07) <= 1 && arg % std::size(kKeys) < 8) || (op & 0x07) == 2 || (op & 0x07) == 3;
        const POINT before{pane->GetCaretXPos(), pane->GetCaretYPos()};
        switch (op & 0x07) {
        case 0:
        case 1:
            pane->WindowProcA(WM_KEYDOWN, kKeys[arg % std::size(kKeys)], 0);
            break;
        case 2:
            pane->WindowProcA(WM_LBUTTONDOWN, 0, MAKELONG(arg, arg / 3));
            pane->WindowProcA(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(arg / 2, arg));
            pane->WindowProcA(WM_LBUTTONUP, 0, MAKELONG(arg / 2, arg));
            break;
        case 3:
            pane->WindowProcA(WM_LBUTTONDBLCLK, 0, MAKELONG(arg, arg % 40));
            break;
        case 4:
            pane->WindowProcA(WM_CHAR, arg, 0);
            break;
        case 5: {
            const char comp[3] = {static_cast<char>(0xB0 | (arg & 0x0F)),
                                  static_cast<char>(0xA1 + (arg >> 4)), 0};
            pane->WindowProcA(WM_OBJ_IMECOMP, reinterpret_cast<WPARAM>((arg & 1) != 0 ? comp : ""), 0);
            break;
        }
        case 6: {
            const char result[3] = {static_cast<char>(0xB0 | (arg & 0x0F)),
                                    static_cast<char>(0xA1 + (arg >> 4)), 0};
            pane->WindowProcA(WM_OBJ_IMERESULT, reinterpret_cast<WPARAM>(result), 0);
            break;
        }
        default:
            pane->WindowProcA(WM_KEYDOWN, VK_INSERT, 0);
            break;
        }
        // A key that did not move the caret leaves it where an edit may have put it.
        const bool moved = moveOp && before != POINT{pane->GetCaretXPos(), pane->GetCaretYPos()};
        CheckCaret(*field, moved && pane == field.get());
        CheckCaret(*edit, moved && pane == edit.get());
    }
    return 0;
}
