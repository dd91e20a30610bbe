// file_types.cpp: the parser's table of file extensions and the content type, parameters and transfer
// encoding that a file of that kind is sent with.
#include "libs/veskmime/parser/vesk_libmime.h"

#include <strings.h>

namespace {

// One row of the table. The extension is written without its dot, and params is an empty string,
// not null, where the type has none. The pointers refer to string literals, so they stay valid for
// the whole run.
struct FileType {
    const char* extension;
    int type;
    const char* subtype;
    const char* params;
};

// Texts carry the code page the client writes in; everything is sent in base64 so that any bytes and
// any line length travel unchanged.
constexpr const char* kKoreanText = "charset=\"ks_c_5601-1987\"";

// Searched from the top and the first match wins, so a second row for the same extension would
// never be reached. The order of rows has no other effect. Rows that share a type differ in the
// extension alone, as jpg, jpeg and jpe all give image/jpeg.
constexpr FileType kTypes[] = {
    {"txt", MIME_TYPE_TEXT, "plain", kKoreanText},
    {"text", MIME_TYPE_TEXT, "plain", kKoreanText},
    {"htm", MIME_TYPE_TEXT, "html", kKoreanText},
    {"html", MIME_TYPE_TEXT, "html", kKoreanText},
    {"aif", MIME_TYPE_AUDIO, "x-aiff", ""},
    {"aiff", MIME_TYPE_AUDIO, "x-aiff", ""},
    {"mid", MIME_TYPE_AUDIO, "mid", ""},
    {"midi", MIME_TYPE_AUDIO, "mid", ""},
    {"ra", MIME_TYPE_AUDIO, "x-pn-realaudio", ""},
    {"wav", MIME_TYPE_AUDIO, "wav", ""},
    {"au", MIME_TYPE_AUDIO, "basic", ""},
    {"mp3", MIME_TYPE_AUDIO, "mpeg", ""},
    {"gif", MIME_TYPE_IMAGE, "gif", ""},
    {"jpg", MIME_TYPE_IMAGE, "jpeg", ""},
    {"jpeg", MIME_TYPE_IMAGE, "jpeg", ""},
    {"jpe", MIME_TYPE_IMAGE, "jpeg", ""},
    {"jfif", MIME_TYPE_IMAGE, "pjpeg", ""},
    {"bmp", MIME_TYPE_IMAGE, "bmp", ""},
    {"png", MIME_TYPE_IMAGE, "png", ""},
    {"tif", MIME_TYPE_IMAGE, "tiff", ""},
    {"tiff", MIME_TYPE_IMAGE, "tiff", ""},
    {"xbm", MIME_TYPE_IMAGE, "x-xbitmap", ""},
    {"art", MIME_TYPE_IMAGE, "x-jg", ""},
    {"mpg", MIME_TYPE_VIDEO, "mpeg", ""},
    {"mpeg", MIME_TYPE_VIDEO, "mpeg", ""},
    {"mp2", MIME_TYPE_VIDEO, "x-mpeg", ""},
    {"avi", MIME_TYPE_VIDEO, "x-msvideo", ""},
    {"mov", MIME_TYPE_VIDEO, "quicktime", ""},
    {"crt", MIME_TYPE_APPLICATION, "x-x509-ca-cert", ""},
    {"z", MIME_TYPE_APPLICATION, "x-compress", ""},
    {"xls", MIME_TYPE_APPLICATION, "vnd.ms-excel", ""},
    {"gz", MIME_TYPE_APPLICATION, "x-gzip", ""},
    {"hqx", MIME_TYPE_APPLICATION, "mac-binhex40", ""},
    {"ppt", MIME_TYPE_APPLICATION, "vnd.ms-powerpoint", ""},
    {"pps", MIME_TYPE_APPLICATION, "pps", ""},
    {"pdf", MIME_TYPE_APPLICATION, "pdf", ""},
    {"ps", MIME_TYPE_APPLICATION, "postscript", ""},
    {"swf", MIME_TYPE_APPLICATION, "x-shockwave-flash", ""},
    {"tar", MIME_TYPE_APPLICATION, "x-tar", ""},
    {"rtf", MIME_TYPE_APPLICATION, "rtf", ""},
    {"doc", MIME_TYPE_APPLICATION, "msword", ""},
    {"zip", MIME_TYPE_APPLICATION, "x-zip-compressed", ""},
    {"exe", MIME_TYPE_APPLICATION, "octet-stream", ""},
    {"bin", MIME_TYPE_APPLICATION, "octet-stream", ""},
};

} // namespace

// Returns 0 when the record is filled and 1 otherwise. The extension must come without its dot:
// "TXT" matches the txt row, while ".txt" and an empty string match nothing.
extern "C" int getFileMIMEType(const char* extension, mime_file_type* record) {
    if (extension == nullptr || record == nullptr) {
        return 1;
    }
    for (const FileType& known : kTypes) {
        if (strcasecmp(known.extension, extension) == 0) {
            // The record receives pointers to the table's literals, not copies, so the caller must
            // not free them.
            record->type = known.type;
            record->subtype = known.subtype;
            record->params = known.params;
            // The encoding is not a column of the table, since it is the same for each row.
            record->encoding = MIME_ENC_BASE64;
            return 0;
        }
    }
    // An unknown extension leaves the record untouched, so the caller has to supply its own
    // default type.
    return 1;
}
