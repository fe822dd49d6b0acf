#pragma once

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls::HyperLinks {

// The item of one of the link views' markup over viewModel (seen as
// "viewModel"); the bridge lives as long as the item. Null, logged, when
// the markup cannot be made.
template <typename ViewModel>
QQuickItem* CreateHyperLinkItem(const char* path, const std::shared_ptr<ViewModel>& viewModel)
{
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/HyperLinks/") + QString::fromLatin1(path)));
    QObject* created = component.isReady() ? component.create() : nullptr;
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item) {
        delete created;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("A link view could not be made"))
            .WithProperty(QStringLiteral("View"), QString::fromLatin1(path))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return nullptr;
    }
    if (viewModel) {
        auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(viewModel, item);
        item->setProperty("viewModel", QVariant::fromValue<QObject*>(bridge));
    }
    return item;
}

} // namespace Kestrova::Controls::HyperLinks
