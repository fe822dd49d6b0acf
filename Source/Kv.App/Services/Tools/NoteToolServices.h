#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "Kv.App/Controls/DocumentViewer/Tools/SoundTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class ICampaign;
class IDocumentHostQueryService;
class ILegacyModalService;
class ISoundService;
}

namespace Kestrova::Services::Tools {

// The id of the open document whose pages the page belongs to, from the
// loaded document hosts; a null id when none holds it.
::Kestrova::Controls::DocumentIdOfPage
HostDocumentIdOfPage(std::shared_ptr<::Kestrova::Services::IDocumentHostQueryService> documentHostQueryService);

// What the note, sound and bookmark tools of a window are made with; all
// required.
struct NoteToolServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> ToolIconService;
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> LegacyModalService;
    std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
    std::shared_ptr<::Kestrova::Services::ISoundService> SoundService;
    // HostDocumentIdOfPage over the document host query service.
    ::Kestrova::Controls::DocumentIdOfPage DocumentIdOfPage;
    // HostActivePageDisplay over the window's host display.
    std::shared_ptr<::Kestrova::Controls::IActivePageDisplay> ActivePageDisplay;
};

// A new tool for the record, per call.
using NoteToolCreator = std::function<std::shared_ptr<::Kestrova::Shared::Canvas::Tools::ToolBase>(
    const std::shared_ptr<::Kestrova::Shared::Canvas::Tools::Model::KvPdfTool>& record)>;

// The three tools' creators, for a tool table that wraps and types them
// itself; the sound tool keeps the record. Fails naming the first missing
// service.
struct NoteToolCreators
{
    NoteToolCreator NoteInsert;
    NoteToolCreator SoundTool;
    NoteToolCreator Bookmark;

    static NoteToolCreators From(const NoteToolServices& services);
};

// Gives the factory its rows for notes, sound notes and bookmarks: a new
// tool per call, wrapped for the viewer; the note and bookmark tools get
// the record's Type, the sound tool the record itself and no Type. Fails
// naming the first missing service.
void AddNoteToolRows(::Kestrova::Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory& factory,
                     const NoteToolServices& services);

} // namespace Kestrova::Services::Tools
