/*
 * Builds the note, sound and bookmark tools and finds which open document a page belongs to. The
 * services are checked once, then captured by one creator per tool; the registration function
 * takes those creators, sets the type where the tool needs it, wraps the result in an input
 * handler and hands it to the factory. Nothing is constructed until the factory calls a row, and
 * each call makes a fresh tool.
 */
#include "Kv.App/Services/Tools/NoteToolServices.h"

#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/NoteInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::Services::Tools {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Guard;
using ToolRecord = std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>;

::Kestrova::Controls::DocumentIdOfPage
HostDocumentIdOfPage(std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> documentHostQueryService)
{
    Guard::IsNotNull(documentHostQueryService, "documentHostQueryService");
    // The returned closure owns the query service and asks it for the hosts on each call, so
    // documents opened or closed later are taken into account.
    return [hosts = std::move(documentHostQueryService)](const std::shared_ptr<Shared::Document::IPage>& page) {
        auto document = page ? page->Document() : nullptr;
        // A null page and a page without a document both end here with a null id, before the hosts
        // are queried.
        if (!document)
            return QUuid();
        for (const auto& host : hosts->GetLoadedDocuments()) {
            auto doc = host ? host->Doc() : nullptr;
            // Matches the page's document object itself, not an id or a path; the first host
            // holding it wins, and hosts that are null or have no document are skipped.
            if (doc && doc->Document() == document)
                return doc->DocId();
        }
        return QUuid();
    };
}

namespace {

std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentInputHandler>
WrapNoteTool(std::shared_ptr<Shared::Canvas::Tools::ToolBase> tool)
{
    return std::make_shared<::Kestrova::Controls::ShapeToolInputHandler>(std::move(tool));
}

} // namespace

NoteToolCreators NoteToolCreators::From(const NoteToolServices& services)
{
    Guard::IsNotNull(services.ToolIconService, "toolIconService");
    Guard::IsNotNull(services.LegacyModalService, "legacyModalService");
    Guard::IsNotNull(services.Campaign, "campaign");
    Guard::IsNotNull(services.SoundService, "soundService");
    Guard::IsNotNull(services.DocumentIdOfPage, "documentIdOfPage");
    Guard::IsNotNull(services.ActivePageDisplay, "display");
    // Each creator below copies this whole struct, so any one of them can outlive the others and
    // the caller's services.
    const NoteToolServices s = services;
    NoteToolCreators creators;
    creators.NoteInsert = [s](const ToolRecord&) -> std::shared_ptr<Shared::Canvas::Tools::ToolBase> {
        return std::make_shared<::Kestrova::Controls::NoteInsertTool>(s.ToolIconService, s.LegacyModalService,
                                                                     s.Campaign);
    };
    creators.SoundTool = [s](const ToolRecord& record) -> std::shared_ptr<Shared::Canvas::Tools::ToolBase> {
        auto tool = std::make_shared<::Kestrova::Controls::SoundTool>(s.ToolIconService, s.SoundService,
                                                                     s.DocumentIdOfPage);
        // The sound tool takes the whole record here, so its row below has nothing left to set.
        tool->SetTool(record);
        return tool;
    };
    creators.Bookmark = [s](const ToolRecord&) -> std::shared_ptr<Shared::Canvas::Tools::ToolBase> {
        return std::make_shared<::Kestrova::Controls::BookmarkTool>(s.ToolIconService, s.LegacyModalService,
                                                                   s.ActivePageDisplay, s.Campaign);
    };
    return creators;
}

void AddNoteToolRows(Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                     const NoteToolServices& services)
{
    // Runs all the null checks before the first row is set, so a failure leaves the factory as it
    // was.
    const auto creators = NoteToolCreators::From(services);
    factory.SetHandlerCreator(KvPdfToolType::NoteInsert, [create = creators.NoteInsert](const ToolRecord& record) {
        auto tool = create(record);
        // The creator ignores its record, so the type has to be applied here, before the tool is
        // hidden behind its handler.
        tool->SetType(record->Type());
        return WrapNoteTool(tool);
    });
    // The sound tool keeps its initial type.
    factory.SetHandlerCreator(KvPdfToolType::SoundInsert,
                              [create = creators.SoundTool](const ToolRecord& record) { return WrapNoteTool(create(record)); });
    factory.SetHandlerCreator(KvPdfToolType::Bookmark, [create = creators.Bookmark](const ToolRecord& record) {
        auto tool = create(record);
        tool->SetType(record->Type());
        return WrapNoteTool(tool);
    });
}

} // namespace Kestrova::Services::Tools
