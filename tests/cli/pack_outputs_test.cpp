/*
 * Checks what a run writes. Each descriptor format is written beside the texture, the texture
 * holds exactly the packed pixels, and format none writes the texture alone. A run without an
 * output only reports the fit, and the saved project reopens as the packed sheet. Failed writes
 * exit 4 with nothing left behind, and two outputs at one path are refused. SheetOptions builds
 * the sheet shared by every test, while Rows and Join put together the expected descriptor lines.
 * ResetOut empties out/ so that each case's listing shows only its own files.
 */
#include <filesystem>

#include "cli_fixture.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;

// The sheet hero (6 x 5), walk (3 x 3), then the project of AddAnimationProject,
// whose names are appended as walk_2 (the root), walk1, walk2 and gap, packed
// into 16 x 16 with spacing 1 at:
//   hero (0, 0), walk (7, 0), walk_2 (11, 0), walk1 (7, 5), walk2 (12, 5), gap (0, 6).
class PackOutputsTest : public CliTest {
 protected:
  // Each call writes the two pictures and the animation project to in/ again and sets a 16 x 16
  // texture; callers then change the format, the size or the project path.
  PackOptions SheetOptions(const std::string& output) {
    PackOptions options;
    options.inputs = {AddPicture("hero.png", 6, 5, 1), AddPicture("walk.png", 3, 3, 2),
                      AddAnimationProject("anim.tsp")};
    options.output = output;
    options.atlas.size.width = 16;
    options.atlas.size.height = 16;
    return options;
  }

  // The rows shared by tessimage, monkeyti and cocos, after prefix.
  static std::vector<std::string> Rows(const std::string& prefix) {
    // The columns follow the header: walk_2 is the root of frames 1 and 2, walk1 carries a charW
    // of 3, and the spacer gap has no picture but still takes a row.
    std::vector<std::string> rows = {"hero, 0, 0, 6, 5, 0, hero, 0",       "walk, 7, 0, 3, 3, 0, walk, 0",
                                     "walk_2, 11, 0, 4, 4, 0, walk_2, 0",  "walk1, 7, 5, 4, 4, 3, walk_2, 1",
                                     "walk2, 12, 5, 4, 4, 0, walk_2, 2",   "gap, 0, 6, 2, 2, 0, gap, 0"};
    for (auto& row : rows) row = prefix + row;
    return rows;
  }
  // head is taken by value so that the caller's vector is left as it was when the tail is
  // appended.
  static std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  }

  void ResetOut() {
    // Removing and recreating the folder also clears anything a failed or refused case might have
    // left behind.
    std::filesystem::remove_all(dir.NewFile("out"));
    std::filesystem::create_directories(dir.NewFile("out"));
  }
};

TEST_F(PackOutputsTest, EachFormatWritesItsDescriptorBesideTheTexture) {
  // tessimage and monkeyti differ only in the descriptor's extension, .tsi or .txt. cocos adds a
  // gfxfile= and count= header and a sprite= prefix to each row.
  const std::string header = "#name, x, y, w, h, charW, parent, frame";
  const struct {
    std::string format;
    std::string output;      // inside out/
    std::string texture;     // inside out/
    std::string descriptor;  // inside out/
    std::vector<std::string> lines;
  } cases[] = {
      {"tessimage", "sheet.png", "sheet.png", "sheet.tsi",
       Join({"#" + Out("sheet.tsi"), "#frames: 6", header}, Rows(""))},
      {"monkeyti", "sheet.png", "sheet.png", "sheet.txt",
       Join({"#" + Out("sheet.txt"), "#frames: 6", header}, Rows(""))},
      {"cocos", "sheet.png", "sheet.png", "sheet.tsi", Join({"gfxfile=sheet.png", "count=6", header}, Rows("sprite="))},
      {"dge", "sheet.png", "sheet.png", "sheet.tsi",
       {"sheet.png", "4", "hero,1", "0,0,6,5", "walk,1", "7,0,3,3", "walk_2,3", "11,0,4,4", "7,5,4,4", "12,5,4,4",
        "gap,1", "0,6,2,2"}},
      // Without an extension the texture is the PNG the descriptor names, and a
      // dot in a folder name is not an extension.
      {"cocos", "my.dir/atlas", "my.dir/atlas.png", "my.dir/atlas.tsi",
       Join({"gfxfile=atlas.png", "count=6", header}, Rows("sprite="))},
  };
  // The dge case groups rows by root: "walk_2,3" is followed by the places of the root and its two
  // frames, so that file counts 4 groups, not 6 entries.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format + " " + c.output);
    ResetOut();
    PackOptions options = SheetOptions(Out(c.output));
    options.format = c.format;
    EXPECT_EQ(Run(options), kExitDone);
    EXPECT_EQ(ReadBytes(Out(c.descriptor)), CrLfLines(c.lines));
    EXPECT_EQ(out.str(),
              "6 entries, 6 packed, 0 not packed; wrote " + Out(c.texture) + ", " + Out(c.descriptor) + "\n");
    // The texture keeps the width that was asked for, 16, rather than being trimmed to what it
    // holds.
    EXPECT_EQ(ReadPicture(Out(c.texture)).Width(), 16);
  }
  EXPECT_EQ(notices.messages, Messages{});
}

