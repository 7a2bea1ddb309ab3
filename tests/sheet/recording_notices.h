#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/notices.h"

namespace tessarin {

// Notices that keep every message for the test to check; questions are answered
// with a fixed reply.
class RecordingNotices final : public Notices {
 public:
  struct Message {
    std::string text;
    bool serious;
    bool operator==(const Message&) const = default;
    // Shown as text when an expectation fails, not as bytes.
    friend void PrintTo(const Message& message, std::ostream* out) {
      *out << '{' << '"' << message.text << '"' << (message.serious ? ", serious}" : "}");
    }
  };

  void Notice(const std::string& text, bool serious) override { messages.push_back({text, serious}); }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  SaveAnswer AskSave(const std::string& text) override {
    questions.push_back(text);
    return saveAnswer;
  }

  std::vector<Message> messages;
  std::vector<std::string> questions;
  bool answer = true;
  SaveAnswer saveAnswer = SaveAnswer::Discard;
};

}  // namespace tessarin
