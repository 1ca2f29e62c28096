#include "platform/qt/embedded_resources.h"

#include <QDirIterator>
#include <QFile>

#include "platform/core/resources.h"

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
    ResourceSet::Program().AddScript(path.toStdString(), std::string_view(text.constData(), text.size()));
  }
}

}  // namespace platform
