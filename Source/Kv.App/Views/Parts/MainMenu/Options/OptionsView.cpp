#include "Kv.App/Views/Parts/MainMenu/Options/OptionsView.h"

#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Parts::MainMenu::Options {

OptionsView::OptionsView(QQmlEngine& engine, std::shared_ptr<OptionsViewModel> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    QQmlComponent component(
        &engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Options/OptionsView.qml")));
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel);
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        delete bridge;
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view OptionsView.qml did not load: %1").arg(component.errorString()));
    }
    _bridge = bridge;
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    _windowChanged = QObject::connect(_item.data(), &QQuickItem::windowChanged,
                                      [this](QQuickWindow* window) { OnWindowChanged(window != nullptr); });
    if (parent)
        _item->setParentItem(parent);
}

OptionsView::~OptionsView()
{
    QObject::disconnect(_windowChanged);
    if (_isLoaded)
        Shared::Types::Async::FireAndForget(_viewModel->Unload(), QStringLiteral("Unable to unload the document options"));
    // The view first: its bindings read the bridge.
    delete _item.data();
    delete _bridge.data();
}

void OptionsView::OnWindowChanged(bool inWindow)
{
    if (inWindow == _isLoaded)
        return;
    _isLoaded = inWindow;
    if (inWindow)
        Shared::Types::Async::FireAndForget(_viewModel->Load(), QStringLiteral("Unable to load the document options"));
    else
        Shared::Types::Async::FireAndForget(_viewModel->Unload(), QStringLiteral("Unable to unload the document options"));
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
