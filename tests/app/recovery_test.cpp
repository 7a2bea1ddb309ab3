/*
 * Checks that unsaved work survives a crash through recovery files. One case starts the real
 * program as a child process with its data folders inside the test directory, waits for it to
 * write a recovery file, kills it, and offers recovery in the test's own window. The other case
 * writes two recovery files itself and answers the offer with Later and Discard. The fixture lists
 * the folder's recovery files and creates its TRecoveryKeeper on first use; Offer takes that
 * keeper, so the tests reach it through Keeper().
 */
#include <signal.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <thread>

#include "app/recovery_offer.h"
#include "app_fixture.h"
#include "document/recovery_file.h"

namespace tessarin {
namespace {

class RecoveryTest : public AppTest {
 public:
  // The recovery files (not their locks) in the folder.
  std::vector<std::string> RecoveryFiles() const {
    std::vector<std::string> files;
    for (const auto& name : dir.Listing("data/tessarin/recovery")) {
      // Only names ending in ".tsr" count, so the lock files beside them are left out.
      if (name.ends_with(".tsr")) files.push_back(name);
    }
    return files;
  }
  void Offer(TRecoveryKeeper& keeper) {
    OfferRecovery(keeper, window->Document(), requesters, notices, folder);
  }
  TRecoveryKeeper& Keeper() {
    // Created on the first call, which claims a recovery file for this run in the folder; later
    // calls return the same keeper, so File() names the same file each time.
    if (!keeper) keeper = std::make_unique<TRecoveryKeeper>(window->Document(), *ClaimOwnRecoveryFile(folder));
    return *keeper;
  }

  const std::string folder = dir.File("data/tessarin/recovery");
  std::unique_ptr<TRecoveryKeeper> keeper;
};

TEST_F(RecoveryTest, WorkOfAKilledSessionComesBackAtTheNextStartUnsaved) {
  const std::string picture = WritePicture("hero.png", 6, 4);
  QProcess session;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The child then writes under data/tessarin/recovery, the folder that RecoveryFiles lists.
  environment.insert("XDG_DATA_HOME", QString::fromStdString(dir.File("data")));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.File("config")));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  session.setProcessEnvironment(environment);
  // The picture given to the program is its one unsaved step.
  session.start(TESSARIN_APP_PATH, {QString::fromStdString(picture)});
  ASSERT_TRUE(session.waitForStarted());
  // Polls every 50 ms, for at most 60 seconds, until the child has written its recovery file.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (RecoveryFiles().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(RecoveryFiles().size(), 1u) << "no recovery file was written";
  ::kill(static_cast<pid_t>(session.processId()), SIGKILL);
  ASSERT_TRUE(session.waitForFinished());
  EXPECT_EQ(session.exitStatus(), QProcess::CrashExit);

  // The requester answers the one question with Recover.
  requesters.recoveryChoices = {RecoveryChoice::Recover};
  Offer(Keeper());
  EXPECT_EQ(requesters.recoveryQuestions,
            std::vector<std::string>{"Tessarin ended without saving the changes to an untitled project. Recover them?"});
  EXPECT_EQ(Rows(window->EntryRows()), "hero");
  EXPECT_EQ(Sheet().FindName("hero")->file, picture);
  EXPECT_TRUE(window->Document().IsModified());
  EXPECT_TRUE(window->isWindowModified());
  // The recovered work is this run's to keep now: one file, this run's.
  EXPECT_EQ(RecoveryFiles(), std::vector<std::string>{std::filesystem::path(Keeper().File()).filename().string()});

  // Once saved, nothing is left to recover.
  requesters.answers.push_back(dir.File("hero.tsp"));
  window->Action("MENU_SAVEPROJECT").trigger();
  // Waits for the keeper's pending write, so the removal of the recovery file after saving can be
  // seen.
  Keeper().WaitWritten();
  EXPECT_TRUE(RecoveryFiles().empty());
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(RecoveryTest, DiscardRemovesTheWorkAndLaterKeepsItForTheNextStart) {
  TDocument lost(notices, {256, 256, 1}, 1);
  lost.AddEntries("Add", [](TSheet& sheet) { sheet.Create("gap", 4, 4, 0, 0); });
  lost.MarkSaved("/work/lost.tsp");
  // The entry added after MarkSaved leaves unsaved changes to /work/lost.tsp, which the question
  // names.
  lost.AddEntries("Add", [](TSheet& sheet) { sheet.Create("gap2", 4, 4, 0, 0); });
  std::filesystem::create_directories(folder);
  ASSERT_EQ(WriteRecoveryFile(SnapshotForRecovery(lost), folder + "/recovery-1-1.tsr"), std::nullopt);
  ASSERT_EQ(WriteRecoveryFile(SnapshotForRecovery(lost), folder + "/recovery-2-2.tsr"), std::nullopt);
  // Makes recovery-1-1.tsr an hour older than the other file, which fixes the order of the two
  // questions.
  std::filesystem::last_write_time(folder + "/recovery-1-1.tsr", std::filesystem::file_time_type::clock::now() -
                                                                     std::chrono::hours(1));

  // Answers go in question order. The file left over is recovery-2-2.tsr, so the newer file is
  // asked about first and kept by Later, and Discard removes the older one.
  requesters.recoveryChoices = {RecoveryChoice::Later, RecoveryChoice::Discard};
  Offer(Keeper());
  EXPECT_EQ(requesters.recoveryQuestions.size(), 2u);
  EXPECT_EQ(requesters.recoveryQuestions.front(),
            "Tessarin ended without saving the changes to /work/lost.tsp. Recover them?");
  EXPECT_EQ(RecoveryFiles(), std::vector<std::string>{"recovery-2-2.tsr"});  // the newer, left for later
  // Neither answer loads any work, so the sheet stays empty and the document unmodified.
  EXPECT_EQ(Sheet().rectList.Count(), 0);
  EXPECT_FALSE(window->Document().IsModified());
}

}  // namespace
}  // namespace tessarin
