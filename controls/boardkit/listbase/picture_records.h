// picture_records.h: the widget-free rules of an item's pictures and media: the picture count and
// sizes of the item information, the picture data record of the stream driver and the file it
// names, the picture cache names, where the picture window goes, and the media names with the
// video player's arguments. Texts are CP949 bytes.
#pragma once

#include "controls/boardkit/listbase/item_cache.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listbase {

// More pictures than this count as this many.
constexpr int kMaxPictures = 256;

// "w h": two decimal numbers separated by a blank (of the first 63 bytes), both above 0; else none.
PictureSize ParsePictureSize(std::string_view text);

struct ItemPictures {
    int count = 0;
    std::vector<PictureSize> sizes; // count entries
};

// The item information's field 1 (the count) and the sizes in the fields from 2 on; sizes are read
// only from fields present.
ItemPictures ParseItemPictures(const std::vector<std::string>& fields);

// A picture data record: the step ('A' first block written, 'C' more written, 'B' complete) and the
// file's path. None unless the record has exactly three fields and a known step.
struct PictureRecord {
    char step = 0;
    std::string path;
};
std::optional<PictureRecord> ParsePictureRecord(std::string_view record);

// The named file when it lies inside the stream folder (both resolved without links) and is a
// regular file; else none.
std::optional<std::string> ResolveStreamFile(const std::string& streamFolder, const std::string& path);

// The file's extension after its last "." in upper case when it is 1 to 4 letters or digits, else
// "JPG".
std::string CacheExtension(std::string_view path);
// "<folder>/<page>_<key>_<count>_<index>.<ext>", index below 1 counting as 0; empty when a part
// from the host is unsafe as a name.
std::string PictureCachePath(const std::string& folder, const std::string& page, const std::string& key,
                             int count, int index, const std::string& extension);

// Where the picture window of a picture of w x h goes in a control (header height, client size):
// the rectangle it is created over and the one it is placed at once the size is known. A picture
// without a usable size gets a one-pixel rectangle and is not counted as shown.
struct PicturePlacement {
    QRect create;
    QRect placed;
    bool shown = false;
};
PicturePlacement PlacePicture(QSize picture, int headerHeight, QSize client);

// The first field of a media record that names a sound (".RA", ".RM") or video (".VIV") clip.
std::string FindMediaName(std::string_view record);
enum class MediaKind { kNone, kSound, kVideo };
MediaKind KindOfMedia(std::string_view name);
// The video player's arguments: "-f" and the clip's name in one, then its window of 180 x 145 centred
// over the control's screen rectangle; empty when the name holds control bytes or backslashes, or is a
// path to anywhere but a file directly inside clipFolder (where the driver writes streamed clips).
std::vector<std::string> VideoPlayerArguments(const std::string& name, const QRect& controlOnScreen,
                                              const std::string& clipFolder);

} // namespace listbase
