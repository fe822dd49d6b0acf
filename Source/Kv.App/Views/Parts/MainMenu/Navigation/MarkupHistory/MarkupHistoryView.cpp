/*
 * Creates one of two QML items over a shared view model and, for the History markup, turns the
 * item's entering or leaving a window into Load and Unload calls. The constructor hands the view
 * model to QML through a bridge, and the destructor retires item and bridge together. _isLoaded
 * holds the last window state acted on, which pairs each Load with one Unload, the destructor
 * making the last one if it is still owed.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

MarkupHistoryView::MarkupHistoryView(QQmlEngine& engine, std::shared_ptr<MarkupHistoryViewModel> viewModel,
                                     QQuickItem* parent, Markup markup)
    : _viewModel(std::move(viewModel)), _loads(markup == Markup::History)
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    Controls::RegisterControlTypes();
    const QString url = markup == Markup::History
                            ? QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.qml")
                            : QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/MarkupFilter.qml");
    QQmlComponent component(&engine, QUrl(url));
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(_viewModel);
    QObject* created = component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        // Null when loading failed, an object when the root is not a QQuickItem; delete takes
        // both. The bridge goes second because the object's bindings read it.
        delete created;
        delete bridge;
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The view %1 did not load: %2").arg(url, component.errorString()));
    }
    _bridge = bridge;
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // Connected before the parent is set, so that a parent already in a window starts the first
    // load through this signal.
    if (_loads)
        _windowChanged = QObject::connect(_item.data(), &QQuickItem::windowChanged,
                                          [this](QQuickWindow* window) { OnWindowChanged(window != nullptr); });
    if (parent)
        _item->setParentItem(parent);
}

MarkupHistoryView::~MarkupHistoryView()
{
    // The connected lambda holds a bare this, so it is cut off before the item is retired.
    QObject::disconnect(_windowChanged);
    if (_isLoaded)
        Shared::Types::Async::FireAndForget(_viewModel->Unload(), QStringLiteral("Unable to unload the markup history"));
    // The bridge goes with the face, after the bindings that read it.
    Shared::Services::Controls::RetireItem(_item, _bridge);
}

void MarkupHistoryView::OnWindowChanged(bool inWindow)
{
    // A second non-null window in a row changes nothing and must not load again.
    if (inWindow == _isLoaded)
        return;
    _isLoaded = inWindow;
    if (inWindow)
        Shared::Types::Async::FireAndForget(_viewModel->Load(), QStringLiteral("Unable to load the markup history"));
    else
        Shared::Types::Async::FireAndForget(_viewModel->Unload(), QStringLiteral("Unable to unload the markup history"));
}

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory
