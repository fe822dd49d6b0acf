/*
 * Ties the tips view model to its QML face and has the model load when the face enters a window;
 * the model exists even if the face could not be made.
 */
#include "Kv.App/Views/Screens/Walkthrough/TipsAndTricks/TipsAndTricks.h"

#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace Kestrova::Views::Screens::Walkthrough {

TipsAndTricks::TipsAndTricks(std::shared_ptr<Services::ITipService> tipService)
{
    if (!tipService)
        tipService = TipsAndTricksViewModel::ChooseTipService(ContextTip::ContextTipViewFactory::Now().toLocalTime());
    _viewModel = std::make_shared<TipsAndTricksViewModel>(std::move(tipService));
    _item = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Screens/Walkthrough/TipsAndTricks/TipsAndTricks.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("tips"));
    if (!_item)
        return;
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // The signal also fires with null when the face leaves a window, so only an arrival loads.
    _windowChanged = QObject::connect(_item, &QQuickItem::windowChanged, _item, [this](QQuickWindow* window) {
        if (window)
            _viewModel->LoadTipsAndTricks();
    });
}

TipsAndTricks::~TipsAndTricks()
{
    // The handler holds a bare this, so it is cut before the face is given up.
    QObject::disconnect(_windowChanged);
    Shared::Services::Controls::RetireItem(_item);
}

} // namespace Kestrova::Views::Screens::Walkthrough
