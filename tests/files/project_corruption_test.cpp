#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <random>
#include <set>
#include <sstream>

#include "allocation_counter.h"
#include "files/binary_io.h"
#include "files/project_file.h"
#include "files/project_record.h"
#include "files_fixture.h"
#include "platform/image_io.h"
#include "sheet_invariants.h"

namespace tessarin {
namespace {

// What one reading of a damaged file may cost at most.
constexpr double kMaxSeconds = 1.0;
constexpr size_t kMaxAllocatedBytes = size_t{4} << 20;

class ProjectCorruptionTest : public FilesTest {
 protected:
  // A small project of every kind of record; returns its bytes and the offsets at which records end.
  std::string BuildProject(std::set<size_t>& recordEnds) {
    AddSpacer("gap", 8, 6, 145, 145, 85);
    AddPicture("hero", 5, 4, 1)->file = "/art/hero.png";
    RectPtr walk2 = AddPicture("walk2", 3, 3, 2);
    RectPtr walk = AddPicture("walk", 3, 3, 3);
    TSheet::LinkFrame(walk, AddPicture("walk1", 3, 3, 4));
    TSheet::LinkFrame(walk, walk2);
    RectPtr marker = AddSpacer("marker", 4, 4, 1, 2, 3);
    TSheet::LinkFrame(marker, AddPicture("m1", 2, 2, 5));
    std::ostringstream out;
    for (const auto& entry : sheet.rectList) {
      SaveRecord(*entry, out);
      recordEnds.insert(out.str().size());
    }
    Reset();
    return out.str();
  }

  void Reset() {
    sheet.Clear();
    notices.messages.clear();
  }

  // Opens bytes as a project file into the emptied sheet, within the time and allocation bounds.
  void OpenBytes(const std::string& bytes) {
    Reset();
    const std::string path = dir.File("damaged.tsp");
    WriteBytes(path, bytes);
    const auto start = std::chrono::steady_clock::now();
    AllocationCounter allocations;
    outcome = OpenProjectFile(sheet, path);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed.count(), kMaxSeconds);
    EXPECT_LT(allocations.Bytes(), kMaxAllocatedBytes);
    EXPECT_EQ(outcome.path, path);
    ExpectSoundSheet(sheet);
  }

  TProjectOutcome outcome;

