/*
 * Loads one page's markup with its bridged view model already set as an initial property, and
 * takes the page down again. The bridge must exist before the markup is created, because bindings
 * read it during creation; on the way out, ownership of the bridge passes to the retired item.
 */
#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>

namespace Kestrova::Views::Diagnostics {

DiagnosticPageView::DiagnosticPageView(QQmlEngine& engine, const QString& markup,
                                       Shared::Foundation::Qml::BoundViewModel viewModel, std::function<void()> release)
    : _bridge(new Shared::Foundation::Qml::ViewModelBridge(std::move(viewModel))), _release(std::move(release))
{
    QQmlComponent component(&engine, QUrl(markup));
    QObject* created =
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(_bridge.get())}});
    // Null both when creation failed and when the root is not a QQuickItem; deleting a null
    // created is harmless.
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The diagnostics page did not load: ") +
                                                             component.errorString());
    }
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
}

DiagnosticPageView::~DiagnosticPageView()
{
    // The bridge goes with the face, after the bindings that read it.
    Shared::Services::Controls::RetireItem(_item, _bridge.release());
    // Runs after the item has been retired; an empty function is skipped.
    if (_release)
        _release();
}

} // namespace Kestrova::Views::Diagnostics
