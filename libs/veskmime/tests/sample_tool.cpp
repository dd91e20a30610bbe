// sample_tool.cpp: a command-line face of the veskmime library for the Python checks of
// check_with_python.py, which build and take apart letters through it and compare the results with
// what Python's email package makes of them.
//
//   veskmime_sample_tool decode <message> <folder>
//   veskmime_sample_tool encode <output> [--html] [--body <file>] [--forward <file>]
//                               [--inline <file>]... [--attach <file>]... [--header <name> <value>]...
//   veskmime_sample_tool forward <source> <output> <from> <to> <subject>
//   veskmime_sample_tool replace <source> <output> <from|-> <to|-> <subject|->
//
// Each prints "result <code>"; decode also prints "attachment <name>" and "inline <name>" lines.
#include "libs/veskmime/decode_mime.h"
#include "libs/veskmime/encode_mime.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: veskmime_sample_tool decode|encode|forward|replace ...\n");
    return 2;
}

const char* OrNull(const char* argument) {
    return std::strcmp(argument, "-") == 0 ? nullptr : argument;
}

int Decode(const char* message, const char* folder) {
    CDecodeMime decoder;
    int result = decoder.DecodeMail(message, folder);
    std::printf("result %d\n", result);
    int end = 0;
    do {
        if (const char* name = decoder.GetAttachedFile(end)) {
            std::printf("attachment %s\n", name);
        }
    } while (end == 0);
    do {
        if (const char* name = decoder.GetInlineFile(end)) {
            std::printf("inline %s\n", name);
        }
    } while (end == 0);
    return 0;
}

int Encode(int argc, char** argv) {
    CEncodeMime encoder;
    const char* output = argv[0];
    const char* body = nullptr;
    const char* forward = nullptr;
    int html = 0;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--html") {
            html = 1;
        } else if (option == "--header" && i + 2 < argc) {
            encoder.SetMimeHeaderEx(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (i + 1 >= argc) {
            return Usage();
        } else if (option == "--body") {
            body = argv[++i];
        } else if (option == "--forward") {
            forward = argv[++i];
        } else if (option == "--inline") {
            encoder.AddAttachFile(argv[++i], MIME_DISP_INLINE);
        } else if (option == "--attach") {
            encoder.AddAttachFile(argv[++i], MIME_DISP_ATTACHMENT);
        } else {
            return Usage();
        }
    }
    std::printf("result %d\n", encoder.EncodeMail(body, output, html, forward));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    std::string command = argv[1];
    if (command == "decode" && argc == 4) {
        return Decode(argv[2], argv[3]);
    }
    if (command == "encode" && argc >= 3) {
        return Encode(argc - 2, argv + 2);
    }
    if (command == "forward" && argc == 7) {
        CEncodeMime encoder;
        std::printf("result %d\n", encoder.ForwardMail(argv[2], argv[3], argv[4], argv[5], argv[6]));
        return 0;
    }
    if (command == "replace" && argc == 7) {
        CEncodeMime encoder;
        std::printf("result %d\n", encoder.ForwardMailByReplacing(argv[2], argv[3], OrNull(argv[4]),
                                                                  OrNull(argv[5]), OrNull(argv[6])));
        return 0;
    }
    return Usage();
}