  // One notice that the file could not be read, with a reason.
  bool ReportedReadError() const {
    const std::string start = "Error Reading File: " + dir.File("damaged.tsp") + ": ";
    return notices.messages.size() == 1 && !notices.messages[0].serious &&
           notices.messages[0].text.starts_with(start) && notices.messages[0].text.size() > start.size();
  }
};

TEST_F(ProjectCorruptionTest, EveryCutKeepsTheRecordsBeforeItAndReportsACutRecord) {
  std::set<size_t> recordEnds;
  const std::string project = BuildProject(recordEnds);
  for (size_t cut = 0; cut <= project.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    OpenBytes(project.substr(0, cut));
    const auto complete = std::distance(recordEnds.begin(), recordEnds.upper_bound(cut));
    EXPECT_EQ(sheet.rectList.Count(), complete);
    const bool atRecordEnd = cut == 0 || recordEnds.count(cut) != 0;
    EXPECT_EQ(ReportedReadError(), !atRecordEnd);
    EXPECT_EQ(outcome.complete, atRecordEnd);
    if (HasFailure()) break;
  }
}

TEST_F(ProjectCorruptionTest, RandomByteFlipsNeverBreakTheReader) {
  std::set<size_t> recordEnds;
  const std::string project = BuildProject(recordEnds);
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> position(0, project.size() - 1);
  std::uniform_int_distribution<int> flips(1, 4), mask(1, 255);
  int failedReadings = 0;
  for (int run = 0; run < 1000; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::string damaged = project;
    for (int flip = flips(random); flip > 0; --flip) damaged[position(random)] ^= static_cast<char>(mask(random));
    OpenBytes(damaged);
    failedReadings += ReportedReadError() ? 1 : 0;
    if (HasFailure()) break;
  }
  // Most flips must be caught; the ones that are not changed a value that reads as valid.
  EXPECT_GT(failedReadings, 300);
}

// A spacer record named gap, then the given bytes.
std::string AfterGoodRecord(const std::string& bytes) {
  std::ostringstream out;
  WriteInt(out, 0);
  WriteText(out, "");
  WriteDouble(out, 0);
  WriteText(out, "gap");
  for (int value : {8, 8, 0, 0, 0, 1, 2, 3}) WriteInt(out, value);
  return out.str() + bytes;
}

// The fields of a record up to its name length, whose value is left to the caller.
std::string RecordHead(int kind) {
  std::ostringstream out;
  WriteInt(out, kind);
  WriteText(out, "");
  WriteDouble(out, 0);
  return out.str();
}

std::string IntBytes(int32_t value) {
  std::ostringstream out;
  WriteInt(out, value);
  return out.str();
}

// A record of kind with the name "n", the given size and colour fields, and what follows.
std::string Record(int kind, std::vector<int> fields, const std::string& tail) {
  std::ostringstream out;
  out << RecordHead(kind);
  WriteText(out, "n");
  for (int value : fields) WriteInt(out, value);
  return out.str() + tail;
}

// A 1 x 1 PNG whose header is made to declare width x height, with a valid CRC.
std::string PngDeclaring(uint32_t width, uint32_t height) {
  std::ostringstream out;
  WritePng(Picture(1, 1, 0), out, 5);
  std::string png = out.str();
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

// The 1 x 1 PNG with a chunk claiming length bytes inserted after its header.
std::string PngWithChunkOf(uint32_t length) {
  std::ostringstream out;
  WritePng(Picture(1, 1, 0), out, 5);
  std::string png = out.str();
  std::string chunk = {static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                       static_cast<char>(length), 't', 'E', 'X', 't'};
  return png.insert(33, chunk + "key");
}

TEST_F(ProjectCorruptionTest, HostileLengthsAndSizesFailTheirRecordQuickly) {
  const std::vector<int> spacer = {8, 8, 0, 0, 0, 1, 2, 3};
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"name longer than the file", RecordHead(0) + IntBytes(0x7FFFFFFF) + "gap"},
      {"negative name length", RecordHead(0) + IntBytes(-5) + "gap"},
      {"path longer than the file", IntBytes(2) + IntBytes(0x40000000) + std::string(100, 'x')},
      {"spacer of negative width", Record(0, {-1, 8, 0, 0, 0, 1, 2, 3}, "")},
      {"spacer above the size limit", Record(0, {8, 20000, 0, 0, 0, 1, 2, 3}, "")},
      {"spacer colour above 255", Record(0, {8, 8, 0, 0, 0, 1, 256, 3}, "")},
      {"negative frame index", Record(6, spacer, IntBytes(1) + "r" + IntBytes(-1) + PngDeclaring(1, 1))},
      {"picture declaring 16384 x 16384 pixels", Record(2, spacer, PngDeclaring(16384, 16384))},
      {"picture wider than the limit", Record(2, spacer, PngDeclaring(16385, 1))},
      {"chunk longer than the file", Record(2, spacer, PngWithChunkOf(0x7FFFFFF0))},
      {"chunk length above 2^31 - 1", Record(2, spacer, PngWithChunkOf(0xFFFFFFF0))},
      {"no picture after an image record", Record(2, spacer, "")},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    OpenBytes(AfterGoodRecord(bytes));
    EXPECT_EQ(Names(), "gap");
    EXPECT_TRUE(ReportedReadError());
  }
}

TEST_F(ProjectCorruptionTest, TheHostileFixturesAreSoundWhenUndamaged) {
  const std::vector<int> spacer = {8, 8, 0, 0, 0, 1, 2, 3};
  OpenBytes(AfterGoodRecord(Record(2, spacer, PngDeclaring(1, 1)) + Record(0, spacer, "")));
  EXPECT_EQ(Names(), "gap n n_2");
  EXPECT_TRUE(notices.messages.empty());
}

}  // namespace
}  // namespace tessarin
