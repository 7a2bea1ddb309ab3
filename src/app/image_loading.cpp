#include "app/image_loading.h"

#include <QProgressDialog>

namespace tessarin {
namespace {

constexpr int kMomentMs = 400;

}  // namespace

int LoadImages(TSheet& sheet, const std::vector<TImageFile>& files, QWidget* owner) {
  const int count = static_cast<int>(files.size());
  QProgressDialog progress("Adding images...", "Cancel", 0, count, owner);
  progress.setWindowTitle("Tessarin");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kMomentMs);
  // The files are decoded on all cores; entries and notices still come one by
  // one in order, and Cancel stops before the next file is added.
  int added = 0, done = 0;
  sheet.LoadAll(files, [&](const RectPtr& entry) {
    if (entry) ++added;
    progress.setValue(++done);
    return !progress.wasCanceled();
  }, TLoadAids{});
  progress.setValue(count);
  if (done < count) {
    sheet.GetNotices().Notice("Cancelled: " + std::to_string(count - done) + " of the chosen files were not added.", false);
  }
  return added;
}

}  // namespace tessarin