TEST_F(PackOutputsTest, TheTextureHoldsEachPictureAtItsPlaceAndNothingElse) {
  EXPECT_EQ(Run(SheetOptions(Out("sheet.png"))), kExitDone);
  TPixmap expected(16, 16, PixelFormat::RGBA8888);
  expected.Paste(Picture(6, 5, 1), 0, 0);
  expected.Paste(Picture(3, 3, 2), 7, 0);
  // Seeds 20, 21 and 22 are the animation project's root and frame pictures. The spacer gap adds
  // no pixels, so (0, 6) stays empty.
  expected.Paste(Picture(4, 4, 20), 11, 0);
  expected.Paste(Picture(4, 4, 21), 7, 5);
  expected.Paste(Picture(4, 4, 22), 12, 5);
  EXPECT_EQ(PixelDifference(ReadPicture(Out("sheet.png")), expected), "");
}

TEST_F(PackOutputsTest, FormatNoneWritesTheTextureAlone) {
  PackOptions options = SheetOptions(Out("sheet.png"));
  options.format = "none";
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(dir.Listing("out"), Names{"sheet.png"});
  EXPECT_EQ(out.str(), "6 entries, 6 packed, 0 not packed; wrote " + Out("sheet.png") + "\n");
}

TEST_F(PackOutputsTest, WithoutAnOutputNothingIsWrittenButTheFitIsReported) {
  PackOptions options = SheetOptions("");
  // In an 8 x 8 texture the other four entries do not fit, so the run exits with the unpacked code
  // even though it writes nothing.
  options.atlas.size.width = options.atlas.size.height = 8;  // only hero, at (0, 0), and gap, at (0, 6), fit
  EXPECT_EQ(Run(options), kExitUnpacked);
  EXPECT_EQ(dir.Listing("out"), Names{});
  EXPECT_EQ(out.str(), "6 entries, 2 packed, 4 not packed (walk, walk_2, walk1, walk2); no files written\n");
}

TEST_F(PackOutputsTest, TheSavedProjectOpensAsTheSheetThatWasPacked) {
  PackOptions options = SheetOptions("");
  options.projectPath = Out("again.tsp");
  EXPECT_EQ(Run(options), kExitDone);
  // With no texture, the project is the only file written and the only one the summary names.
  EXPECT_EQ(out.str(), "6 entries, 6 packed, 0 not packed; wrote " + Out("again.tsp") + "\n");

  RecordingNotices openNotices;
  TSheet reopened(openNotices, 3);
  ASSERT_TRUE(OpenProjectFile(reopened, Out("again.tsp")).complete);
  const struct {
    std::string name;
    int kind;
    int w, h, charW;
    int seed;  // of the picture; 0 for the spacer
    std::string root;
  } expected[] = {
      {"hero", TRect::IMAGE, 6, 5, 0, 1, ""},        {"walk", TRect::IMAGE, 3, 3, 0, 2, ""},
      {"walk_2", TRect::ANIMROOT, 4, 4, 0, 20, ""},  {"walk1", TRect::ANIMFRAME, 4, 4, 3, 21, "walk_2"},
      {"walk2", TRect::ANIMFRAME, 4, 4, 0, 22, "walk_2"}, {"gap", TRect::RECT, 2, 2, 0, 0, ""},
  };
  // Entries come back in the packed order, so the iterator below can walk them alongside the
  // expected table.
  ASSERT_EQ(reopened.rectList.Count(), 6);
  auto entry = reopened.rectList.begin();
  for (const auto& e : expected) {
    const RectPtr& actual = *entry++;
    SCOPED_TRACE(e.name);
    EXPECT_EQ(actual->name, e.name);
    EXPECT_EQ(actual->Status(), e.kind);
    EXPECT_EQ(actual->w, e.w);
    EXPECT_EQ(actual->h, e.h);
    EXPECT_EQ(actual->charW, e.charW);
    // A frame's parent is its root; an entry without a parent compares as an empty name.
    EXPECT_EQ(actual->Parent() ? actual->Parent()->name : "", e.root);
    // The spacer has seed 0 and no picture, so its pixels are not compared.
    if (e.seed) {
      EXPECT_EQ(PixelDifference(actual->img->Lock(), Picture(e.w, e.h, e.seed)), "");
    }
  }
  // The root's frame list must hold both frames, with walk1 first.
  const RectPtr root = reopened.FindName("walk_2");
  ASSERT_EQ(root->aList.Count(), 2);
  EXPECT_EQ(root->aList.begin()->get(), reopened.FindName("walk1").get());
  EXPECT_EQ(openNotices.messages, Messages{});
}

