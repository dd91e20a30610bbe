// decode_bench.cpp: how fast CDecodeMime::DecodeMail takes a letter apart whose bulk is a 10 MB
// Base64 attachment (random bytes, built with CEncodeMime). Reports the attachment's bytes per
// second. With VESKMIME_BENCH_DIR set, the letter, the attachment ("data.bin") and its Base64 text
// from the letter ("data.b64") are left there for compare.sh.
#include "libs/veskmime/decode_mime.h"
#include "libs/veskmime/encode_mime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kAttachmentBytes = 10 * 1024 * 1024;

struct Letter {
    fs::path folder;
    bool keep = false;
    std::string message;

    Letter() {
        if (const char* dir = std::getenv("VESKMIME_BENCH_DIR")) {
            folder = dir;
            keep = true;
        } else {
            std::string pattern = (fs::temp_directory_path() / "veskmime-bench-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                throw std::runtime_error("no temporary folder");
            }
            folder = pattern;
        }
        std::string data(kAttachmentBytes, '\0');
        std::mt19937 random(1998);
        for (char& c : data) {
            c = static_cast<char>(random());
        }
        std::ofstream(folder / "data.bin", std::ios::binary) << data;
        std::ofstream(folder / "body.txt", std::ios::binary) << "See the attachment.\r\n";

        message = (folder / "letter.mim").string();
        CEncodeMime encoder;
        encoder.SetMimeHeaderFrom("kim@example.com");
        encoder.SetMimeHeaderSubject("10 MB");
        encoder.AddAttachFile((folder / "data.bin").c_str(), MIME_DISP_ATTACHMENT);
        if (encoder.EncodeMail((folder / "body.txt").c_str(), message.c_str(), 0, nullptr) != 0) {
            throw std::runtime_error("cannot build the letter");
        }

        // The attachment's Base64 text, from the empty line after its headers to the next boundary line,
        // with its lines ended by line feeds alone as base64 -d takes them.
        std::ifstream in(message, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        std::size_t start = text.find("\r\n\r\n", text.find("filename=\"data.bin\"")) + 4;
        std::size_t end = text.find("\r\n--", start);
        std::string base64;
        for (char c : text.substr(start, end - start)) {
            if (c != '\r') {
                base64 += c;
            }
        }
        std::ofstream(folder / "data.b64", std::ios::binary) << base64;
    }
    ~Letter() {
        if (!keep) {
            fs::remove_all(folder);
        }
    }
};

void BM_DecodeMail(benchmark::State& state) {
    static Letter letter;
    std::string out = (letter.folder / "decoded").string();
    for (auto _ : state) {
        CDecodeMime decoder;
        if (decoder.DecodeMail(letter.message.c_str(), out.c_str()) != 0) {
            state.SkipWithError("DecodeMail failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kAttachmentBytes));
}
BENCHMARK(BM_DecodeMail)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
