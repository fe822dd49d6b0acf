#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertPageTargetItem.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// The insert-pages dialog. Its openers hand it two operations that change
// the document; a failure of their task is the dialog's to report.
class InsertTemplateViewModel
{
public:
    using DoAddBlankPages = std::function<Shared::Types::Async::SharedTask<void>(
        InsertPageTargetItem targetPage, bool isBeforeAtPage, std::int32_t newPageCount,
        Shared::Document::PaperSize size, Shared::Types::Color::ColorComponents backgroundColor,
        Shared::Document::Enumerations::PageOverlayMode backgroundPatternType)>;
    // pagesToImport: 1-based page numbers of source.
    using DoImportTemplatePages = std::function<Shared::Types::Async::SharedTask<void>(
        InsertPageTargetItem targetPage, bool isBeforeAtPage, std::int32_t newPageCount,
        QList<std::uint32_t> pagesToImport, std::shared_ptr<Shared::Document::IDocument> source)>;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
