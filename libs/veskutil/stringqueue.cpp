// stringqueue.cpp: the queue operations and its archive form.
#include "veskutil/stringqueue.h"

namespace {

std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

} // namespace

void CStringQueue::AddTail(const char* text) {
    m_arrTexts.push_back(Text(text));
}

void CStringQueue::AddHead(const char* text) {
    if (m_arrTexts.empty()) {
        m_arrTexts.push_back(Text(text));
    } else {
        m_arrTexts.front() = Text(text);
    }
}

void CStringQueue::ReplaceHead(const char* text) {
    if (!m_arrTexts.empty()) {
        m_arrTexts.front() = Text(text);
    }
}

std::string CStringQueue::GetHead() {
    if (m_arrTexts.empty()) {
        return {};
    }
    std::string head = std::move(m_arrTexts.front());
    m_arrTexts.erase(m_arrTexts.begin());
    return head;
}

std::string CStringQueue::PeekHead() const {
    return m_arrTexts.empty() ? std::string() : m_arrTexts.front();
}

void CStringQueue::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<std::uint32_t>(m_arrTexts.size()));
        for (const std::string& text : m_arrTexts) {
            ar << text;
        }
        return;
    }
    // Read one text at a time: a count larger than the data fails on the data, not on an allocation.
    std::vector<std::string> texts;
    for (std::uint32_t n = ar.ReadCount(); n > 0; --n) {
        ar >> texts.emplace_back();
    }
    m_arrTexts.swap(texts);
}
