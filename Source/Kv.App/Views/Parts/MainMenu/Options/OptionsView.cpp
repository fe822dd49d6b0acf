/*
 * Joins the options view model to its QML view through a WindowLoadedFace, which calls Load and
 * Unload as the view enters and leaves a window.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/OptionsView.h"

#include "Kv.App/Views/Parts/MainMenu/Options/OptionsViewModel.h"
#include "Kv.App/Views/WindowLoadedFace.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

OptionsView::OptionsView(QQmlEngine& engine, std::shared_ptr<OptionsViewModel> viewModel, QQuickItem* parent)
    : _viewModel(std::move(viewModel))
{
    if (!_viewModel)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    // Both callbacks hold their own shared_ptr, so they never reach a destroyed view model.
    _face = std::make_unique<WindowLoadedFace>(
        engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/MainMenu/Options/OptionsView.qml")),
        Shared::Foundation::Qml::BoundViewModel::From(_viewModel), [vm = _viewModel](QQuickItem*) { return vm->Load(); },
        [vm = _viewModel] { return vm->Unload(); }, QStringLiteral("document options"), parent);
}

// Defined here because unique_ptr needs the complete WindowLoadedFace to delete it.
OptionsView::~OptionsView() = default;

QQuickItem* OptionsView::Item() const { return _face->Item(); }

} // namespace Kestrova::Views::Parts::MainMenu::Options
