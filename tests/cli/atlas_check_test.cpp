// Atlases read by the packer: as INPUTs, unpacked to pictures, and checked by
// --verify, alone against sources or beside a run against its own outputs.

#include <cstdio>

#include "cli/pack_options.h"
#include "cli_fixture.h"

namespace tessarin {
namespace {

// Formats an ARGB value as '#' and eight upper-case hex digits, e.g. 0xFF000000 gives "#FF000000",
// the form in which the verify faults print pixels; the 12-byte buffer holds those 9 characters
// and the terminator.
std::string Hex(uint32_t argb) {
  char text[12];
  std::snprintf(text, sizeof text, "#%08X", argb);
  return text;
}

class AtlasCheckTest : public CliTest {
 protected:
  // A hand-made atlas of the sources a, b, c (each its Picture) on a 16 x 16
  // page, with a_copy an alias of a; frames as given, the rest of the JSON kept.
  std::string WriteAtlas(const std::string& name, const std::string& frames, const TPixmap& page,
                         const std::string& animations = "{\"run\": [\"a\", \"b\"]}") {
    // The meta block below names the page as "page.png" beside the JSON, so every atlas this
    // fixture writes refers to this one atlas/page.png.
    EXPECT_TRUE(WritePng(page, dir.NewFile("atlas/page.png"), 5));
    const std::string path = dir.NewFile("atlas/" + name);
    // The declared size of 16 x 16 must match Page(), and it is the size that the "outside" fault
    // quotes.
    WriteBytes(path, "{\"frames\": {" + frames + "}, \"animations\": " + animations +
                         ", \"meta\": {\"image\": \"page.png\", \"size\": {\"w\": 16, \"h\": 16}}}");
    return path;
  }

  // Each frame string holds exactly two '{' characters (the member's object and its "frame"
  // object), which the frame count in the first test relies on.
  static std::string Frame(const std::string& name, int x, int y, int w, int h) {
    return "\"" + name + "\": {\"frame\": {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           ", \"w\": " + std::to_string(w) + ", \"h\": " + std::to_string(h) + "}}";
  }

  // The defaults put b at x 5 and c at x 10, where Page() pastes them. Frames(6) reads b one
  // column to the right of its picture, and Frames(5, 14) makes c run from 14 to 16, past the
  // 16-wide page. Any extra text must start with ", ".
  static std::string Frames(int bx = 5, int cx = 10, const std::string& extra = "") {
    return Frame("a", 0, 0, 4, 4) + ", " + Frame("a_copy", 0, 0, 4, 4) + ", " + Frame("b", bx, 0, 4, 4) + ", " +
           Frame("c", cx, 0, 3, 3) + extra;
  }

  // The pictures sit at x 0..3, 5..8 and 10..12 with a column between each, so the default frames
  // match their sources and no two of them overlap.
  static TPixmap Page() {
    TPixmap page(16, 16, PixelFormat::RGBA8888);
    page.Paste(Picture(4, 4, 1), 0, 0);
    page.Paste(Picture(4, 4, 2), 5, 0);
    page.Paste(Picture(3, 3, 3), 10, 0);
    return page;
  }

  // These are the same sizes and seeds as the pictures on Page(), so the intact atlas compares
  // equal to the in folder.
  void AddSources() {
    AddPicture("a.png", 4, 4, 1);
    AddPicture("b.png", 4, 4, 2);
    AddPicture("c.png", 3, 3, 3);
  }

