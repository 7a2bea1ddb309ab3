#include <utility>

#include "cli_fixture.h"
#include "effects/apply_effect.h"
#include "effects/effect_registry.h"

namespace tessarin {
namespace {

using Names = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, std::string>>;

// One effect with its settings, as the core applies it.
struct CoreApply {
  std::string entry;
  std::string effect;
  Settings settings;
};

// A w x h picture with colour, half-transparent and transparent pixels, so that
// blending, alpha spreading and convolution all show.
TPixmap MixedPicture(int w, int h) {
  TPixmap pixmap(w, h, PixelFormat::RGBA8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t alpha = (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255;
      pixmap.WritePixel(x, y, Argb(alpha, (40 * x + 30) & 0xFF, (60 * y + 10) & 0xFF, (200 - 30 * x) & 0xFF));
    }
  }
  return pixmap;
}

// The packer runs with --save-project; reopening that project gives each
// entry's picture after the --apply requests, to compare with the core's.
class ApplyTest : public CliTest {
 protected:
  std::string AddMixedPicture(const std::string& name, int w = 5, int h = 4) {
    const std::string path = dir.NewFile("in/" + name);
    EXPECT_TRUE(WritePng(MixedPicture(w, h), path, 5));
    return path;
  }

  // Runs the packer on inputs with the --apply texts and a texture large enough
  // for any result; the reopened project sheet after it.
  std::unique_ptr<TSheet> RunAndReopen(const std::vector<std::string>& inputs,
                                       const std::vector<std::string>& applies) {
    PackOptions options;
    options.inputs = inputs;
    options.applies = applies;
    options.atlas.size.width = options.atlas.size.height = 1024;
    options.projectPath = Out("result.tsp");
    EXPECT_EQ(Run(options), kExitDone);
    return Reopen(options.projectPath);
  }

  // The same inputs read into a sheet, with the effects applied by the core.
  std::unique_ptr<TSheet> CoreSheet(const std::vector<std::string>& inputs, const std::vector<CoreApply>& applies) {
    auto sheet = std::make_unique<TSheet>(coreNotices, 5);
    for (const auto& input : inputs) {
      if (input.ends_with(".tsp")) EXPECT_TRUE(OpenProjectFile(*sheet, input).complete);
      else EXPECT_TRUE(sheet->Load(input));
    }
    for (const auto& apply : applies) {
      auto effect = CreateEffect(apply.effect);
      for (const auto& [key, value] : apply.settings) EXPECT_EQ(effect->SetSetting(key, value), std::nullopt);
      EXPECT_TRUE(ApplyEffectTo(*sheet, sheet->FindName(apply.entry), *effect));
    }
    return sheet;
  }

  std::unique_ptr<TSheet> Reopen(const std::string& path) {
    auto sheet = std::make_unique<TSheet>(coreNotices, 5);
    EXPECT_TRUE(OpenProjectFile(*sheet, path).complete);
    return sheet;
  }

  // Where the two sheets first differ in names, sizes or pictures; empty when they do not.
  static std::string SheetDifference(const TSheet& actual, const TSheet& expected) {
    if (actual.rectList.Count() != expected.rectList.Count()) return "entry count";
    auto other = expected.rectList.begin();
    for (const auto& entry : actual.rectList) {
      const RectPtr& want = *other++;
      if (entry->name != want->name) return "name " + entry->name + " instead of " + want->name;
      if (!entry->img != !want->img) return entry->name + ": picture present or not";
      if (!entry->img) continue;
      if (entry->w != want->w || entry->h != want->h) return entry->name + ": size";
      if (auto difference = PixelDifference(entry->img->Lock(), want->img->Lock()); !difference.empty()) {
        return entry->name + ": " + difference;
      }
    }
    return "";
  }

