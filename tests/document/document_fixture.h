#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "document/document.h"
#include "platform/pixmap.h"
#include "sheet/recording_notices.h"

namespace tessarin {

// A fresh document with recorded notices, a fixed colour seed and an observer
// that counts what it was told.
class DocumentTest : public ::testing::Test, public TDocumentObserver {
 public:
  DocumentTest() { document.AddObserver(*this); }
  ~DocumentTest() override { document.RemoveObserver(*this); }

  void DocumentChanged(unsigned flags) override { told.push_back(flags); }

  // An entry holding a new w x h RGBA picture whose pixel (x, y) is opaque (x, y, seed).
  RectPtr AddPicture(const std::string& name, int w, int h, int seed = 0) {
    TPixmap pixmap(w, h, PixelFormat::RGBA8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixmap.WritePixel(x, y, Argb(255, x, y, seed));
    }
    RectPtr added;
    document.AddEntries("Add", [&](TSheet& sheet) { added = sheet.CreateFromImage(TImage::FromPixmap(pixmap), name, 0); });
    return added;
  }

  // Everything a step may change, as text: the texture, the sheet's keys, and
  // each entry in order with its size, picture, picture stack, links, pivot and
  // nine-slice data.
  std::string State() const {
    const TSheet& sheet = document.Sheet();
    const TTextureSettings& texture = document.Texture();
    std::ostringstream out;
    out << texture.width << "x" << texture.height << "+" << texture.spacing << " format " << sheet.loadedFormat
        << " sort " << sheet.sortMode << "\n";
    for (const auto& entry : sheet.rectList) {
      out << entry->name << " " << entry->w << "x" << entry->h << " img " << entry->img.get() << " undo";
      for (const auto& old : entry->undo) out << " " << old.get();
      out << " parent " << (entry->Parent() ? entry->Parent()->name : "-") << " frames";
      for (const auto& frame : entry->aList) out << " " << frame->name;
      if (entry->pivot) out << " pivot " << entry->pivot->x << "," << entry->pivot->y;
      if (entry->nineSlice) {
        const TEdges& b = entry->nineSlice->borders;
        out << " borders " << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        if (const auto& p = entry->nineSlice->padding) out << " padding " << p->left << "," << p->top << "," << p->right << "," << p->bottom;
      }
      out << (sheet.FindName(entry->name) == entry ? "" : " UNINDEXED") << "\n";
    }
    return out.str();
  }

  RecordingNotices notices;
  TDocument document{notices, TTextureSettings{256, 256, 0}, 7};
  std::vector<unsigned> told;
};

}  // namespace tessarin
