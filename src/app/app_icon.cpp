#include "app/app_icon.h"

#include <QDir>

namespace tessarin {

QIcon ApplicationIcon() {
  // The build decides the sizes; every file of the folder is one of them.
  const QDir folder(QStringLiteral(":/app-icon"));
  QIcon icon;
  for (const QString& file : folder.entryList(QDir::Files)) icon.addFile(folder.filePath(file));
  return icon;
}

}  // namespace tessarin
