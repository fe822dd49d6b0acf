#include "Kv.App/Views/WindowLoadedFace.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views {

WindowLoadedFace::WindowLoadedFace(QQmlEngine& engine, const QUrl& markup,
                                   Shared::Foundation::Qml::BoundViewModel viewModel, Load load, Unload unload,
                                   QString description, QQuickItem* parent)
    : _load(std::move(load)), _unload(std::move(unload)), _description(std::move(description))
{
    QQmlComponent component(&engine, markup);
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel));
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        delete bridge;
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The view %1 did not load: %2")
                                                                 .arg(QFileInfo(markup.path()).fileName(),
                                                                      component.errorString()));
    }
    _bridge = bridge;
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _windowChanged = QObject::connect(_item.data(), &QQuickItem::windowChanged,
                                      [this](QQuickWindow* window) { OnWindowChanged(window != nullptr); });
    if (parent)
        _item->setParentItem(parent);
}

WindowLoadedFace::~WindowLoadedFace()
{
    QObject::disconnect(_windowChanged);
    if (_isLoaded)
        Shared::Types::Async::FireAndForget(_unload(), QStringLiteral("Unable to unload the %1").arg(_description));
    // Out of a window the view goes at once, the view first: its bindings
    // read the bridge. A shown view leaves its window now and goes when the
    // event loop next deletes what waits: deleted while shown, one of its
    // items stayed in the window's list of items to lay out, and the
    // window's next frame read it. Till then the window holds both, so
    // neither outlives it.
    QQuickWindow* window = _item ? _item->window() : nullptr;
    if (!window) {
        delete _item.data();
        delete _bridge.data();
        return;
    }
    // Disabled, it gives up a focus inside it while still in the window;
    // cut from its view model, nothing it shows changes any more.
    _item->setEnabled(false);
    _item->setParentItem(nullptr);
    _item->setProperty("viewModel", QVariant::fromValue<QObject*>(nullptr));
    for (QObject* part : {static_cast<QObject*>(_item.data()), _bridge.data()}) {
        if (!part)
            continue;
        part->setParent(window);
        part->deleteLater();
    }
}

void WindowLoadedFace::OnWindowChanged(bool inWindow)
{
    if (inWindow == _isLoaded)
        return;
    _isLoaded = inWindow;
    if (inWindow)
        Shared::Types::Async::FireAndForget(_load(_item.data()), QStringLiteral("Unable to load the %1").arg(_description));
    else
        Shared::Types::Async::FireAndForget(_unload(), QStringLiteral("Unable to unload the %1").arg(_description));
}

} // namespace Kestrova::Views
