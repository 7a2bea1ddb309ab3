// An atlas made by the free peer (tests/data/peer_atlases/make.sh): a JSON
// hash with trimmed and turned frames, read back to the very sprites it packed.

#include "files/atlas_check.h"
#include "files/atlas_pictures.h"
#include "files/atlas_reader.h"
#include "files_fixture.h"
#include "platform/image_io.h"

namespace tessarin {
namespace {

const std::string kPeer = std::string(TESSARIN_TEST_DATA) + "/peer_atlases/";

TEST(PeerAtlasTest, TrimmedAndTurnedFramesGiveBackTheirSprites) {
  const TAtlasDescriptor atlas = ReadAtlasDescriptor(kPeer + "peer.json");
  int turned = 0, trimmed = 0;
  for (const auto& frame : atlas.frames) {
    turned += frame.turn.has_value();
    trimmed += frame.w != frame.sourceW || frame.h != frame.sourceH;
  }
  EXPECT_GT(turned, 0);
  EXPECT_GT(trimmed, 0);

  std::map<std::string, TPixmap> sources;
  for (const auto& file : std::filesystem::directory_iterator(kPeer + "sources")) {
    sources[file.path().stem().string()] = LoadImageAsIs(file.path().string())->Lock();
  }
  const TAtlasPictures pictures = ReadAtlasPictures(kPeer + "peer.json");
  ASSERT_EQ(pictures.pictures.size(), sources.size());
  for (const auto& picture : pictures.pictures) {
    ASSERT_TRUE(sources.count(picture.name)) << picture.name;
    EXPECT_TRUE(SamePixels(picture.pixels, sources[picture.name])) << picture.name;
  }
  EXPECT_EQ(CheckAtlas(kPeer + "peer.json", sources).faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace tessarin
