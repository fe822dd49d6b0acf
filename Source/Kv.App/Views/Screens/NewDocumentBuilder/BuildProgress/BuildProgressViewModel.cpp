/*
 * Captures a build's name, page count and first-page thumbnail handler once, in the constructor;
 * after that only the percentage changes. Each report goes through UpdateProgress, which tidies
 * the number on the calling thread and posts the write to the UI thread, while the binding table
 * exposes the values to QML.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/BuildProgress/BuildProgressViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress {

BuildProgressViewModel::BuildProgressViewModel(
    std::shared_ptr<Services::IUIThreadService> uiThreadService,
    const std::shared_ptr<DocumentBuilder::Views::PagesViewBuild>& pagesViewBuild)
{
    Shared::Diagnostics::Guard::IsNotNull(uiThreadService, "uiThreadService");
    Shared::Diagnostics::Guard::IsNotNull(pagesViewBuild, "pagesViewBuild");
    _uiThreadService = std::move(uiThreadService);
    // At(0) needs at least one page; for an empty build the handler keeps its default value.
    if (!pagesViewBuild->Pages().IsEmpty())
        _createFirstImageHandler = pagesViewBuild->Pages().At(0)->CreatePageThumbnailHandler();
    _totalPageCount = pagesViewBuild->TotalPageCount();
    _title = pagesViewBuild->Model()->Name();
}

// A report of 42.5 is stored as 42, 43.5 as 44, and 130 as 100.
void BuildProgressViewModel::UpdateProgress(double progress)
{
    // Tested first, because std::clamp passes a NaN through: both of its comparisons are false.
    if (std::isnan(progress))
        return;
    // The default rounding mode takes ties to even.
    const double percent = std::nearbyint(std::clamp(progress, 0.0, 100.0));
    // Kept alive by the report: a late one still reaches this record.
    auto self = shared_from_this();
    _uiThreadService->Invoke([self, percent] { self->SetValue(self->_buildProgressPercent, percent, "BuildProgressPercent"); },
                             false);
}

const Shared::Foundation::Qml::BindingTable<BuildProgressViewModel>& BuildProgressViewModel::Bindings()
{
    using VM = BuildProgressViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Title", &VM::Title)
            .Property("TotalPageCount", &VM::TotalPageCount)
            .Property("BuildProgressPercent", &VM::BuildProgressPercent)
            .Property("CreateFirstImageHandler",
                      [](const VM& vm) { return QVariant::fromValue(vm.CreateFirstImageHandler()); });
    return table;
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::BuildProgress
