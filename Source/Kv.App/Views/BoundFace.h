#pragma once

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>
#include <QString>
#include <QUrl>

class QQmlEngine;

namespace Kestrova::Views {

// A face made from markup with `property` set to a bridge the face then
// owns; null, and logged as "The <description> could not be made", when the
// markup fails, and the bridge is deleted then.
QQuickItem* CreateFace(QQmlEngine* engine, const QUrl& markup, const QString& property, QObject* bridge,
                       const QString& description);

// A face over a view model, bound through a bridge the face owns.
QQuickItem* CreateBoundFace(const QUrl& markup, Shared::Foundation::Qml::BoundViewModel viewModel,
                            const QString& description);

// A form's face placed in a modal layer's slot, owned by C++; a markup that
// fails throws InvalidOperationException, as the layer expects of a form.
QQuickItem* CreatePlacedFace(QQmlEngine& engine, const QUrl& markup, const QString& property, QObject* bridge,
                             QQuickItem* parent, const QString& description);

} // namespace Kestrova::Views
