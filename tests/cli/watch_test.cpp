#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "cli_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for a loaded machine; a run that works ends far sooner.
constexpr std::chrono::seconds kPatience{30};

// The built tessarin-pack run with --watch in the background, standard
// output and error caught in files.
class WatchTest : public CliTest {
 protected:
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  void Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {TESSARIN_PACK_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, dir.NewFile("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, dir.NewFile("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream text(ReadBytes(dir.File("stdout")));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  // Waits until the packer has printed count lines; the last one.
  std::string LineNumber(size_t count) const {
    const auto deadline = Clock::now() + kPatience;
    while (Lines().size() < count && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto lines = Lines();
    return lines.size() >= count ? lines[count - 1] : "(no line " + std::to_string(count) + ")";
  }

  // Sends the signal and waits for the exit; the exit code, or -1.
  int StopWith(int signal) {
    kill(pid_, signal);
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, 0);
    pid_ = 0;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Writes the picture as editors do: into a temporary file renamed over the old one.
  void Replace(const std::string& name, int w, int h, int seed) {
    const std::string temporary = AddPicture(name + ".swp", w, h, seed);
    fs::rename(temporary, dir.File("in/" + name));
  }

  std::string Descriptor() const { return ReadBytes(dir.File("out/game.json")); }

  pid_t pid_ = 0;
};

TEST_F(WatchTest, RepacksOnEachChangeAndEndsCleanlyOnAStopSignal) {
  AddPicture("art/hero/idle-0.png", 3, 3, 1);
  AddPicture("art/slime/idle-0.png", 4, 4, 2);
  Start({"-r", "--names", "relative", dir.File("in/art") + "/", "-o", Out("game.png"), "-f", "json-hash", "--watch",
         "-W", "16", "-H", "16"});
  EXPECT_EQ(LineNumber(1), "2 entries, 2 packed, 0 not packed; wrote " + Out("game.png") + ", " + Out("game.json"));
  EXPECT_EQ(LineNumber(2), "Watching the inputs for changes; Ctrl+C ends.");
  EXPECT_NE(Descriptor().find("\"hero/idle-0\""), std::string::npos);

  // A picture saved through a rename is one change, and the texture shows it.
  Replace("art/hero/idle-0.png", 5, 5, 9);
  EXPECT_TRUE(LineNumber(3).starts_with(dir.File("in/art/hero/idle-0.png") + " changed: 2 entries")) << LineNumber(3);
  EXPECT_EQ(PixelDifference(ReadPicture(Out("game.png")).Window(0, 0, 5, 5), Picture(5, 5, 9)), "");

  // A new folder with a picture, and a removed picture.
  AddPicture("art/bat/fly-0.png", 2, 2, 3);
  EXPECT_TRUE(LineNumber(4).find(": 3 entries") != std::string::npos) << LineNumber(4);
  EXPECT_NE(Descriptor().find("\"bat/fly-0\""), std::string::npos);
  fs::remove(dir.File("in/art/slime/idle-0.png"));
  EXPECT_TRUE(LineNumber(5).find(": 2 entries") != std::string::npos) << LineNumber(5);
  EXPECT_EQ(Descriptor().find("slime"), std::string::npos);

  // A picture that cannot be read leaves the outputs as they were.
  const std::string before = ReadBytes(Out("game.png")) + Descriptor();
  WriteBytes(dir.File("in/art/bat/fly-0.png"), "not a picture");
  EXPECT_TRUE(LineNumber(6).starts_with(dir.File("in/art/bat/fly-0.png") +
                                        " changed: not packed; the previous outputs stay; "))
      << LineNumber(6);
  EXPECT_EQ(ReadBytes(Out("game.png")) + Descriptor(), before);
  EXPECT_NE(ReadBytes(dir.File("stderr")).find("Could not load: " + dir.File("in/art/bat/fly-0.png")),
            std::string::npos);

  EXPECT_EQ(StopWith(SIGINT), kExitDone);
}

TEST_F(WatchTest, ASingleFileInputIsWatchedAndTermEndsTheWatch) {
  const std::string hero = AddPicture("hero.png", 3, 3, 1);
  AddPicture("other.png", 3, 3, 2);
  Start({hero, "-o", Out("game.png"), "-f", "json-hash", "--watch", "-W", "16", "-H", "16"});
  EXPECT_EQ(LineNumber(2), "Watching the inputs for changes; Ctrl+C ends.");
  // A change beside the input is not one; the input's own is.
  AddPicture("other.png", 3, 3, 3);
  Replace("hero.png", 3, 3, 4);
  EXPECT_TRUE(LineNumber(3).starts_with(hero + " changed: 1 entry")) << LineNumber(3);
  EXPECT_EQ(StopWith(SIGTERM), kExitDone);
  EXPECT_EQ(Lines().size(), 3u);
}

// The texture written into the watched folder, spelled otherwise than the
// input (absolute through a link against relative), starts no further run.
TEST_F(WatchTest, ItsOwnWritesIntoAWatchedFolderStartNoRun) {
  const std::string hero = AddPicture("art/hero.png", 3, 3, 1);
  fs::create_directory_symlink(dir.File("in/art"), dir.File("linked"));
  Start({fs::relative(dir.File("in/art")).string(), "-o", dir.File("linked/atlas.png"), "--size", "auto", "--watch"});
  EXPECT_EQ(LineNumber(2), "Watching the inputs for changes; Ctrl+C ends.");
  // A run feeding itself would print a line at each of its writes, several a second.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Lines().size(), 2u) << Lines().back();
  Replace("art/hero.png", 4, 4, 2);
  EXPECT_NE(LineNumber(3).find("changed: texture 4 x 4, 1 entry, 1 packed"), std::string::npos) << LineNumber(3);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Lines().size(), 3u) << Lines().back();
  EXPECT_EQ(StopWith(SIGTERM), kExitDone);
}

}  // namespace
}  // namespace tessarin
