#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IDocOptionsModelAdapterClient.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QList>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Kestrova::Services {
class IAppContext;
class IDocumentsReadOnly;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
class IDataEditor;
} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Views::Workspace {
class IMain;
}

namespace Kestrova::Views::Parts::MainMenu::Options {

namespace Detail {
// Where one attachment's posted values go; cleared when that attachment
// ends, so a late value never reaches a client of another document.
class DocOptionsReportTarget;
} // namespace Detail

// The document options menu's link to one open document, found by id: its
// facts relayed to the client on the UI thread, the questions the menu
// asks of it, and the workspace's operations for it. Made on each load of
// the menu and disposed on unload. Called on the UI thread, except
// DeletePages.
class DocOptionsModelAdapter final : public Shared::Types::IDisposable
{
public:
    using ContextDocPtr = std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc>;

    // Throws ArgumentNullException ("uiThreadService"). A missing app
    // context records no page deletions.
    DocOptionsModelAdapter(IDocOptionsModelAdapterClient* client, std::shared_ptr<Workspace::IMain> uiController,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                           std::shared_ptr<Services::IDocumentsReadOnly> docsController,
                           std::shared_ptr<Services::IAppContext> appContext = nullptr);
    ~DocOptionsModelAdapter() override;
    DocOptionsModelAdapter(const DocOptionsModelAdapter&) = delete;
    DocOptionsModelAdapter& operator=(const DocOptionsModelAdapter&) = delete;

    ContextDocPtr ContextDoc() const;

    // Detaches, then attaches to the open document of that id, if any.
    void SetTargetDocument(std::optional<QUuid> docId);

    // The safe answers without a document: locked, read-only and corrupt;
    // not online; no pages.
    bool IsDocLocked() const;
    bool IsDocReadOnly() const;
    bool IsOnline() const;
    bool IsDocCorrupt() const;
    std::uint32_t GetPageCount() const;
    // Null outside 1 to the page count.
    std::shared_ptr<Shared::Document::IPage> GetPageData(std::uint32_t pageNumber) const;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() const;

    // As one edit of the document's editor; recorded only once it happened.
    // Failures reach the caller. Any thread.
    void DeletePages(QList<std::uint32_t> pageNumbers);

    // The workspace's operation for the attached document; done at once
    // without one. Failures reach the caller.
    Shared::Types::Async::SharedTask<void> SaveAs();
    Shared::Types::Async::SharedTask<void> SaveAsAdvanced();
    Shared::Types::Async::SharedTask<void> ExportUserMarkup();
    Shared::Types::Async::SharedTask<void> FlattenAnnots();
    Shared::Types::Async::SharedTask<void> ClearAnnots();
    Shared::Types::Async::SharedTask<void> ImportXfdf();
    Shared::Types::Async::SharedTask<void> ExportXfdf();

    void Dispose() override;

private:
    void AttachDoc(const ContextDocPtr& doc);
    void DetachDoc();
    std::optional<QUuid> AttachedId() const;

    IDocOptionsModelAdapterClient* _client;
    std::shared_ptr<Workspace::IMain> _uiController;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IDocumentsReadOnly> _docsController;
    std::shared_ptr<Services::IAppContext> _appContext;
    mutable std::mutex _docLock;
    ContextDocPtr _doc;
    std::shared_ptr<Detail::DocOptionsReportTarget> _target;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