  RecordingNotices coreNotices;
};

// Each effect as --apply gives the pixels the core gives for the same settings;
// the settings are clamped to their controls' ranges as the core clamps them.
TEST_F(ApplyTest, EachEffectGivesTheCoresPixels) {
  const struct {
    std::string request;  // after "pic="
    std::string effect;
    Settings core;
  } cases[] = {
      {"TGradientFilter", "TGradientFilter", {}},
      {"TGradientFilter:begin=10,200,30:end=250,0,90", "TGradientFilter",
       {{"begin", "10,200,30"}, {"end", "250,0,90"}}},
      {"TGradientFilter:begin=999,-5,30", "TGradientFilter", {{"begin", "255,0,30"}}},
      {"TSizeFilter", "TSizeFilter", {}},
      {"TSizeFilter:multiplier=3", "TSizeFilter", {{"multiplier", "3"}}},
      {"TSizeFilter:multiplier=150", "TSizeFilter", {{"multiplier", "99"}}},
      {"TSizeFilter:multiplier=-20", "TSizeFilter", {{"multiplier", "-10"}}},  // refused: the picture is too small
      {"TMultiplierFilter", "TMultiplierFilter", {}},
      {"TMultiplierFilter:multiplier=1.37", "TMultiplierFilter", {{"multiplier", "1.37"}}},
      {"TMultiplierFilter:multiplier=7", "TMultiplierFilter", {{"multiplier", "2"}}},
      {"TBoldFilter", "TBoldFilter", {}},
      {"TOutlineFilter", "TOutlineFilter", {}},
      {"TOutlineFilter:color=255,40,0:outlinea=0.6:cornera=0.1", "TOutlineFilter",
       {{"color", "255,40,0"}, {"outlinea", "0.6"}, {"cornera", "0.1"}}},
      {"TOutlineFilter:outlinea=3:cornera=-1:color=300,1,2", "TOutlineFilter",
       {{"outlinea", "1"}, {"cornera", "0"}, {"color", "255,1,2"}}},
      {"TConvolutionFilter", "TConvolutionFilter", {}},
      {"TConvolutionFilter:kernel=Sharpen", "TConvolutionFilter", {{"kernel", "Sharpen"}}},
      {"TConvolutionFilter:kernel=Emboss2", "TConvolutionFilter", {{"kernel", "Emboss2"}}},
      {"TConvolutionFilter:kernel=EdgeDetect", "TConvolutionFilter", {{"kernel", "EdgeDetect"}}},
  };
  const std::vector<std::string> inputs = {AddMixedPicture("pic.png")};
  const auto original = CoreSheet(inputs, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    coreNotices.messages.clear();
    notices.messages.clear();
    const auto packed = RunAndReopen(inputs, {"pic=" + c.request});
    const auto core = CoreSheet(inputs, {{"pic", c.effect, c.core}});
    EXPECT_EQ(SheetDifference(*packed, *core), "");
    EXPECT_EQ(notices.messages, coreNotices.messages);  // the refusal notice, when there is one
    // Every case changes the picture, except the refused cut.
    EXPECT_EQ(SheetDifference(*packed, *original).empty(), c.request.ends_with("=-20"));
  }
}

TEST_F(ApplyTest, SizeClampingIsVisibleInTheDescriptor) {
  PackOptions options;
  options.inputs = {AddPicture("dot.png", 1, 1, 9)};
  options.applies = {"dot=TSizeFilter:multiplier=150"};
  options.output = Out("sheet.png");
  options.format = "dge";
  options.atlas.size.width = options.atlas.size.height = 400;
  EXPECT_EQ(Run(options), kExitDone);
  EXPECT_EQ(ReadBytes(Out("sheet.tsi")), CrLfLines({"sheet.png", "1", "dot,1", "0,0,397,397"}));
}

TEST_F(ApplyTest, RequestsRunInTheOrderGivenOnTheirEntries) {
  const std::vector<std::string> inputs = {AddMixedPicture("first.png", 7, 6), AddMixedPicture("second.png", 7, 6)};
  const auto packed = RunAndReopen(inputs, {"first=TSizeFilter:multiplier=-1", "first=TConvolutionFilter",
                                            "second=TConvolutionFilter", "second=TSizeFilter:multiplier=-1"});
  const CoreApply cut{"first", "TSizeFilter", {{"multiplier", "-1"}}};
  const CoreApply blur{"first", "TConvolutionFilter", {}};
  const auto core = CoreSheet(inputs, {cut, blur, {"second", blur.effect, {}}, {"second", cut.effect, cut.settings}});
  EXPECT_EQ(SheetDifference(*packed, *core), "");
  // The two orders differ, so the comparison above sees the order.
  EXPECT_NE(PixelDifference(packed->FindName("first")->img->Lock(), packed->FindName("second")->img->Lock()), "");
}

// Applied to an animation root, the effect runs over its frames and the root;
// the entry before it, whose name the root's saved name collided with, is left alone.
TEST_F(ApplyTest, ARootEntryAppliesToItsFrames) {
  const std::vector<std::string> inputs = {AddPicture("walk.png", 3, 3, 1), AddAnimationProject("anim.tsp")};
  const auto packed = RunAndReopen(inputs, {"walk_2=TMultiplierFilter:multiplier=0.5"});
  const auto core = CoreSheet(inputs, {{"walk_2", "TMultiplierFilter", {{"multiplier", "0.5"}}}});
  EXPECT_EQ(SheetDifference(*packed, *core), "");
  EXPECT_EQ(PixelDifference(packed->FindName("walk")->img->Lock(), Picture(3, 3, 1)), "");
  EXPECT_EQ(packed->FindName("walk1")->img->Lock().ReadPixel(1, 2), Argb(255, 0, 0, 5));  // (2, 3, 21) halved twice
}

TEST_F(ApplyTest, UnknownOrMalformedRequestsAreUsageErrorsNamingTheUnknown) {
  const std::string effects =
      "TGradientFilter, TSizeFilter, TMultiplierFilter, TBoldFilter, TOutlineFilter, TConvolutionFilter";
  const struct {
    std::string request;
    std::string message;
  } cases[] = {
      {"ghost=TBoldFilter", "Unknown entry in --apply ghost=TBoldFilter: ghost"},
      {"pic=TBogus:x=1", "Unknown effect in --apply pic=TBogus:x=1: TBogus; effects: " + effects},
      {"pic=tboldfilter", "Unknown effect in --apply pic=tboldfilter: tboldfilter; effects: " + effects},
      {"pic", "Malformed --apply pic: expected ENTRY=EFFECT[:key=value]..."},
      {"pic=TSizeFilter:size=2",
       "Unknown setting in --apply pic=TSizeFilter:size=2: size; TSizeFilter settings: multiplier"},
      {"pic=TBoldFilter:x=1", "Unknown setting in --apply pic=TBoldFilter:x=1: x; TBoldFilter settings: none"},
      {"pic=TConvolutionFilter:kernel=Gauss",
       "Bad setting in --apply pic=TConvolutionFilter:kernel=Gauss: TConvolutionFilter: there is no kernel \"Gauss\"; "
       "the kernels are: Blur, BoxBlur, EdgeDetect, Emboss, Emboss2, Sharpen, Sharpness."},
      {"pic=TSizeFilter:multiplier=two",
       "Bad setting in --apply pic=TSizeFilter:multiplier=two: TSizeFilter: multiplier needs a whole number, not "
       "\"two\"."},
      {"pic=TSizeFilter:multiplier=2.5",
       "Bad setting in --apply pic=TSizeFilter:multiplier=2.5: TSizeFilter: multiplier needs a whole number, not "
       "\"2.5\"."},
      {"pic=TOutlineFilter:color=1,2", "Bad setting in --apply pic=TOutlineFilter:color=1,2: TOutlineFilter: color "
                                       "needs a colour R,G,B, not \"1,2\"."},
      {"pic=TSizeFilter:multiplier", "Setting without a value in --apply pic=TSizeFilter:multiplier: multiplier"},
  };
  const std::string picture = AddPicture("pic.png", 2, 2, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    notices.messages.clear();
    PackOptions options;
    options.inputs = {picture};
    // A good request first: nothing it did may be written either.
    options.applies = {"pic=TBoldFilter", c.request};
    options.output = Out("sheet.png");
    options.projectPath = Out("sheet.tsp");
    EXPECT_EQ(Run(options), kExitUsage);
    EXPECT_EQ(notices.messages, (Messages{{c.message, true}}));
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(dir.Listing("out"), Names{});
  }
}

// Entry names may hold "=" and ":"; the effect name after an "=" marks where the entry name ends.
TEST_F(ApplyTest, EntryNamesMayHoldTheSeparators) {
  const std::vector<std::string> inputs = {AddMixedPicture("a=b:c.png")};
  const auto packed = RunAndReopen(inputs, {"a=b:c=TSizeFilter:multiplier=2"});
  const auto core = CoreSheet(inputs, {{"a=b:c", "TSizeFilter", {{"multiplier", "2"}}}});
  EXPECT_EQ(SheetDifference(*packed, *core), "");
  EXPECT_EQ(packed->FindName("a=b:c")->w, 5 + 8);
}

}  // namespace
}  // namespace tessarin
