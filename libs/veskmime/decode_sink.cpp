// decode_sink.cpp: the decoder's parser callbacks. Each start callback names its callback object
// after its kind and counter ("Message3", "BasicPart2"); every other callback tells by that name
// which kind of record it is about and works on the current record of that kind.
//
// Where a body goes: a named part is saved under its (guarded) name; an unnamed part inside a
// multipart/related that has a Content-ID or Content-Location is an inline resource under a generated
// "vesk_inline" name; an unnamed part with a disposition cannot be placed (code 23); the HTML version
// of an alternative, and elsewhere the message's first plain or HTML text, is body text
// ("veskmail<n>.txt"). An alternative without an HTML version shows its plain one. Any other part is
// kept as an attachment under a generated name, so that nothing of the letter is lost.
#include "libs/veskmime/decode_sink.h"

#include "libs/veskmime/body_decoders.h"
#include "libs/veskmime/decode_records.h"
#include "libs/veskmime/mime_files.h"
#include "libs/veskmime/part_extension.h"
#include "libs/veskmime/part_names.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <cstring>
#include <new>

using platform::EqualsNoCase;

namespace veskmime {
namespace {

// Both values go into DecodeState::result and equal kParseError and kOutOfMemory of CDecodeMime,
// so a change on one side needs the same change on the other.
constexpr int kUnplaceablePart = 23;
constexpr int kOutOfMemory = 40;

using Message = tag_veskmime_message_t;
using MultiPart = tag_veskmime_multiPart_t;
using BasicPart = tag_veskmime_basicPart_t;

enum class Kind { None, Message, MultiPart, BasicPart };

// The order of the tests matters little between the kinds except for "MessagePart", which contains
// "Message" and so counts as Kind::Message: its headers and encoding go to the message record
// current at that moment. A null object, as NewObject returns when memory runs out, gives None,
// and the callbacks that ask for the kind then leave the records alone.
Kind KindOf(void* object) {
    const char* name = static_cast<const char*>(object);
    if (name == nullptr) {
        return Kind::None;
    }
    if (std::strstr(name, "Message") != nullptr) {
        return Kind::Message;
    }
    if (std::strstr(name, "MultiPart") != nullptr) {
        return Kind::MultiPart;
    }
    return std::strstr(name, "BasicPart") != nullptr ? Kind::BasicPart : Kind::None;
}

// Runs a callback's work: memory exhaustion becomes code 40, a file failure is kept for the caller.
template <typename Work> void Guarded(Work work) {
    // No exception leaves this function, so none unwinds through the parser that called the
    // callback. The failure is left in the shared state instead, where PlaceBody and
    // OnEndMultiPart look before they save anything more.
    DecodeState& state = State();
    try {
        work(state);
    } catch (const std::bad_alloc&) {
        // Replaces a code set earlier in the decode, so running out of memory wins over, say, a 23
        // from an unplaceable part.
        state.result = kOutOfMemory;
    } catch (...) {
        // Only the first failure is kept; later ones are dropped, as they may be mere consequences
        // of it.
        if (!state.fileError) {
            state.fileError = std::current_exception();
        }
    }
}

void* NewObject(const char* kind, int number) {
    // The name is built in memory from mime_malloc, and no callback here frees it. 32 bytes are
    // enough: the longest kind, "MessagePart", has 11 characters, an int takes at most 11 more
    // with its sign, and the end mark makes 23.
    char* object = static_cast<char*>(mime_malloc(32));
    if (object == nullptr) {
        State().result = kOutOfMemory;
        return nullptr;
    }
    std::snprintf(object, 32, "%s%d", kind, number);
    return object;
}

void AppendHeader(Message* message, const char* name, const char* value) {
    // The list belongs to the message, whose destructor frees it from the first header on. The
    // tail pointer lets each header be added at the end without a walk, which keeps arrival order,
    // and with it the meaning of "first header of that name".
    mime_header* header = mime_header_new(name, value);
    if (header == nullptr) {
        State().result = kOutOfMemory;
        return;
    }
    if (message->lastHeader != nullptr) {
        message->lastHeader->next = header;
    } else {
        message->headers = header;
    }
    message->lastHeader = header;
}

// The name of the parameters, when the part has none yet.
void TakeParamName(DecodeState& state, const char* params) {
    BasicPart* part = state.currentPart;
    // The first name wins. Content type parameters, disposition parameters and the description all
    // compete for it, so the order in which the parser reports them decides which one names the
    // file.
    if (part == nullptr || part->named) {
        return;
    }
    ParamName name = NameFromParams(params);
    if (name.code != 0) {
        // A name that cannot be decoded fails the decode, not just this part: with a nonzero
        // result PlaceBody saves no further body.
        state.result = name.code;
    } else if (name.found) {
        // The name may still be empty after BareName. The part counts as named all the same, and
        // PlaceBody then puts a generated name in its place.
        part->named = true;
        part->fileName = BareName(name.name);
    }
}

// A name for a part the message did not name usably: "vesk_part<n>" with the extension of its type.
std::string GeneratedName(const DecodeState& state, const BasicPart& part) {
    // Part 4 gets "vesk_part4" plus the extension. UniqueName is still needed, because the message
    // itself may have named another part that way.
    std::string extension = ExtensionForType(part.type, part.subtype);
    return UniqueName(state, "vesk_part" + std::to_string(part.number) + extension);
}

std::string InlineName(DecodeState& state, const BasicPart& part) {
    std::string extension = ExtensionForType(part.type, part.subtype);
    std::uniform_int_distribution<int> number(0, 32767);
    std::string name;
    // Two draws are written one after the other without a separator, so different pairs can give
    // the same digits: 12 and 345 make "vesk_inline12345", and so do 123 and 45. The draw is
    // repeated until the name is free.
    do {
        name = "vesk_inline" + std::to_string(number(state.random)) + std::to_string(number(state.random)) +
               extension;
    } while (IsNameTaken(state, name));
    return name;
}

// Creates the part's file, enters the part in the saved-part list and writes the decoded body.
void Save(DecodeState& state, std::unique_ptr<BasicPart> owned, std::string_view body) {
    // The raw pointer stays good after the move into savedParts, since only the ownership changes
    // hands. The caller must have set the file name, disposition and body-text flag by now, as the
    // name is used at once.
    BasicPart* part = owned.get();
    state.takenNames.insert(LowerName(part->fileName));
    OutFile out(state.outputFolder + part->fileName);
    // The part is listed once its file is open but before the body is written, so a failure to
    // open leaves no entry, while a failure during writing leaves one for an incomplete file.
    state.savedParts.push_back(std::move(owned));
    if (part->bodyText) {
        // The flag stops a second loose text of the same message from becoming body text; the
        // counter tells OnEndMultiPart whether any body text was saved since an alternative began.
        part->message->hasBodyText = true;
        ++state.bodyTextsSaved;
    }
    // An encoding of -1 means the part stated none, and the message's own encoding applies. If
    // that is -1 too, or is neither base64 nor quoted-printable, the bytes are written unchanged.
    int encoding = part->encoding != -1 ? part->encoding : part->message->encoding;
    if (encoding == MIME_ENC_BASE64) {
        WriteBase64Body(body, out);
    } else if (encoding == MIME_ENC_QUOTED_PRINTABLE) {
        WriteQuotedPrintableBody(body, out);
    } else {
        out.Write(body);
    }
    out.Close();
}

void SaveAsBodyText(DecodeState& state, std::unique_ptr<BasicPart> part, std::string_view body) {
    // The number is the part's own, not a count of body texts: if the second basic part is the
    // first body text, its file is "veskmail2.txt".
    part->fileName = "veskmail" + std::to_string(part->number) + ".txt";
    part->bodyText = true;
    Save(state, std::move(part), body);
}

bool IsPlainText(const BasicPart& part) {
    // A text part without a subtype counts as plain. A part whose type was never reported still
    // has type -1 and does not, so it ends up as an attachment.
    return part.type == MIME_TYPE_TEXT && (part.subtype.empty() || EqualsNoCase(part.subtype, "plain"));
}

void PlaceBody(DecodeState& state, const char* bytes, std::size_t count) {
    BasicPart* part = state.currentPart;
    // A body is placed at most once, because saving or setting aside moves the record out of
    // unsavedPart and a further call for the same part stops here. The message must exist because
    // Save reads its encoding and sets its flag. After a failure no more files are made.
    if (part == nullptr || part->message == nullptr || !state.unsavedPart || state.result != 0 ||
        state.fileError) {
        return;
    }
    std::string_view body(bytes, count);
    MultiPart* multipart = part->multipart;
    // Only the innermost multipart counts. An HTML text in a related multipart that sits inside an
    // alternative is therefore handled as related, not as a version of the alternative.
    bool related = multipart != nullptr && EqualsNoCase(multipart->subtype, "related");
    bool alternative = multipart != nullptr && EqualsNoCase(multipart->subtype, "alternative");

    if (part->named) {
        // The name test comes first, so a named text is saved as a file even inside an alternative
        // and never becomes body text. A part without a disposition turns into an attachment; one
        // marked inline stays inline.
        part->fileName =
            UniqueName(state, part->fileName.empty() ? GeneratedName(state, *part) : part->fileName);
        if (part->disposition != MIME_DISP_INLINE) {
            part->disposition = MIME_DISP_ATTACHMENT;
        }
    } else if (part->disposition == MIME_DISP_ATTACHMENT) {
        // The code also ends the saving of all later bodies, while files already written stay.
        state.result = kUnplaceablePart;
        return;
    } else if (related && (!part->contentLocation.empty() || !part->contentId.empty())) {
        // Reached with the disposition inline or absent. It is set to inline here so that the
        // saved part is recorded as an inline resource either way.
        part->fileName = InlineName(state, *part);
        part->disposition = MIME_DISP_INLINE;
    } else if (part->disposition != -1) {
        // What is left with a disposition at this point is neither named nor a referenced resource
        // of a related multipart, for instance an unnamed inline text in a mixed one.
        state.result = kUnplaceablePart;
        return;
    } else if (alternative) {
        // Unlike the loose texts below, the HTML version is taken even when the message already
        // has a body text.
        if (part->type == MIME_TYPE_TEXT && EqualsNoCase(part->subtype, "html")) {
            SaveAsBodyText(state, std::move(state.unsavedPart), body);
        } else if (IsPlainText(*part)) {
            // The text waits in the multipart, still encoded, because an HTML version may follow.
            // OnEndMultiPart decides about it. A second plain version replaces the first.
            multipart->plainVersion = std::move(state.unsavedPart);
            multipart->plainBody.assign(body);
        }
        return; // other versions of the same content are shown through the one kept
    } else if (part->type == MIME_TYPE_TEXT && !part->message->hasBodyText &&
               (IsPlainText(*part) || EqualsNoCase(part->subtype, "html"))) {
        SaveAsBodyText(state, std::move(state.unsavedPart), body);
        return;
    } else {
        // Covers, among others, an unnamed image outside a related multipart and a second loose
        // text of a message that already has its body text.
        part->fileName = GeneratedName(state, *part);
        part->disposition = MIME_DISP_ATTACHMENT;
    }
    Save(state, std::move(state.unsavedPart), body);
}

// --- the callbacks ---

void OnHeader(mimeDataSink*, void* object, const char* name, const char* value) {
    if (name == nullptr || value == nullptr) {
        return;
    }
    Guarded([&](DecodeState& state) {
        switch (KindOf(object)) {
        case Kind::Message:
        case Kind::MultiPart:
            if (state.currentMessage != nullptr) {
                // Headers reported for a multipart are kept with the message around it, since the
                // multipart record has no header list.
                AppendHeader(state.currentMessage, name, value);
            }
            break;
        case Kind::BasicPart:
            if (state.currentPart != nullptr && EqualsNoCase(name, "Content_Location")) {
                std::string_view location = value;
                // The form with a space is tested first: it also contains "cid:", so the shorter
                // test would match it and leave the space in front. Both "cid: logo" and
                // "cid:logo" become "logo", the bare form in which the page code looks for it in a
                // tag.
                if (location.find("cid: ") != std::string_view::npos ||
                    location.find("CID: ") != std::string_view::npos) {
                    location.remove_prefix(std::min<std::size_t>(5, location.size()));
                } else if (location.find("cid:") != std::string_view::npos ||
                           location.find("CID:") != std::string_view::npos) {
                    location.remove_prefix(std::min<std::size_t>(4, location.size()));
                }
                state.currentPart->contentLocation = location;
            }
            break;
        case Kind::None:
            break;
        }
    });
}

void OnEndMessageHeader(mimeDataSink*, void*) {}

void OnContentType(mimeDataSink*, void* object, int type) {
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::MultiPart && state.currentMultiPart != nullptr) {
            state.currentMultiPart->type = type;
        } else if (KindOf(object) == Kind::BasicPart && state.currentPart != nullptr) {
            state.currentPart->type = type;
        }
    });
}

