#include "app/image_loading.h"

#include <QProgressDialog>

namespace tessarin {
namespace {

constexpr int kMomentMs = 400;

}  // namespace

int LoadImages(TSheet& sheet, const std::vector<std::string>& paths, QWidget* owner) {
  const int count = static_cast<int>(paths.size());
  QProgressDialog progress("Adding images...", "Cancel", 0, count, owner);
  progress.setWindowTitle("Tessarin");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kMomentMs);
  int added = 0;
  for (int i = 0; i < count && !progress.wasCanceled(); ++i) {
    progress.setValue(i);
    if (sheet.Load(paths[static_cast<size_t>(i)])) ++added;
  }
  progress.setValue(count);
  return added;
}

}  // namespace tessarin
