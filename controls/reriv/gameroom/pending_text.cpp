// pending_text.cpp: the reader's output text with its carried lead byte.
#include "controls/reriv/gameroom/pending_text.h"

#include "platform/text/cp949.h"

namespace reriv {

// Collects output bytes and hands them out without splitting a double-byte character: Take puts an
// unpaired last lead byte into m_carried, and the next Append writes it in front of its own byte.
void CPendingText::Append(char b) {
    if (m_carried >= 0) {
        m_text[m_length++] = static_cast<char>(m_carried);
        m_carried = -1;
    }
    m_text[m_length++] = b;
}

std::string CPendingText::Take() {
    std::size_t end = 0;
    std::size_t whole = 0;
    while (end < m_length) {
        if (platform::IsLeadByte(static_cast<unsigned char>(m_text[end]))) {
            if (end + 1 == m_length) {
                m_carried = static_cast<unsigned char>(m_text[end]);
                break;
            }
            end += 2;
        } else {
            end += 1;
        }
        // Skipped by the break above, so 'A' plus a lone lead byte leaves whole at 1.
        whole = end;
    }
    std::string text(m_text.data(), whole);
    m_length = 0;
    return text;
}

void CPendingText::DropLine() {
    m_carried = -1;
    while (m_length > 0 && m_text[m_length - 1] != '\n') {
        --m_length;
    }
}

} // namespace reriv