  // Runs --verify alone, with no output set, checking the atlas against the sources in the in
  // folder; returns the exit code.
  int Verify(const std::string& atlas) {
    PackOptions options;
    options.verifyAtlas = atlas;
    options.inputs = {dir.File("in")};
    return Run(options);
  }
};

// faults lists the expected fault lines in the order they are printed, before the summary; an
// empty list means the atlas passes.
struct DamageCase {
  std::string name;
  std::string frames;
  std::string animations;
  std::vector<std::string> faults;
};

TEST_F(AtlasCheckTest, VerifyNamesEveryPlantedFaultAndPassesTheIntactAtlas) {
  AddSources();
  const std::string run = "{\"run\": [\"a\", \"b\"]}";
  const TPixmap b = Picture(4, 4, 2);
  // "moved" reads b from x 6, so its pixel 0, 0 is the source's pixel 1, 0. In "overlapping", x
  // covers 2..5 on both axes and so meets a, a_copy and b at column 5, while a and a_copy share
  // one rect and give no fault. "missing-frame" drops a_copy and c, but only c is reported,
  // because no source is named a_copy.
  const std::vector<DamageCase> cases = {
      {"intact", Frames(), run, {}},
      {"moved", Frames(6), run,
       {"frame \"b\" differs from its source at 0, 0: " + Hex(b.ReadPixel(1, 0)) + " where the source has " +
        Hex(b.ReadPixel(0, 0))}},
      {"overlapping", Frames(5, 10, ", " + Frame("x", 2, 2, 4, 4)), run,
       {"frames \"a\" and \"x\" overlap", "frames \"a_copy\" and \"x\" overlap", "frames \"x\" and \"b\" overlap"}},
      {"outside", Frames(5, 14), run, {"frame \"c\" lies outside its page: 14, 0, 3 x 3 on a 16 x 16 page"}},
      {"missing-member", Frames(), "{\"run\": [\"a\", \"b\", \"gone\"]}",
       {"set \"run\" names a missing frame \"gone\""}},
      {"missing-frame", Frame("a", 0, 0, 4, 4) + ", " + Frame("b", 5, 0, 4, 4), run,
       {"source \"c\" has no frame in the atlas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string atlas = WriteAtlas(c.name + ".json", c.frames, Page(), c.animations);
    // kExitFaults is expected as soon as one fault is found.
    EXPECT_EQ(Verify(atlas), c.faults.empty() ? kExitDone : kExitFaults);
    std::string expected;
    for (const auto& fault : c.faults) expected += fault + "\n";
    // Two braces per frame give the frame count: 4 for intact, 5 for overlapping, 2 for
    // missing-frame. The summary uses "fault" only when the count is exactly 1.
    const size_t frames = std::count(c.frames.begin(), c.frames.end(), '{') / 2;
    expected += atlas + ": " + std::to_string(frames) + " frames on 1 page, " + std::to_string(c.faults.size()) +
                (c.faults.size() == 1 ? " fault\n" : " faults\n");
    EXPECT_EQ(out.str(), expected);
  }
  EXPECT_TRUE(notices.messages.empty());
}

TEST_F(AtlasCheckTest, VerifyFindsAWrongPixelAndRefusesATruncatedDescriptor) {
  AddSources();
  TPixmap page = Page();
  // Overwrites one pixel inside a's area with opaque black, so the only difference is at 1, 2 and
  // shows as #FF000000.
  page.WritePixel(1, 2, Argb(255, 0, 0, 0));
  EXPECT_EQ(Verify(WriteAtlas("pixel.json", Frames(), page)), kExitFaults);
  const std::string wrong = "frame \"a\" differs from its source at 1, 2: #FF000000 where the source has " +
                            Hex(Picture(4, 4, 1).ReadPixel(1, 2)) + "\n";
  // Only the first output line is compared, which is the fault line; the summary follows it.
  EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1), wrong);

  const std::string truncated = dir.File("atlas/cut.json");
  // Keeps the first 30 bytes of a valid atlas, which cuts the JSON in its first line. The read
  // fails with kExitInput and one notice, and nothing reaches the output, not even a summary.
  WriteBytes(truncated, ReadBytes(WriteAtlas("whole.json", Frames(), Page())).substr(0, 30));
  EXPECT_EQ(Verify(truncated), kExitInput);
  ASSERT_EQ(notices.messages.size(), 1u);
  EXPECT_TRUE(notices.messages[0].text.starts_with("Cannot read atlas " + truncated + ": parse error at line 1"))
      << notices.messages[0].text;
  EXPECT_EQ(out.str(), "");
}

TEST_F(AtlasCheckTest, VerifyBesideARunPassesEveryAtlasItWritesAndRefusesWhatItCannotRead) {
  AddSources();
  AddPicture("tall.png", 2, 9, 4);
  for (const std::string key : {"json-hash", "json-array", "sparrow", "libgdx"}) {
    SCOPED_TRACE(key);
    PackOptions options;
    options.inputs = {dir.File("in")};
    options.output = Out(key + "/atlas.png");
    options.format = key;
    options.verify = true;
    // The 8 x 16 size, together with multipack, trim, alias and rotation, gives --verify trimmed,
    // aliased and rotated frames to read back in each of the four formats.
    options.atlas.size = {8, 16};
    options.atlas.multipack = true;
    options.atlas.trim = true;
    options.atlas.alias = true;
    options.atlas.packer = TPacker::MaxRects;
    options.atlas.rotate = true;
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_NE(out.str().find("wrote"), std::string::npos) << out.str();
  }
  EXPECT_TRUE(notices.messages.empty()) << notices.messages.front().text;

  // No format is set, and the message shows this writes tessimage. --verify refuses it as a usage
  // error before any texture is written.
  PackOptions tsi;
  tsi.inputs = {dir.File("in")};
  tsi.output = Out("tsi/atlas.png");
  tsi.verify = true;
  EXPECT_EQ(Run(tsi), kExitUsage);
  EXPECT_EQ(notices.messages.back().text,
            "--verify reads back json-hash, json-array, sparrow and libgdx atlases, not tessimage");
  EXPECT_FALSE(std::filesystem::exists(Out("tsi/atlas.png")));
}

TEST_F(AtlasCheckTest, AnAtlasInputIsRepackedAndUnpackedToItsPictures) {
  AddSources();
  const std::string atlas = WriteAtlas("old.json", Frames(), Page());
  PackOptions repack;
  // An atlas JSON can stand as an input. It is repacked into a 32 x 32 json-hash atlas, and that
  // atlas is verified against its own outputs.
  repack.inputs = {atlas};
  repack.output = Out("new.png");
  repack.format = "json-hash";
  repack.atlas.size = {32, 32};
  repack.verify = true;
  ASSERT_EQ(Run(repack), kExitDone) << (notices.messages.empty() ? "" : notices.messages.front().text);

  PackOptions unpack;
  unpack.unpack = Out("new.json");
  unpack.output = dir.File("pictures");
  unpack.projectPath = dir.File("pictures/sprites.tsp");
  ASSERT_EQ(Run(unpack), kExitDone);
  // The count of 4 includes the alias a_copy, which is unpacked as its own picture.
  EXPECT_EQ(out.str(), "Unpacked 4 frames to " + dir.File("pictures") + "\n");
  for (const auto& [name, seed, w, h] : std::vector<std::tuple<std::string, int, int, int>>{
           {"a", 1, 4, 4}, {"a_copy", 1, 4, 4}, {"b", 2, 4, 4}, {"c", 3, 3, 3}}) {
    EXPECT_EQ(PixelDifference(ReadPicture(dir.File("pictures/" + name + ".png")), Picture(w, h, seed)), "") << name;
  }
  RecordingNotices opened;
  TSheet project(opened, 1);
  ASSERT_TRUE(OpenProjectFile(project, unpack.projectPath).complete);
  EXPECT_EQ(project.rectList.Count(), 4);
  // In the saved project, the set "run" becomes b parented to a, its first member, and a itself
  // has no parent.
  EXPECT_EQ(project.FindName("a")->Parent(), nullptr);
  EXPECT_EQ(project.FindName("b")->Parent(), project.FindName("a"));  // the set "run" as a set
}

TEST_F(AtlasCheckTest, UnpackedFramesStayInsideTheFolderWhateverTheirNames) {
  AddSources();
  const std::string atlas =
      WriteAtlas("odd.json", Frame("../up", 0, 0, 4, 4) + ", " + Frame("a/b", 5, 0, 4, 4) + ", " +
                                 Frame("a_b", 10, 0, 3, 3),
                 Page(), "{}");
  PackOptions unpack;
  unpack.unpack = atlas;
  unpack.output = dir.File("pictures");
  ASSERT_EQ(Run(unpack), kExitDone);
  std::vector<std::string> files;
  for (const auto& file : std::filesystem::directory_iterator(dir.File("pictures"))) {
    files.push_back(file.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{".._up.png", "a_b-2.png", "a_b.png"}));
}

}  // namespace
}  // namespace tessarin
