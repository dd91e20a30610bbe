// decode_page.cpp: the page "veskmail.html" that shows a decoded letter: the body texts of the message
// and of the messages enclosed in it one after the other, plain texts turned into HTML, HTML texts
// with their references to inline resources pointed at the saved files.
#include "libs/veskmime/decode_mime.h"

#include "libs/veskmime/decode_records.h"
#include "libs/veskmime/message_pump.h"
#include "libs/veskmime/mime_files.h"
#include "platform/text/cp949.h"

#include <vector>

using namespace veskmime;
using platform::EqualsNoCase;

namespace {

constexpr std::size_t kTextBlock = 13107;
constexpr std::size_t kHtmlBlock = 131072;
constexpr std::string_view kDivider = "<br><br><hr><br>\r\n";

// Bytes of the body texts and header values as HTML text; Korean bytes stay as they are.
std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\n<br>";
            break;
        case ' ':
            out += "&nbsp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool ShowsInPage(const tag_veskmime_basicPart_t& part) {
    return part.bodyText || (part.disposition == MIME_DISP_INLINE && part.type == MIME_TYPE_TEXT &&
                             (EqualsNoCase(part.subtype, "plain") || EqualsNoCase(part.subtype, "html")));
}

} // namespace

void CDecodeMime::LookUpMailBaseContent() {
    const DecodeState& state = State();
    OutFile page(state.outputFolder + "veskmail.html");
    int announced = 1;
    for (std::size_t i = 0; i < state.savedParts.size(); ++i) {
        const tag_veskmime_basicPart_t& part = *state.savedParts[i];
        if (!ShowsInPage(part)) {
            continue;
        }
        if (i > 0) {
            page.Write(kDivider);
            if (part.message->number != announced) {
                // A message block: the enclosed message's sender and subject.
                for (mime_header* header = part.message->headers; header != nullptr; header = header->next) {
                    if (EqualsNoCase(header->name, "from") || EqualsNoCase(header->name, "subject")) {
                        page.Write(header->name);
                        page.Write(": ");
                        page.Write(EscapeText(header->value));
                        page.Write("<br>\r\n");
                    }
                }
                page.Write("<br>\r\n");
                announced = part.message->number;
            }
        }
        if (EqualsNoCase(part.subtype, "html")) {
            ChangeResourceCIDInHtml(page, part.fileName);
        } else {
            ChangeTextToHtml(page, part.fileName);
        }
    }
    page.Close();
}

void CDecodeMime::ChangeTextToHtml(OutFile& page, const std::string& partFile) {
    InFile in(State().outputFolder + partFile);
    page.Write("<html>\r\n<body>\r\n");
    std::vector<char> block(kTextBlock);
    for (;;) {
        PumpWaitingMessages();
        std::size_t got = in.Read(block.data(), block.size());
        page.Write(EscapeText(std::string_view(block.data(), got)));
        if (got < block.size()) {
            break;
        }
    }
    page.Write("\r\n</body>\r\n</html>\r\n");
}

// Tags are collected whole (across blocks) so that an image or background reference to an inline part
// ("cid:<id>" or the part's location) can be replaced by the saved file's name. A "<" inside a tag
// nests; line ends inside a tag are dropped; a tag unfinished at the end is copied as it stood.
void CDecodeMime::ChangeResourceCIDInHtml(OutFile& page, const std::string& partFile) {
    InFile in(State().outputFolder + partFile);
    bool inTag = false;
    int depth = 0;
    std::string tagText;
    std::string tagRaw;
    std::string out;
    std::vector<char> block(kHtmlBlock);

    auto endTag = [&] {
        if (tagText.empty()) {
            return;
        }
        std::string lower = tagText;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        const tag_veskmime_basicPart_t* part = nullptr;
        if (lower.find("img") != std::string::npos || lower.find("background") != std::string::npos) {
            part = SearchInlineFileAboutCID(tagText);
        }
        out += '<';
        if (part == nullptr) {
            out += tagText;
        } else {
            const std::string& ref = part->contentId.empty() ? part->contentLocation : part->contentId;
            std::size_t at = tagText.find(ref);
            std::size_t before = at;
            if (at >= 4 && EqualsNoCase(std::string_view(tagText).substr(at - 4, 4), "cid:")) {
                before -= 4;
            }
            out.append(tagText, 0, before);
            out += part->fileName;
            out.append(tagText, at + ref.size());
        }
        out += '>';
    };

    for (;;) {
        PumpWaitingMessages();
        std::size_t got = in.Read(block.data(), block.size());
        for (std::size_t i = 0; i < got; ++i) {
            char c = block[i];
            if (inTag) {
                tagRaw += c;
            }
            if (c == '<') {
                if (depth == 0) {
                    depth = 1;
                    inTag = true;
                    tagText.clear();
                    tagRaw.assign(1, c);
                    continue;
                }
                ++depth;
            } else if (c == '>' && inTag) {
                if (--depth == 0) {
                    inTag = false;
                    endTag();
                    continue;
                }
            }
            if (!inTag) {
                out += c;
            } else if (c != '\r' && c != '\n') {
                tagText += c;
            }
        }
        page.Write(out);
        out.clear();
        if (got < block.size()) {
            break;
        }
    }
    if (inTag) {
        page.Write(tagRaw);
    }
}