void OnContentSubType(mimeDataSink*, void* object, const char* subtype) {
    if (subtype == nullptr) {
        return;
    }
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::MultiPart && state.currentMultiPart != nullptr) {
            state.currentMultiPart->subtype = subtype;
        } else if (KindOf(object) == Kind::BasicPart && state.currentPart != nullptr) {
            state.currentPart->subtype = subtype;
        }
    });
}

void OnNameParams(mimeDataSink*, void* object, const char* params) {
    if (params == nullptr) {
        return;
    }
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::MultiPart && state.currentMultiPart != nullptr) {
            MultiPart* multipart = state.currentMultiPart;
            ParamName name = NameFromParams(params);
            // A name that cannot be decoded is passed over here and leaves the result alone, in
            // contrast to a basic part, whose file would depend on it.
            if (multipart->name.empty() && name.code == 0) {
                multipart->name = name.name;
            }
        } else if (KindOf(object) == Kind::BasicPart) {
            TakeParamName(state, params);
        }
    });
}

void OnContentId(mimeDataSink*, void* object, const char* id) {
    if (id == nullptr) {
        return;
    }
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::BasicPart && state.currentPart != nullptr) {
            std::string_view text = id;
            // Drops the first and last character, the angle brackets around the id: of six
            // characters the middle four remain. The size test matters because size minus 2 would
            // wrap around for a single character.
            if (text.find('<') != std::string_view::npos && text.size() >= 2) {
                text = text.substr(1, text.size() - 2);
            }
            state.currentPart->contentId = text;
        }
    });
}

