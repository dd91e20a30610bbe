// part_extension.cpp: the table of extensions by content type and subtype.
#include "libs/veskmime/part_extension.h"

#include "libs/veskmime/parser/vesk_libmime.h"
#include "platform/text/cp949.h"

namespace veskmime {
namespace {

// Turns a content type code and subtype into a file extension with its dot. ExtensionForType deals
// with unknown codes and an empty subtype first, then walks the constant table from the top, and
// falls back on the type alone when no row fits. No state is kept between calls.
struct Extension {
    int type;
    const char* subtype;
    const char* extension;
};

// The first row matching both type and subtype wins, so a second row for the same pair would never
// be reached. Several subtypes may share an extension, as richtext and enriched do.
constexpr Extension kExtensions[] = {
    {MIME_TYPE_TEXT, "richtext", ".rtf"},
    {MIME_TYPE_TEXT, "enriched", ".rtf"},
    {MIME_TYPE_AUDIO, "x-aiff", ".aif"},
    {MIME_TYPE_AUDIO, "aiff", ".aif"},
    {MIME_TYPE_AUDIO, "mid", ".mid"},
    {MIME_TYPE_AUDIO, "x-pn-realaudio", ".ra"},
    {MIME_TYPE_AUDIO, "x-wav", ".wav"},
    {MIME_TYPE_AUDIO, "wav", ".wav"},
    {MIME_TYPE_AUDIO, "basic", ".au"},
    {MIME_TYPE_IMAGE, "gif", ".gif"},
    {MIME_TYPE_IMAGE, "jpeg", ".jpg"},
    {MIME_TYPE_IMAGE, "bmp", ".bmp"},
    {MIME_TYPE_IMAGE, "x-MS-bmp", ".bmp"},
    {MIME_TYPE_IMAGE, "x-jg", ".art"},
    {MIME_TYPE_IMAGE, "pjpeg", ".jfif"},
    {MIME_TYPE_IMAGE, "png", ".png"},
    {MIME_TYPE_IMAGE, "tiff", ".tiff"},
    {MIME_TYPE_IMAGE, "x-xbitmap", ".xbm"},
    {MIME_TYPE_VIDEO, "mpeg", ".mpg"},
    {MIME_TYPE_VIDEO, "x-msvideo", ".avi"},
    {MIME_TYPE_VIDEO, "x-mpeg", ".mp2"},
    {MIME_TYPE_VIDEO, "quicktime", ".mov"},
    {MIME_TYPE_APPLICATION, "x-x509-ca-cert", ".crt"},
    {MIME_TYPE_APPLICATION, "x-cdf", ".cdf"},
    {MIME_TYPE_APPLICATION, "x-aim", ".aim"},
    {MIME_TYPE_APPLICATION, "vnd.ms-artgalry", ".cil"},
    {MIME_TYPE_APPLICATION, "x-compress", ".z"},
    {MIME_TYPE_APPLICATION, "msexcel", ".xls"},
    {MIME_TYPE_APPLICATION, "vnd.ms-excel", ".xls"},
    {MIME_TYPE_APPLICATION, "xlc", ".xlc"},
    {MIME_TYPE_APPLICATION, "futuresplash", ".spl"},
    {MIME_TYPE_APPLICATION, "x-gzip", ".gz"},
    {MIME_TYPE_APPLICATION, "x-internet-signup", ".isp"},
    {MIME_TYPE_APPLICATION, "vnd.lotus-screencam", ".scm"},
    {MIME_TYPE_APPLICATION, "mac-binhex40", ".hqx"},
    {MIME_TYPE_APPLICATION, "vnd.ms-powerpoint", ".ppt"},
    {MIME_TYPE_APPLICATION, "ppt", ".ppt"},
    {MIME_TYPE_APPLICATION, "pdf", ".pdf"},
    {MIME_TYPE_APPLICATION, "postscript", ".ps"},
    {MIME_TYPE_APPLICATION, "pot", ".pot"},
    {MIME_TYPE_APPLICATION, "pps", ".pps"},
    {MIME_TYPE_APPLICATION, "pre-encrypted", ".enc"},
    {MIME_TYPE_APPLICATION, "x-shockwave-flash", ".swf"},
    {MIME_TYPE_APPLICATION, "x-tar", ".tar"},
    {MIME_TYPE_APPLICATION, "rtf", ".rtf"},
    {MIME_TYPE_APPLICATION, "msword", ".doc"},
    {MIME_TYPE_APPLICATION, "x-zip-compressed", ".zip"},
};

} // namespace

std::string ExtensionForType(int type, std::string_view subtype) {
    // Relies on the codes being contiguous from 0 to 4: -1 or 5 gives ".out", even when the
    // subtype is empty.
    if (type < MIME_TYPE_TEXT || type > MIME_TYPE_APPLICATION) {
        return ".out";
    }
    // Must come before the fallback below, or a text part without subtype would get ".txt".
    if (subtype.empty()) {
        return {};
    }
    for (const Extension& known : kExtensions) {
        // The type counts as well as the subtype: "rtf" is listed under application, so text with
        // subtype "rtf" passes it by and ends as ".txt".
        if (known.type == type && platform::EqualsNoCase(known.subtype, subtype)) {
            return known.extension;
        }
    }
    // text/plain has no row and gets its ".txt" here; an unlisted subtype of another type gets an
    // empty extension.
    return type == MIME_TYPE_TEXT ? ".txt" : "";
}

} // namespace veskmime
