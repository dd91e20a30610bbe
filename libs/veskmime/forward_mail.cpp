// forward_mail.cpp: CEncodeMime::ForwardMailByReplacing, which forwards a stored message as it is
// with only its From, To and Subject lines replaced. The header section is read line by line, wherever
// in it the Content-Type line stands; from the empty line that ends it the rest is copied byte for
// byte.
#include "libs/veskmime/encode_mime.h"

#include "libs/veskmime/header_line.h"
#include "libs/veskmime/message_pump.h"
#include "libs/veskmime/mime_files.h"
#include "platform/text/cp949.h"

#include <cstring>
#include <new>
#include <system_error>
#include <vector>

using namespace veskmime;

namespace {

constexpr std::size_t kBlock = 131072;

// Lines of any length (each with its line feed, the last one perhaps without), then the rest.
class LineReader {
public:
    explicit LineReader(InFile& in) : m_in(in), m_block(kBlock) {}

    bool Next(std::string& line) {
        line.clear();
        for (;;) {
            if (m_pos == m_size && !Fill()) {
                return !line.empty();
            }
            const char* start = m_block.data() + m_pos;
            const void* lf = std::memchr(start, '\n', m_size - m_pos);
            std::size_t take = lf != nullptr ? static_cast<const char*>(lf) - start + 1 : m_size - m_pos;
            line.append(start, take);
            m_pos += take;
            if (lf != nullptr) {
                return true;
            }
        }
    }

    void CopyRest(OutFile& out) {
        do {
            out.Write(std::string_view(m_block.data() + m_pos, m_size - m_pos));
            m_pos = m_size;
        } while (Fill());
    }

private:
    bool Fill() {
        PumpWaitingMessages();
        m_size = m_in.Read(m_block.data(), m_block.size());
        m_pos = 0;
        return m_size > 0;
    }

    InFile& m_in;
    std::vector<char> m_block;
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
};

} // namespace

int CEncodeMime::ForwardMailByReplacing(const char* sourceFile, const char* outputFile, const char* from,
                                        const char* to, const char* subject) {
    if (sourceFile == nullptr) {
        return kNoSourceMessage;
    }
    if (outputFile == nullptr) {
        return kNoOutputFile;
    }
    try {
        InFile in(sourceFile);
        OutFile out(outputFile);
        LineReader reader(in);
        std::string line;
        bool replacing = false; // dropping the continuation lines of a replaced header
        while (reader.Next(line)) {
            if (replacing && (line[0] == ' ' || line[0] == '\t')) {
                continue;
            }
            replacing = false;
            if (line == "\r\n" || line == "\n") {
                out.Write(line);
                reader.CopyRest(out);
                break;
            }
            std::size_t colon = line.find(':');
            if (colon == std::string::npos) {
                out.Write(line);
                continue;
            }
            std::string_view name = std::string_view(line).substr(0, colon + 1);
            bool isFrom = platform::EqualsNoCase(name, "From:");
            bool isTo = platform::EqualsNoCase(name, "To:");
            bool isSubject = platform::EqualsNoCase(name, "Subject:");
            const char* value = isFrom ? from : isTo ? to : isSubject ? subject : nullptr;
            if (value != nullptr) {
                out.Write(FoldedLine(std::string(name) + " " + OneLine(value)));
                replacing = true;
                continue;
            }
            out.Write(line);
        }
        out.Close();
        return kSuccess;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::system_error&) {
        return kBuildFailed;
    }
}