void OnIgnoredText(mimeDataSink*, void*, const char*) {}

void OnContentDisposition(mimeDataSink*, void* object, int disposition) {
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::MultiPart && state.currentMultiPart != nullptr) {
            state.currentMultiPart->disposition = disposition;
        } else if (KindOf(object) == Kind::BasicPart && state.currentPart != nullptr) {
            // Has to arrive before the body, since PlaceBody chooses by it. Until then it is -1,
            // which stands for no disposition.
            state.currentPart->disposition = disposition;
        }
    });
}

void OnContentDescription(mimeDataSink*, void* object, const char* description) {
    if (description == nullptr) {
        return;
    }
    Guarded([&](DecodeState& state) {
        BasicPart* part = state.currentPart;
        if (KindOf(object) != Kind::BasicPart || part == nullptr || part->named) {
            return;
        }
        bool removed = false;
        std::string name = NameFromDescription(description, removed);
        // From here on the part is named, so parameters that arrive later no longer change the
        // name, and even a plain text with a description is saved as a file, not shown as body
        // text.
        part->named = true;
        part->fileName = BareName(name);
        // When the name was cut down, the full description is kept as a reference of the part: as
        // its content id if it has none yet, otherwise as its location, replacing the one there.
        if (removed) {
            (part->contentId.empty() ? part->contentId : part->contentLocation) = description;
        }
    });
}

