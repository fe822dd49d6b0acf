#pragma once

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>
#include <QString>
#include <QUrl>

namespace Kestrova::Views {

// A face made from markup over a view model, bound through a bridge the
// face owns; null, and logged as "The <description> could not be made",
// when the markup fails.
QQuickItem* CreateBoundFace(const QUrl& markup, Shared::Foundation::Qml::BoundViewModel viewModel,
                            const QString& description);

} // namespace Kestrova::Views
