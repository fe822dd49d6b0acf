/*
 * Creates the QML views of the three template categories and ties each to its view model. The base
 * class wraps the view model in a bridge, loads the QML file with it and owns the resulting item;
 * each derived view then registers that item with the theme applicator. The base must finish
 * first, as registration needs the loaded item.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateCategoryViews.h"

#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateGridsNGraphsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateMusicViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplateNotetakingViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Shared::Diagnostics::InvalidOperationException;
using Shared::Foundation::Qml::ViewModelBridge;
using Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette;

TemplateCategoryView::TemplateCategoryView(QQmlEngine& engine, const QString& file, QObject* bridge,
                                           std::shared_ptr<void> viewModel)
    : _viewModel(std::move(viewModel)), _bridge(bridge)
{
    // The pattern pictures are drawn by the engine's provider.
    Components::InstallPageOverlayImages(engine);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(ViewsUrl) + file));
    // The bridge is passed as an initial property, so the view's bindings find viewModel set when
    // they are first evaluated.
    QObject* created = component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(bridge)}});
    auto* item = qobject_cast<QQuickItem*>(created);
    // Covers a failed load, where created is null, and a root object that is not a QQuickItem,
    // which is deleted before the throw.
    if (!item) {
        delete created;
        throw InvalidOperationException(QStringLiteral("The view %1 did not load: %2").arg(file, component.errorString()));
    }
    // Keeps the QML engine's garbage collector from deleting an item that this class still holds.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    _item = item;
}

TemplateCategoryView::~TemplateCategoryView()
{
    // The bridge goes with the view: its bindings read it, and a pick in the
    // view may be what drops it.
    if (_item)
        _bridge.release()->setParent(_item);
    Shared::Services::Controls::RetireItem(_item);
}

namespace {

// Runs while the base's arguments are made, so a null view model throws before any QML is loaded.
template <typename TViewModel>
QObject* CategoryBridge(const std::shared_ptr<TViewModel>& viewModel)
{
    Shared::Diagnostics::Guard::IsNotNull(viewModel, "viewModel");
    return new ViewModelBridge(viewModel);
}

// The view model must have a theme applicator; it is used without a check.
template <typename TViewModel>
void RegisterCategoryView(const std::shared_ptr<TViewModel>& viewModel, QQuickItem* item)
{
    viewModel->ThemeApplicatorService()->Register(item, ThemeSystemElementThemePalette::Light);
}

} // namespace

// The base is initialised before _typed, so viewModel is still set when the base's arguments read
// it and is moved from only afterwards. The other two views rely on the same order.
TemplateNotetakingView::TemplateNotetakingView(QQmlEngine& engine, std::shared_ptr<TemplateNotetakingViewModel> viewModel)
    : TemplateCategoryView(engine, QStringLiteral("TemplateNotetakingView.qml"), CategoryBridge(viewModel), viewModel)
    , _typed(std::move(viewModel))
{
    RegisterCategoryView(_typed, _item);
}

TemplateGridsNGraphsView::TemplateGridsNGraphsView(QQmlEngine& engine,
                                                   std::shared_ptr<TemplateGridsNGraphsViewModel> viewModel)
    : TemplateCategoryView(engine, QStringLiteral("TemplateGridsNGraphsView.qml"), CategoryBridge(viewModel), viewModel)
    , _typed(std::move(viewModel))
{
    RegisterCategoryView(_typed, _item);
}

TemplateMusicView::TemplateMusicView(QQmlEngine& engine, std::shared_ptr<TemplateMusicViewModel> viewModel)
    : TemplateCategoryView(engine, QStringLiteral("TemplateMusicView.qml"), CategoryBridge(viewModel), viewModel)
    , _typed(std::move(viewModel))
{
    RegisterCategoryView(_typed, _item);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
