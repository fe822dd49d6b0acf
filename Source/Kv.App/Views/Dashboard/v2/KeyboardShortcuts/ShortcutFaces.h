#pragma once

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>
#include <QString>

#include <memory>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

// A face of this folder's markup over a view model, bound through a bridge
// the face owns; null (and logged) when the markup fails.
QQuickItem* CreateShortcutFace(const QString& file, Shared::Foundation::Qml::BoundViewModel viewModel,
                               const QString& description);

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
