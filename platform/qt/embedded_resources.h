#pragma once
// The Qt platform library (platform/qt): the Qt side of the platform. Entry
// points: the embedded resources here; the QPainter drawing device
// (qt_dc.h); window messages as Qt events (window_messages.h); the key-state
// filter (key_state_filter.h); UTF-8 to QString and back (qt_text.h).
//
// Loads the resource scripts compiled into the program (Qt resources under
// :/rc/<library>/) into platform::ResourceSet::Program(), and the bitmap,
// icon and cursor files those scripts name (kept beside them in :/rc).
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <optional>
#include <string_view>

#include "platform/core/resources.h"

namespace platform {

// Throws ResourceScriptError when a script is malformed or conflicts.
void LoadEmbeddedResources();

// Where the file of a BITMAP, ICON, CURSOR (or other file) resource lies:
// the script's folder joined with the path the script gives, so
// ":/rc/<library>/<path>" for an embedded script. Empty when the set has no
// such resource.
QString ResourceFilePath(std::string_view kind, const ResourceName& name,
                         const ResourceSet& set = ResourceSet::Program());

// Null when the resource is unknown or its file cannot be read.
QImage LoadResourceImage(std::string_view kind, const ResourceName& name,
                         const ResourceSet& set = ResourceSet::Program());
QPixmap LoadResourceBitmap(const ResourceName& name, const ResourceSet& set = ResourceSet::Program());
QIcon LoadResourceIcon(const ResourceName& name, const ResourceSet& set = ResourceSet::Program());
// The hot spot is the picture's centre.
std::optional<QCursor> LoadResourceCursor(const ResourceName& name, const ResourceSet& set = ResourceSet::Program());

}  // namespace platform
