// reading_records_fuzz.cpp: the mail control's reading answers ('P' PASSWORD, ATTLIST,
// MULTIATTACH, MIMEINFO, SPAM and 'K' RET, COPY, and 'M' results) in random pieces through the
// dispatcher over a fake host, and the readers on their own: fields, positions of the attachment
// list, the inline order and an internet attachment's file.
#include "controls/postly/mailbox_protocol.h"
#include "controls/postly/reading_records.h"
#include "controls/postly/tests/fake_mail_host.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr char kLetters[] = {'P', 'K', 'M', 'O'};

void Readers(std::string_view record) {
    const std::vector<std::string> fields = postly::SplitFields(record);
    (void)postly::KindOfInfoRecord(fields.empty() ? std::string() : fields[0]);
    (void)postly::ReadPasswordAnswer(fields);
    const postly::AttachListAnswer list = postly::ReadAttachList(fields);
    const auto visible = postly::VisibleAttachNames(list.names, "R0W4");
    std::vector<int> positions;
    for (const auto& entry : visible) {
        if (entry.second < 1 || static_cast<std::size_t>(entry.second) > list.names.size() ||
            list.names[static_cast<std::size_t>(entry.second) - 1] != entry.first) {
            std::abort();
        }
        positions.push_back(entry.second);
    }
    (void)postly::AttachPositions(positions);
    if (const auto info = postly::ReadMimeInfo(fields)) {
        for (std::size_t i = 0; i <= info->names.size(); ++i) {
            (void)postly::MimeAttachmentFile("/fuzz/DOWN/MAIL_1", info->names, i);
        }
    }
    (void)postly::ReadRetAnswer(fields);
    (void)postly::ReadTransferResult(fields);
    const std::vector<int> order = postly::InlineOrder(fields);
    std::vector<bool> seen(fields.size());
    for (const int index : order) {
        if (index < 0 || static_cast<std::size_t>(index) >= fields.size() ||
            seen[static_cast<std::size_t>(index)]) {
            std::abort();
        }
        seen[static_cast<std::size_t>(index)] = true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    postly::test::FakeMailHost host;
    postly::CMailboxProtocol protocol(host, host);
    std::size_t at = 0;
    while (at + 2 <= size) {
        const std::uint8_t control = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::string_view piece(reinterpret_cast<const char*>(data + at + 2), length);
        at += 2 + length;
        Readers(piece);
        host.ring.append(piece);
        host.subCode = (control & 0x80) ? 'E' : 'G';
        protocol.OnSvcData(static_cast<WPARAM>(kLetters[control % sizeof kLetters]), 0);
        if (host.ring.size() > 65536) {
            host.ring.clear();
        }
    }
    return 0;
}