void OnContentEncoding(mimeDataSink*, void* object, int encoding) {
    Guarded([&](DecodeState& state) {
        switch (KindOf(object)) {
        case Kind::Message:
            if (state.currentMessage != nullptr) {
                // Serves as the default for parts that state no encoding of their own; Save falls
                // back on it.
                state.currentMessage->encoding = encoding;
            }
            break;
        case Kind::MultiPart:
            if (state.currentMultiPart != nullptr) {
                state.currentMultiPart->encoding = encoding;
            }
            break;
        case Kind::BasicPart:
            if (state.currentPart != nullptr) {
                state.currentPart->encoding = encoding;
            }
            break;
        case Kind::None:
            break;
        }
    });
}

void* OnStartMessage(mimeDataSink*) {
    void* object = nullptr;
    Guarded([&](DecodeState& state) {
        int number = ++state.messageCount;
        auto message = std::make_unique<Message>();
        message->number = number;
        // The links record where the message sits: the multipart around it, and the message that
        // OnEndMessage makes current again. The record itself stays in the list after its end, as
        // saved parts and the page still point to it.
        message->multipart = state.currentMultiPart;
        message->enclosing = state.currentMessage;
        state.currentMessage = message.get();
        state.messages.push_back(std::move(message));
        object = NewObject("Message", number);
    });
    return object;
}

void OnEndMessage(mimeDataSink*, void* object) {
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::Message && state.currentMessage != nullptr) {
            state.currentMessage = state.currentMessage->enclosing;
        }
    });
}

void* OnStartMessagePart(mimeDataSink*) {
    void* object = nullptr;
    // Makes no record, only a name, but takes a number from the message counter. Message numbers
    // can thus have gaps: after "Message1" and "MessagePart2" the next message is number 3.
    Guarded([&](DecodeState& state) { object = NewObject("MessagePart", ++state.messageCount); });
    return object;
}

