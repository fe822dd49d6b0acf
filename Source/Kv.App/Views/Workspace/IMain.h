#pragma once

#include "Kv.App/Services/Contracts/IFiles.h"

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/LightweightBitmap.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Views::Workspace {

// How other parts of the application reach a window's workspace: its
// lists for new documents and pages, the commands the dashboard and the
// menus show, opening files into its tabs and the document commands by
// document id. One per window; every member runs on that window's UI thread.
class IMain
{
public:
    using UserFile = ::Kestrova::Services::IFiles::UserFile;
    using OpenResponse = ::Kestrova::Services::IFiles::ContextDocResponse;
    template <typename T>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;

    virtual ~IMain() = default;

    // The layout and fit new documents open with; the workspace leaves both
    // without a value, and a document then keeps its own defaults.
    virtual const ::Kestrova::Shared::Foundation::Observable<
        std::optional<::Kestrova::Shared::Document::Enumerations::DocLayoutMode>>&
    DefaultPresentationMode() const = 0;
    virtual const ::Kestrova::Shared::Foundation::Observable<
        std::optional<::Kestrova::Shared::Document::Enumerations::PageFitMode>>&
    DefaultPageViewMode() const = 0;

    virtual const std::vector<::Kestrova::Shared::Document::PaperSize>& GetPageSizes() const = 0;
    virtual const std::vector<::Kestrova::Data::ColorOption>& GetColorOptions() const = 0;

    virtual ::Kestrova::Shared::Foundation::ICommand& GetCommandShowWorkspace() = 0;
    virtual ::Kestrova::Shared::Foundation::ICommand& GetCommandShowHelp() = 0;
    virtual ::Kestrova::Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() = 0;
    // Opens the support centre's request form; empty when there is none.
    virtual std::function<void()> GetShowHelp() const = 0;

    virtual SharedTask<OpenResponse> OpenFile(std::shared_ptr<UserFile> file, bool select) = 0;
    virtual SharedTask<OpenResponse> OpenOnlineFile(std::shared_ptr<UserFile> file, QString cloudId) = 0;

    virtual SharedTask<bool> Save(QUuid docId) = 0;
    virtual SharedTask<bool> SaveAs(QUuid docId) = 0;
    virtual SharedTask<bool> SaveAsAdvanced(QUuid docId) = 0;
    virtual SharedTask<void> SaveAndCloseDocument(QUuid docId) = 0;

    virtual SharedTask<bool> ShowPrintDialog(QUuid docId) = 0;
    virtual SharedTask<void> ShareDoc(QUuid docId) = 0;
    // The markup export modal for that document; completes when it closes.
    virtual SharedTask<void> ExportUserMarkup(QUuid docId) = 0;
    virtual SharedTask<::Kestrova::Shared::Foundation::LightweightBitmap> GetDocumentAsBitmap() = 0;
    // The clipboard onto page at position in the shown document; either
    // may be absent. Nothing without a shown document.
    virtual SharedTask<void> Paste(::Kestrova::Shared::Types::Geometry::Point2D position,
                                   std::shared_ptr<::Kestrova::Shared::Document::IPage> page) = 0;

    // Uploads the tab's document to the cloud; the new cloud id, or empty
    // when nothing was uploaded. A workspace without uploads uploads nothing.
    virtual SharedTask<QString> UploadFile(QUuid /*docId*/) { co_return QString(); }

    virtual SharedTask<void> FlattenAnnots(QUuid docId) = 0;
    virtual SharedTask<void> ClearAnnots(QUuid docId) = 0;
    virtual SharedTask<void> ImportXfdf(QUuid docId) = 0;
    virtual SharedTask<void> ExportXfdf(QUuid docId) = 0;
};

} // namespace Kestrova::Views::Workspace
