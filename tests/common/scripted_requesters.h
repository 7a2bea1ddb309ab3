/*
 * Stands in for the platform's file, folder, colour, recovery and open-choice dialogs in tests.
 * Each request method first records its arguments, then takes the front of its own answer queue
 * through Next. A drained queue yields a fixed fallback: an empty path or list, no colour,
 * RecoveryChoice::Later or OpenChoice::Cancel. Tests fill the public queues before the code under
 * test runs and inspect the record vectors afterwards.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/requesters.h"

namespace tessarin {

// Requesters that give scripted answers in turn (empty, or cancelled, when none
// is left) and record each request.
class ScriptedRequesters final : public Requesters {
 public:
  // One recorded file or folder request; the defaulted equality lets a test compare whole vectors
  // of requests at once.
  struct Request {
    std::string title;
    std::string filter;
    bool save;
    std::string initialPath;
    bool operator==(const Request&) const = default;
  };

  std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                          const std::string& initialPath) override {
    requests.push_back({title, filter, save, initialPath});
    return Next(answers, std::string());
  }
  std::vector<std::string> RequestFiles(const std::string& title, const std::string& filter,
                                        const std::string& initialPath) override {
    // Multi-file requests are recorded with save set to false.
    requests.push_back({title, filter, false, initialPath});
    return Next(fileLists, std::vector<std::string>());
  }
  std::string RequestDir(const std::string& title, const std::string& initialPath) override {
    // Folder requests have no filter, so they are recorded with an empty one and save false.
    requests.push_back({title, "", false, initialPath});
    return Next(dirs, std::string());
  }
  RecoveryChoice RequestRecovery(const std::string& question) override {
    recoveryQuestions.push_back(question);
    return Next(recoveryChoices, RecoveryChoice::Later);
  }
  std::optional<RequestedColor> RequestColor(const RequestedColor& initial) override {
    colorRequests.push_back(initial);
    return Next(colors, std::optional<RequestedColor>());
  }
  OpenChoice RequestOpenChoice(const std::string& path) override {
    openChoiceRequests.push_back(path);
    return Next(openChoices, OpenChoice::Cancel);
  }

  std::deque<std::string> answers;
  std::deque<std::vector<std::string>> fileLists;
  std::deque<std::string> dirs;
  std::deque<std::optional<RequestedColor>> colors;
  std::deque<OpenChoice> openChoices;
  std::vector<Request> requests;
  std::vector<RequestedColor> colorRequests;
  std::deque<RecoveryChoice> recoveryChoices;
  std::vector<std::string> recoveryQuestions;
  std::vector<std::string> openChoiceRequests;  // the projects asked about

 private:
  // Moves the front answer out and drops it, so each queued answer is given once, in order; none
  // is returned when the queue is empty.
  template <typename T>
  static T Next(std::deque<T>& queue, T none) {
    if (queue.empty()) return none;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
  }
};

}  // namespace tessarin
