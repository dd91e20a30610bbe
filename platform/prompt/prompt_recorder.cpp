// prompt_recorder.cpp: a prompt hook over a reply queue.
#include "platform/prompt/prompt_recorder.h"

namespace platform {

PromptRecorder::PromptRecorder(int defaultReply) : defaultReply_(defaultReply) {
    previous_ = SetPromptHook([this](const PromptRequest& request) { return Answer(request); });
}

PromptRecorder::~PromptRecorder() {
    SetPromptHook(std::move(previous_));
}

void PromptRecorder::QueueReply(int reply) {
    replies_.push_back(reply);
}

int PromptRecorder::Answer(const PromptRequest& request) {
    shown_.push_back(request);
    if (replies_.empty()) {
        return defaultReply_;
    }
    const int reply = replies_.front();
    replies_.pop_front();
    return reply;
}

std::vector<std::string> PromptRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : shown_) {
        texts.push_back(request.text);
    }
    return texts;
}

} // namespace platform
