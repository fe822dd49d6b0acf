/*
 * Makes markup library tools on demand from a checked set of services. One function returns a
 * closure that builds a bare tool, and the other wraps that closure's result in an input handler
 * and registers it with the factory, so both routes construct the tool in the same way.
 */
#include "Kv.App/Services/Tools/MarkupLibraryToolServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/MarkupLibraryTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"
#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Tools {

using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;

std::function<std::shared_ptr<Shared::Canvas::Tools::ToolBase>(const std::shared_ptr<KvPdfTool>&)>
MarkupLibraryToolCreator(const MarkupLibraryToolServices& services)
{
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.EraserSettings, "eraserSettings");
    Guard::IsNotNull(services.MarkupLibrary, "markupLibrary");
    // The closure holds its own copy of the struct, so the services stay alive with it and the
    // caller's struct may go away.
    return [s = services](const std::shared_ptr<KvPdfTool>& record) {
        auto tool = std::make_shared<Controls::MarkupLibraryTool>(s.ToolIconService, s.EraserSettings, s.Eraser,
                                                                  s.MarkupLibrary);
        // Reads the record unchecked, so it must not be null.
        tool->SetType(record->Type());
        return std::static_pointer_cast<Shared::Canvas::Tools::ToolBase>(tool);
    };
}

void AddMarkupLibraryToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                              const MarkupLibraryToolServices& services)
{
    // Checks the services now, so a missing one fails before the factory is touched.
    auto create = MarkupLibraryToolCreator(services);
    factory.SetHandlerCreator(KvPdfToolType::MarkupLibrary, [create](const std::shared_ptr<KvPdfTool>& record) {
        return std::static_pointer_cast<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>(
            std::make_shared<Controls::ShapeToolInputHandler>(create(record)));
    });
}

} // namespace Kestrova::Services::Tools