// A failed write is reported with its reason and exits 4, also when entries
// did not fit; the outputs of a run are written together or not at all.
TEST_F(PackOutputsTest, AnOutputThatCannotBeWrittenExitsFour) {
  // This folder does not exist, so any file written into it fails with "No such file or
  // directory".
  const std::string missing = dir.Path() + "/missing/";
  const struct {
    std::string name;
    std::string output;
    std::string format;
    std::string project;
    int side;
    Messages messages;
    Names written;  // inside out/
    // The summary ends with "no files written" in every case, including the project case, where
    // the texture and descriptor in out/ could have been written.
    std::string summary;
  } cases[] = {
      {"texture and descriptor",
       missing + "sheet.png",
       "tessimage",
       "",
       16,
       {{"Error saving image: " + missing + "sheet.png: No such file or directory; no file was changed.", true}},
       {},
       "6 entries, 6 packed, 0 not packed; no files written\n"},
      {"texture alone, entries unpacked",
       missing + "sheet.png",
       "none",
       "",
       8,
       {{"Error saving image: " + missing + "sheet.png: No such file or directory; no file was changed.", true}},
       {},
       "6 entries, 2 packed, 4 not packed (walk, walk_2, walk1, walk2); no files written\n"},
      {"project",
       Out("sheet.png"),
       "dge",
       missing + "sheet.tsp",
       16,
       {{"Error saving project: " + missing + "sheet.tsp: No such file or directory; no file was changed.", true}},
       {},
       "6 entries, 6 packed, 0 not packed; no files written\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetOut();
    notices.messages.clear();
    PackOptions options = SheetOptions(c.output);
    options.format = c.format;
    options.projectPath = c.project;
    options.atlas.size.width = options.atlas.size.height = c.side;
    // A failed write exits 4 even when entries did not fit, as the side-8 case shows; a write
    // failure outranks the unpacked code.
    EXPECT_EQ(Run(options), kExitOutput);
    EXPECT_EQ(notices.messages, c.messages);
    EXPECT_EQ(dir.Listing("out"), c.written);
    EXPECT_EQ(out.str(), c.summary);
  }
}

// Two outputs at one path would leave only the last one written there.
TEST_F(PackOutputsTest, OutputsThatWouldOverwriteEachOtherAreAUsageError) {
  // Each clash comes from a derived name. The texture at sheet.tsi meets its own tessimage
  // descriptor, and sheet.txt meets the monkeyti one. The project is placed on the texture in one
  // case and on the cocos descriptor in another.
  const struct {
    std::string output;
    std::string format;
    std::string project;
    std::string clash;
  } cases[] = {
      {Out("sheet.tsi"), "tessimage", "", Out("sheet.tsi")},
      {Out("sheet.txt"), "monkeyti", "", Out("sheet.txt")},
      {Out("sheet.png"), "dge", Out("sheet.png"), Out("sheet.png")},
      {Out("sheet.png"), "cocos", Out("sheet.tsi"), Out("sheet.tsi")},
      {"", "tessimage", Out("sheet.tsi"), ""},  // no texture, so no descriptor: no clash
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output + " " + c.format + " " + c.project);
    ResetOut();
    notices.messages.clear();
    PackOptions options = SheetOptions(c.output);
    options.format = c.format;
    options.projectPath = c.project;
    // Without a texture no descriptor is made, so the project at sheet.tsi clashes with nothing
    // and the run succeeds.
    if (c.clash.empty()) {
      EXPECT_EQ(Run(options), kExitDone);
      EXPECT_EQ(notices.messages, Messages{});
      continue;
    }
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_EQ(notices.messages, (Messages{{"Two outputs would be written to the same file: " + c.clash, true}}));
    EXPECT_EQ(dir.Listing("out"), Names{});
    // A refused run prints no summary at all.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace tessarin
