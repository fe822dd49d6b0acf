#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <functional>

class QQmlEngine;

namespace Kestrova::Views {

// A face made from markup over a view model's bridge: `load` runs when the
// face enters a window (given the face, which may still be being made),
// `unload` when it leaves, or when the face goes while in one. The face goes
// before the bridge its bindings read; a face going while shown leaves its
// window at once and is deleted by the event loop.
class WindowLoadedFace
{
public:
    using Load = std::function<Shared::Types::Async::SharedTask<void>(QQuickItem* face)>;
    using Unload = std::function<Shared::Types::Async::SharedTask<void>()>;

    // Throws InvalidOperationException ("The view <file> did not load: ...")
    // with the engine's errors. `description` names the view in the logs of
    // a failed load or unload ("Unable to load the <description>").
    WindowLoadedFace(QQmlEngine& engine, const QUrl& markup, Shared::Foundation::Qml::BoundViewModel viewModel, Load load,
                     Unload unload, QString description, QQuickItem* parent);
    ~WindowLoadedFace();
    WindowLoadedFace(const WindowLoadedFace&) = delete;
    WindowLoadedFace& operator=(const WindowLoadedFace&) = delete;

    QQuickItem* Item() const { return _item; }

private:
    void OnWindowChanged(bool inWindow);

    Load _load;
    Unload _unload;
    QString _description;
    QPointer<QObject> _bridge;
    QPointer<QQuickItem> _item;
    QMetaObject::Connection _windowChanged;
    bool _isLoaded = false;
};

} // namespace Kestrova::Views
