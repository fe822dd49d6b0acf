/*
 * Follows one open document at a time and passes its values on to the client. SetTargetDocument
 * ends the previous attachment, looks the new document up by id and attaches to it; attaching
 * sends the current values and subscribes to their changes. Changes travel through a small shared
 * target object to the UI thread, and detaching clears that object so that values still queued are
 * dropped. The questions and operations work on a copy of the document pointer or id taken at
 * their start, and give a fixed answer or finish at once when nothing is attached.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/DocOptionsModelAdapter.h"

#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"

#include <QFileInfo>

namespace Kestrova::Views::Parts::MainMenu::Options {

namespace Detail {
// One such object is shared by all the relays of an attachment, so a single write to client
// silences them together, including those already queued.
class DocOptionsReportTarget
{
public:
    explicit DocOptionsReportTarget(IDocOptionsModelAdapterClient* client) : client(client) {}
    // Read and cleared on the UI thread only.
    IDocOptionsModelAdapterClient* client;
};
} // namespace Detail

namespace {
using Shared::Types::Async::SharedTask;
using DocLoadingState = Shared::Canvas::Model::Data::DocLoadingState;

QString FolderOf(const QString& path)
{
    // An empty path gives a null string, which tells the client there is no folder.
    if (path.isEmpty())
        return QString();
    // Only the directory part is kept: "/home/docs/a.pdf" gives "/home/docs", and a bare file name
    // gives ".".
    return QFileInfo(path).path();
}
} // namespace

DocOptionsModelAdapter::DocOptionsModelAdapter(IDocOptionsModelAdapterClient* client,
                                               std::shared_ptr<Workspace::IMain> uiController,
                                               std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                               std::shared_ptr<Services::IDocumentsReadOnly> docsController,
                                               std::shared_ptr<Services::IAppContext> appContext)
    : _client(client), _uiController(std::move(uiController)), _uiThreadService(std::move(uiThreadService)),
      _docsController(std::move(docsController)), _appContext(std::move(appContext))
{
    if (!_uiThreadService)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiThreadService"));
}

DocOptionsModelAdapter::~DocOptionsModelAdapter() { Dispose(); }

// Returns a copy of the pointer made under the lock. The caller's copy keeps the document alive
// even if another thread detaches it right afterwards, which matters for DeletePages, as it may
// run off the UI thread.
DocOptionsModelAdapter::ContextDocPtr DocOptionsModelAdapter::ContextDoc() const
{
    std::lock_guard lock(_docLock);
    return _doc;
}

std::optional<QUuid> DocOptionsModelAdapter::AttachedId() const
{
    const auto doc = ContextDoc();
    return doc ? std::optional<QUuid>(doc->DocId()) : std::nullopt;
}

void DocOptionsModelAdapter::SetTargetDocument(std::optional<QUuid> docId)
{
    // Detaching comes first even when the id is the same, so setting the same document again sends
    // all its values once more. If the id is absent or not found, the adapter stays detached and
    // the client keeps the values it last heard.
    if (ContextDoc())
        DetachDoc();
    if (!docId || !_docsController)
        return;
    if (auto doc = _docsController->GetDocById(*docId))
        AttachDoc(doc);
}

void DocOptionsModelAdapter::AttachDoc(const ContextDocPtr& doc)
{
    {
        std::lock_guard lock(_docLock);
        _doc = doc;
    }
    // A new target for each attachment: the old one stays cleared for good, so late values of the
    // previous document cannot come back to life here.
    _target = std::make_shared<Detail::DocOptionsReportTarget>(_client);
    // Each value is posted, even on the UI thread, so the client hears them
    // after the current work and in the order they changed.
    const auto post = [target = _target, ui = _uiThreadService](auto setter) {
        return [target, ui, setter](auto value) {
            ui->Invoke(
                [target, setter, value] {
                    if (target->client)
                        setter(*target->client, value);
                },
                true);
        };
    };
    using Client = IDocOptionsModelAdapterClient;
    auto title = post([](Client& c, const QString& v) { c.SetDocumentTitle(v); });
    auto folder = post([](Client& c, const QString& v) { c.SetFileFolder(v); });
    auto size = post([](Client& c, std::uint64_t v) { c.SetFileSize(v); });
    auto pages = post([](Client& c, std::uint32_t v) { c.SetPageCount(static_cast<std::int32_t>(v)); });
    auto modified = post([](Client& c, const QDateTime& v) { c.SetDateModified(v); });
    auto created = post([](Client& c, const QDateTime& v) { c.SetDateCreated(v); });
    auto name = post([](Client& c, const QString& v) { c.SetName(v); });

    // Attach and notify: the current value at once, then every change.
    const auto follow = [this](const auto& view, auto relay) {
        // A relay only queues its value, so the client hears nothing from this line until the UI
        // thread gets to the posted work.
        relay(view.Value());
        _connections.push_back(view.Changed.Subscribe([relay](const auto&, const auto& e) { relay(e.NewValue()); }));
    };
    follow(doc->Title(), title);
    // The folder is worked out on the thread of the change.
    follow(doc->SourcePath(), [folder](const QString& path) { folder(FolderOf(path)); });
    follow(doc->FileSize(), size);
    follow(doc->PageCount(), pages);
    follow(doc->DateFileModified(), modified);
    follow(doc->DateCreated(), created);
    follow(doc->SourceName(), name);

    // These two are set directly and only once per attachment, with no subscription behind them.
    // They reach the client before the posted values above, so the client must not expect the
    // title or page count to be there already.
    if (_client) {
        _client->SetAuthor(doc->Author());
        _client->SetIsPasswordProtected(doc->IsPasswordProtected());
    }
}

void DocOptionsModelAdapter::DetachDoc()
{
    // Disconnecting stops new values; clearing the target's client then drops the ones already
    // posted, whose lambdas hold their own reference to the target. Resetting _target alone would
    // not stop those.
    for (auto& connection : _connections)
        connection.Disconnect();
    _connections.clear();
    if (_target)
        _target->client = nullptr;
    _target.reset();
    // The lock covers only _doc, the one member that other threads read through ContextDoc.
    std::lock_guard lock(_docLock);
    _doc.reset();
}

bool DocOptionsModelAdapter::IsDocLocked() const
{
    // One local copy serves both the null check and the reads below, so the document cannot
    // disappear between them. The other questions follow the same pattern.
    const auto doc = ContextDoc();
    return !doc || doc->LoadingState().Value() == DocLoadingState::PasswordRequired || doc->IsCorrupt();
}

bool DocOptionsModelAdapter::IsDocReadOnly() const
{
    const auto doc = ContextDoc();
    return !doc || doc->IsReadOnly();
}

bool DocOptionsModelAdapter::IsOnline() const
{
    const auto doc = ContextDoc();
    return doc && doc->IsOnline();
}

bool DocOptionsModelAdapter::IsDocCorrupt() const
{
    const auto doc = ContextDoc();
    return !doc || doc->IsCorrupt();
}

std::uint32_t DocOptionsModelAdapter::GetPageCount() const
{
    const auto doc = ContextDoc();
    return doc ? doc->PageCount().Value() : 0u;
}

std::shared_ptr<Shared::Document::IPage> DocOptionsModelAdapter::GetPageData(std::uint32_t pageNumber) const
{
    const auto doc = ContextDoc();
    // Pages count from 1. In a document of 5 pages, 1 to 5 are looked up, while 0 and 6 give null.
    if (!doc || pageNumber < 1 || pageNumber > doc->PageCount().Value())
        return nullptr;
    return doc->GetPage(pageNumber);
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> DocOptionsModelAdapter::GetDataEditor() const
{
    const auto doc = ContextDoc();
    if (!doc)
        return nullptr;
    // Shares the document's ownership: an edit still running keeps it.
    return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(doc, &doc->DataEditor());
}

void DocOptionsModelAdapter::DeletePages(QList<std::uint32_t> pageNumbers)
{
    const auto doc = ContextDoc();
    if (!doc)
        return;
    const Shared::Document::PagesDeleteArgs args(std::move(pageNumbers));
    // An exception from the editor leaves the method here, so the campaign hears only of deletions
    // that went through.
    doc->DataEditor().DeletePages(&args);
    if (_appContext) {
        if (const auto campaign = _appContext->Campaign())
            campaign->TrackPageDelete();
    }
}

// Defines a method that forwards to the workspace method of the same name. The id and the
// controller are copied into the coroutine's own variables, so nothing after the await touches the
// adapter and the operation can outlast it.
#define KV_DOC_OPTIONS_OPERATION(NAME)                                                                                 \
    SharedTask<void> DocOptionsModelAdapter::NAME()                                                                    \
    {                                                                                                                  \
        const auto id = AttachedId();                                                                                  \
        const auto ui = _uiController;                                                                                 \
        if (!id || !ui)                                                                                                \
            co_return;                                                                                                 \
        auto running = ui->NAME(*id);                                                                                  \
        co_await std::move(running);                                                                                   \
    }

KV_DOC_OPTIONS_OPERATION(SaveAs)
KV_DOC_OPTIONS_OPERATION(SaveAsAdvanced)
KV_DOC_OPTIONS_OPERATION(ExportUserMarkup)
KV_DOC_OPTIONS_OPERATION(FlattenAnnots)
KV_DOC_OPTIONS_OPERATION(ClearAnnots)
KV_DOC_OPTIONS_OPERATION(ImportXfdf)
KV_DOC_OPTIONS_OPERATION(ExportXfdf)

#undef KV_DOC_OPTIONS_OPERATION

void DocOptionsModelAdapter::Dispose()
{
    // A second call, such as the destructor's after an explicit Dispose, finds no document and
    // changes nothing. The document has to be detached while the adapter is whole; afterwards a
    // new SetTargetDocument attaches nothing, because the documents controller is gone.
    if (ContextDoc())
        SetTargetDocument(std::nullopt);
    _client = nullptr;
    _docsController.reset();
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
