// decode_records.h: the decoded message model. It is state of the library module, shared by every
// CDecodeMime: the records of the messages, multiparts and saved parts of the decode under way (or
// the last one), their counters and the result code. One decode runs at a time.
#pragma once

#include "libs/veskmime/parser/vesk_libmime.h"

#include <exception>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

struct tag_veskmime_multiPart_t;

struct tag_veskmime_message_t {
    mime_header* headers = nullptr; // in arrival order
    mime_header* lastHeader = nullptr;
    int encoding = -1;
    bool hasBodyText = false;
    int number = 0;
    tag_veskmime_multiPart_t* multipart = nullptr;
    tag_veskmime_message_t* enclosing = nullptr; // current again when this one ends

    tag_veskmime_message_t() = default;
    tag_veskmime_message_t(const tag_veskmime_message_t&) = delete;
    tag_veskmime_message_t& operator=(const tag_veskmime_message_t&) = delete;
    ~tag_veskmime_message_t() { mime_header_freeAll(headers); }
};

struct tag_veskmime_basicPart_t {
    bool named = false;   // the message named the part (the name may still need replacing)
    std::string fileName; // inside the output folder, once saved
    int disposition = -1;
    int type = -1;
    std::string subtype;
    std::string contentId;
    std::string contentLocation;
    int encoding = -1;
    bool bodyText = false;
    int number = 0;
    tag_veskmime_message_t* message = nullptr;
    tag_veskmime_multiPart_t* multipart = nullptr;
};

struct tag_veskmime_multiPart_t {
    std::string subtype;
    int type = -1;
    int disposition = -1;
    int encoding = -1;
    std::string name;
    int number = 0;
    tag_veskmime_message_t* message = nullptr;
    tag_veskmime_multiPart_t* enclosing = nullptr; // current again when this one ends

    // An alternative keeps its plain-text version aside: it becomes the body text only when no other
    // version inside the alternative did.
    int bodyTextsAtStart = 0;
    std::unique_ptr<tag_veskmime_basicPart_t> plainVersion;
    std::string plainBody;
};

namespace veskmime {

struct DecodeState {
    std::string outputFolder; // ends in '/' during a decode
    int result = 0;
    int messageCount = 0;
    int basicPartCount = 0;
    int multiPartCount = 0;

    tag_veskmime_message_t* currentMessage = nullptr;
    tag_veskmime_multiPart_t* currentMultiPart = nullptr;
    tag_veskmime_basicPart_t* currentPart = nullptr;
    std::unique_ptr<tag_veskmime_basicPart_t> unsavedPart; // owns the current part until it is saved

    std::vector<std::unique_ptr<tag_veskmime_message_t>> messages;
    std::vector<std::unique_ptr<tag_veskmime_multiPart_t>> multiParts;
    std::vector<std::unique_ptr<tag_veskmime_basicPart_t>> savedParts; // in the order bodies arrived

    int bodyTextsSaved = 0;
    std::set<std::string> takenNames; // lower-cased names of the files saved by this decode
    std::string inputName;            // lower-cased name of the message file being decoded
    std::exception_ptr fileError;     // a file failure met inside a parser callback
    std::mt19937 random;

    // Empties the lists and the current records (files stay on disk).
    void ClearRecords();
};

DecodeState& State();

} // namespace veskmime