// Must not step back to the enclosing message: the start made no message current, so there is
// nothing to undo.
void OnEndMessagePart(mimeDataSink*, void*) {}

void* OnStartMultiPart(mimeDataSink*) {
    void* object = nullptr;
    Guarded([&](DecodeState& state) {
        int number = ++state.multiPartCount;
        auto multipart = std::make_unique<MultiPart>();
        multipart->number = number;
        multipart->message = state.currentMessage;
        multipart->enclosing = state.currentMultiPart;
        // Remembered so that the end can tell whether any body text was saved in between,
        // including in multiparts nested inside this one.
        multipart->bodyTextsAtStart = state.bodyTextsSaved;
        state.currentMultiPart = multipart.get();
        state.multiParts.push_back(std::move(multipart));
        object = NewObject("MultiPart", number);
    });
    return object;
}

void OnEndMultiPart(mimeDataSink*, void* object) {
    Guarded([&](DecodeState& state) {
        MultiPart* multipart = state.currentMultiPart;
        if (KindOf(object) != Kind::MultiPart || multipart == nullptr) {
            return;
        }
        // Done before the checks below, so the enclosing multipart is current again whether or not
        // a plain version gets saved.
        state.currentMultiPart = multipart->enclosing;
        // With a count of 0 at the start, an HTML version raises it to 1 and the plain one is
        // dropped; if it is still 0, the plain one becomes the body text. It then enters the saved
        // parts here, after parts whose bodies arrived later than its own.
        if (multipart->plainVersion && state.bodyTextsSaved == multipart->bodyTextsAtStart &&
            state.result == 0 && !state.fileError) {
            std::string body;
            body.swap(multipart->plainBody);
            SaveAsBodyText(state, std::move(multipart->plainVersion), body);
        }
        multipart->plainVersion.reset();
        multipart->plainBody.clear();
    });
}

void* OnStartBasicPart(mimeDataSink*) {
    void* object = nullptr;
    Guarded([&](DecodeState& state) {
        int number = ++state.basicPartCount;
        auto part = std::make_unique<BasicPart>();
        part->number = number;
        part->message = state.currentMessage;
        part->multipart = state.currentMultiPart;
        // currentPart only points; unsavedPart owns the record until PlaceBody hands it on.
        // Numbers are used up even by parts that are never saved.
        state.currentPart = part.get();
        state.unsavedPart = std::move(part);
        object = NewObject("BasicPart", number);
    });
    return object;
}

void OnPartBody(mimeDataSink*, void* object, const char* bytes, size_t count) {
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::BasicPart) {
            PlaceBody(state, bytes, count);
        }
    });
}

void OnEndBasicPart(mimeDataSink*, void* object) {
    Guarded([&](DecodeState& state) {
        if (KindOf(object) == Kind::BasicPart) {
            // Frees a part that was not saved, such as a version of an alternative that is not
            // shown or a part without a body. The pointer is cleared along with it, since it would
            // otherwise dangle.
            state.unsavedPart.reset();
            state.currentPart = nullptr;
        }
    });
}

void OnBoundary(mimeDataSink*, void*, const char*) {}

} // namespace

void FillDecodeSink(mimeDataSink* sink) {
    // Both header events share one callback, and so do both parameter events, so a file name
    // counts the same whether it came with the content type or the disposition. Events the decoder
    // has no use for get empty callbacks.
    sink->header = OnHeader;
    sink->addHeader = OnHeader;
    sink->endMessageHeader = OnEndMessageHeader;
    sink->contentType = OnContentType;
    sink->contentSubType = OnContentSubType;
    sink->contentTypeParams = OnNameParams;
    sink->contentID = OnContentId;
    sink->contentMD5 = OnIgnoredText;
    sink->contentDisposition = OnContentDisposition;
    sink->contentDispParams = OnNameParams;
    sink->contentDescription = OnContentDescription;
    sink->contentEncoding = OnContentEncoding;
    sink->startMessage = OnStartMessage;
    sink->endMessage = OnEndMessage;
    sink->startBasicPart = OnStartBasicPart;
    sink->OnPartBody = OnPartBody;
    sink->endBasicPart = OnEndBasicPart;
    sink->startMultiPart = OnStartMultiPart;
    sink->boundary = OnBoundary;
    sink->endMultiPart = OnEndMultiPart;
    sink->startMessagePart = OnStartMessagePart;
    sink->endMessagePart = OnEndMessagePart;
}

} // namespace veskmime
