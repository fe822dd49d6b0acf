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
    // The view first: its bindings read the bridge.
    delete _item.data();
    delete _bridge.data();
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
