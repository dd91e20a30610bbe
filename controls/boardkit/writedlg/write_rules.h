// write_rules.h: the widget-free rules of the write dialogs: which field texts a host record can
// carry, the title checks, the attachment filter and kinds, what a dropped file becomes, the text
// the body starts with, the end-date check, and where the body and panic files go. Texts are
// CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace writedlg {

// A field the host's records carry as one field: no '|', zero byte, byte 4, CR or LF.
bool FieldAllowed(std::string_view text);

// Empty or blanks only.
bool TitleBlank(std::string_view title);

// The "♣" rule: a title whose "♣" has only blanks, tabs and CRs before it becomes the text after
// it; any other title stays as it is.
std::string ApplyClubRule(std::string_view title);

// The first maxBytes bytes of a title, never half a double-byte character.
std::string CutTitle(std::string_view title, std::size_t maxBytes = 500);

// The file dialog filter the attachment kinds ("JPG|VIV|...") give.
std::string AttachmentFilter(std::string_view kinds);

// The general form shows its attach button only for kinds naming JPG, VIV or RA.
bool KindsAllowAttachment(std::string_view kinds);

// A file dropped on the general form is attached when its upper-cased name carries an extension
// the kinds allow; otherwise the base loads it into the body.
bool DropAttaches(std::string_view path, std::string_view kinds);

// A file dropped on the register dialog.
enum class PdsDrop { Text, Data, Ask };
PdsDrop ClassifyPdsDrop(std::string_view path);

// An end date of exactly eight digits.
bool EndDateValid(std::string_view text);

// The text a new body starts with and where the caret stands.
struct InitialBody {
    std::string text;
    std::size_t caret = 0; // a byte offset into text
};
struct HeadTailSettings {
    std::string headWord;
    std::string tailWord;
    int autoHead = 0; // head and tail words put in by themselves
    int autoBody = 0; // quote the answered text
};
// reply: the dialog answers a text, so the clipboard's quoted text goes in; clipboard is that text.
// Nothing applies: nullopt.
std::optional<InitialBody> ComposeInitialBody(const HeadTailSettings& words, bool reply,
                                              std::string_view clipboard);
// The head words at the start and the tail words at the end of body.
InitialBody WrapHeadTail(std::string_view body, std::string_view head, std::string_view tail);

// The lines of a body edit's text (CR LF, LF or CR end a line); a last empty line counts.
std::vector<std::string> SplitLines(std::string_view text);

// Writes every line followed by CR LF; false when the file cannot be written whole.
bool WriteLinesFile(const std::string& path, const std::vector<std::string>& lines);

// The private folder of this process's body files (0700, made once under the system's temporary
// folder); empty when it cannot be made.
std::string PrivateBodyFolder();
// That folder's "veskwrite.tmp"; empty without the folder.
std::string BodyFilePath();

// The folder a panic save goes to: downDir when it is an absolute path, else the "DOWN" folder
// beside the program folder exeDir when that is absolute; empty when neither is.
std::string PanicFolder(const std::string& downDir, const std::string& exeDir);

// A file name chosen for a text inside folder: an absolute path stays; a bare or relative name is
// put inside folder and may not climb out of it (nullopt).
std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& chosen);

} // namespace writedlg
