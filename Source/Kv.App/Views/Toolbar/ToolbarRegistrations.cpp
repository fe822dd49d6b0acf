#include "Kv.App/Views/Toolbar/ToolbarRegistrations.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IToolbarOperationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Toolbar/ToolViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/UI/IToolbarState.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

namespace Kestrova::Views::Toolbar {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterToolbar(Container& container)
{
    constexpr Lifetime Window = Lifetime::Scoped(ContainerScope::Window);
    using ICanvasModelUI = Shared::Canvas::Model::UI::State::ICanvasModelUI;
    container.Register<ToolbarEditViewModel>(Window, [](const Resolver& r) {
        ToolEditorFactories factories;
        // Required by the panel; they make no editor until their editors land.
        factories[ToolEditorKind::InkToLine] = [](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>) {
            return std::shared_ptr<Edit::ToolEditorViewModel>();
        };
        factories[ToolEditorKind::Text] = factories[ToolEditorKind::InkToLine];
        return std::make_shared<ToolbarEditViewModel>(r.Resolve<Services::IUIThreadService>(), r.Resolve<ICanvasModelUI>(),
                                                      r.Resolve<AppData::IToolsState>(), std::move(factories));
    });
    container.Register<ToolbarViewModel>(Window, [](const Resolver& r) {
        auto canvas = r.Resolve<ICanvasModelUI>();
        auto display = r.Resolve<AppData::UI::DocumentHostDisplay>();
        auto tools = r.Resolve<AppData::IToolsState>();
        auto settings = r.Resolve<AppData::Settings::AppSettings>();
        auto ui = r.Resolve<Services::IUIThreadService>();
        auto edit = r.Resolve<ToolbarEditViewModel>();
        auto makeItem = [canvas, display, tools, settings, ui](std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool) {
            return std::make_shared<ToolViewModel>(std::move(tool), canvas, display, tools, settings, ui);
        };
        return std::make_shared<ToolbarViewModel>(
            r.Resolve<Services::IToolbarOperationService>(), ui, r.Resolve<Services::IUIBannerStackService>(), tools,
            r.Resolve<AppData::UI::IToolbarState>(), r.Resolve<AppData::UI::AppModelUI>(), settings, canvas, display,
            makeItem, [edit] { return edit; });
    });
}

} // namespace Kestrova::Views::Toolbar
