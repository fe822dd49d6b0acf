#pragma once

// The meta-object compiler cannot read the standard library's concepts.
#ifndef Q_MOC_RUN
#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Redaction/RedactionSaveModalViewModel.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#endif

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Redaction {

// The save question's view over its view model, as a modal's content.
class RedactionSaveModalView final : public ::Kestrova::Services::Modal::IModalContent
{
public:
    // Throws InvalidOperationException with the engine's errors when the
    // view does not load.
    RedactionSaveModalView(QQmlEngine& engine, std::shared_ptr<::Kestrova::Services::RedactionSaveModalViewModel> viewModel)
        : _viewModel(std::move(viewModel)), _bridge(new ::Kestrova::Shared::Foundation::Qml::ViewModelBridge(_viewModel))
    {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Redaction/RedactionSaveModalView.qml")));
        QObject* created = component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(_bridge.get())}});
        _item = qobject_cast<QQuickItem*>(created);
        if (!_item) {
            delete created;
            throw ::Kestrova::Shared::Diagnostics::InvalidOperationException(
                QStringLiteral("The redaction save question did not load: ") + component.errorString());
        }
        QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    }
    ~RedactionSaveModalView() override
    {
        // The view first: its bindings read the bridge.
        delete _item.data();
    }
    RedactionSaveModalView(const RedactionSaveModalView&) = delete;
    RedactionSaveModalView& operator=(const RedactionSaveModalView&) = delete;

    QQuickItem* Item() const override { return _item; }
    const std::shared_ptr<::Kestrova::Services::RedactionSaveModalViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<::Kestrova::Services::RedactionSaveModalViewModel> _viewModel;
    std::unique_ptr<QObject> _bridge;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Redaction
