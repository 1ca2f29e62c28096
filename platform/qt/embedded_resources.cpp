/*
 * Feeds the *.rc scripts embedded under :/rc into the program-wide resource set, then turns
 * resource names into Qt images, pixmaps, icons and cursors. The loaders share one path: the set
 * names a file, Qt reads it, and a failure at either step travels on as a null image.
 */
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace platform {

void LoadEmbeddedResources() {
  QDirIterator it(QStringLiteral(":/rc"), {QStringLiteral("*.rc")}, QDir::Files, QDirIterator::Subdirectories);
  QStringList scripts;
  while (it.hasNext()) scripts << it.next();
  scripts.sort();  // a stable order, so an error names the same scripts every run
  for (const QString& path : scripts) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = file.readAll();
    ResourceSet::Program().AddScript(ToUtf8(path), std::string_view(text.constData(), text.size()));
  }
}

QString ResourceFilePath(std::string_view kind, const ResourceName& name, const ResourceSet& set) {
  const std::optional<ResourceFile> file = set.FileReference(kind, name);
  if (!file) return {};
  // cleanPath folds the steps upward that a script may write: ":/rc/a/../b/x.bmp" becomes
  // ":/rc/b/x.bmp".
  return QDir::cleanPath(ToQString(file->ResolvedPath()));
}

QImage LoadResourceImage(std::string_view kind, const ResourceName& name, const ResourceSet& set) {
  const QString path = ResourceFilePath(kind, name, set);
  return path.isEmpty() ? QImage() : QImage(path);
}

QPixmap LoadResourceBitmap(const ResourceName& name, const ResourceSet& set) {
  return QPixmap::fromImage(LoadResourceImage("BITMAP", name, set));
}

QIcon LoadResourceIcon(const ResourceName& name, const ResourceSet& set) {
  const QImage image = LoadResourceImage("ICON", name, set);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

std::optional<QCursor> LoadResourceCursor(const ResourceName& name, const ResourceSet& set) {
  const QImage image = LoadResourceImage("CURSOR", name, set);
  // A default QCursor is the ordinary arrow, so a missing picture is reported as nullopt; the
  // caller can then tell the two apart.
  if (image.isNull()) return std::nullopt;
  return QCursor(QPixmap::fromImage(image));
}

}  // namespace platform
