#pragma once

#include <QUuid>

#include <memory>
#include <optional>

namespace Kestrova::AppData::UI {
class IDocumentHost;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}
namespace Kestrova::Views::Parts::Menus::Pages {
class PageManagerViewModel;
}

namespace Kestrova::Views::Parts::MainMenu {

// What the document main menu asks of its owner, the workspace.
class IMainMenuDelegate
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;

    virtual ~IMainMenuDelegate() = default;

    // The active tab's document; null without one.
    virtual std::shared_ptr<ContextDoc> GetSelectedContextDoc() = 0;
    // Made on first request and kept until the document stops being ready.
    virtual std::shared_ptr<Menus::Pages::PageManagerViewModel> GetPageManagerVM() = 0;
    // Saves when saving is allowed; nothing for no host.
    virtual void SaveDocumentHost(std::shared_ptr<AppData::UI::IDocumentHost> documentHost) = 0;
    virtual std::optional<QUuid> GetSelectedDocId() = 0;
    virtual void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) = 0;
    // True without a document view.
    virtual bool GetShowAnnotations() = 0;
    virtual void SetShowAnnotations(bool isVisible) = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu
