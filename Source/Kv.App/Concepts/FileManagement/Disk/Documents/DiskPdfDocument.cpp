/*
 * Models a PDF on disk by tying a context document to a file known by its access token.
 * SetContextDoc binds through the base, creates the editor and query, follows the context's
 * changes and then has SynchroniseFileProperties look up the file. That lookup sets the source
 * file details, and a subscription to the model's own changes turns them into the display name.
 * Thumbnail rendering stands apart: it needs the renderer and token, but no context document.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocumentEditor.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskFileDetail.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/TemporaryFileDetail.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::FileManagement {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// The parameters are taken by value because the coroutine suspends while rendering; references to
// the caller's objects could dangle by the time it resumes.
SharedTask<ThumbnailStreamBatch> RenderBatch(std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer,
                                             std::shared_ptr<Shared::Services::Storage::ByteStream> stream,
                                             QList<QSize> sizes, ThumbnailStreamBatch::UriOfFile uriOfFile,
                                             QString accessToken, QString fileName)
{
    QList<Shared::Types::Geometry::Dimensions> dimensions;
    for (const QSize& size : sizes)
        dimensions.append(Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(size.width()),
                                                              Shared::Types::Numerics::UDouble(size.height())));
    auto rendering = renderer->RenderThumbnails(std::move(stream), std::move(dimensions));
    const QList<Shared::Document::ThumbnailStreamBatchItem> items = co_await std::move(rendering);
    ThumbnailStreamBatch batch(std::move(uriOfFile), std::move(accessToken), std::move(fileName));
    // Each stream is filed under the dimensions the renderer returned with it, cut to whole
    // pixels, and not under the size asked for. No items leave the batch empty.
    for (const auto& item : items)
        batch.AddThumbnailStream(item.Stream, QSize(static_cast<int>(item.Dimensions.Width()),
                                                    static_cast<int>(item.Dimensions.Height())));
    co_return batch;
}

} // namespace

DiskPdfDocument::DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores,
                                 std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
                                 std::shared_ptr<Services::ICampaign> oldCampaignService, QString sourceFileAccessToken,
                                 std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer)
    : DocumentModelBase(::Kestrova::DocumentManagement::StorageMediaType::Disk,
                        ::Kestrova::DocumentManagement::DocumentFormatType::Pdf)
    , _diskStores(std::move(diskStores))
    , _oldCampaignService(std::move(oldCampaignService))
    , _renderer(std::move(renderer))
    , _sourceFileAccessToken(std::move(sourceFileAccessToken))
{
    // The members are checked, not the parameters, since those were moved from and are empty by
    // now. The application file operations were not moved, so that parameter is checked directly.
    Guard::IsNotNull(_diskStores, "diskStores");
    Guard::IsNotNull(applicationFileOperations, "applicationFileOperations");
    Guard::IsNotNull(_oldCampaignService, "oldCampaignService");
    Guard::IsNotNullOrWhiteSpace(_sourceFileAccessToken, "sourceFileAccessToken");
    Guard::IsNotNull(_renderer, "renderer");
    // Lets SynchroniseFileProperties rename the document just by storing new details.
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("SourceFileDetails"))
            RefreshDisplayName();
    });
}

// The null campaign stands in for a real one because DiskPdfDocumentEditor refuses a null pointer,
// so SetContextDoc works the same whichever constructor was used.
DiskPdfDocument::DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores, QString sourceFileAccessToken,
                                 std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer)
    : DocumentModelBase(::Kestrova::DocumentManagement::StorageMediaType::Disk,
                        ::Kestrova::DocumentManagement::DocumentFormatType::Pdf)
    , _diskStores(std::move(diskStores))
    , _oldCampaignService(std::make_shared<Services::AppLaunch::NullServices::Campaign>())
    , _renderer(std::move(renderer))
    , _sourceFileAccessToken(std::move(sourceFileAccessToken))
{
    Guard::IsNotNull(_diskStores, "diskStores");
    Guard::IsNotNullOrWhiteSpace(_sourceFileAccessToken, "sourceFileAccessToken");
    Guard::IsNotNull(_renderer, "renderer");
    _ownChanges = PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("SourceFileDetails"))
            RefreshDisplayName();
    });
}

DiskPdfDocument::~DiskPdfDocument() = default;

std::shared_ptr<::Kestrova::DocumentManagement::IDocumentEditor> DiskPdfDocument::Editor() const
{
    return _editor;
}

std::shared_ptr<::Kestrova::DocumentManagement::IDocumentQuery> DiskPdfDocument::Query() const
{
    return _query;
}

SharedTask<> DiskPdfDocument::SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc)
{
    // Keeps the model alive across the awaits below. It needs the model to be owned by a
    // shared_ptr already; otherwise shared_from_this throws.
    auto self = shared_from_this();
    // The editor, the query and the subscription all belong to the old context, so they go before
    // the base starts binding. While that is awaited, Editor() and Query() return null.
    if (ContextDocument()) {
        _editor.reset();
        _query.reset();
        _contextDocChanges.Disconnect();
    }
    {
        auto binding = DocumentModelBase::SetContextDoc(contextDoc);
        co_await std::move(binding);
    }
    const auto context = ContextDocument();
    // Detaching ends here. The file details stay stored, yet the name falls back to the default
    // because RefreshDisplayName also wants a context.
    if (!context) {
        RefreshDisplayName();
        co_return;
    }
    _editor = std::make_shared<DiskPdfDocumentEditor>(_oldCampaignService, self, context);
    _query = std::make_shared<DiskPdfDocumentQuery>(self, context);
    // The handler holds the model weakly, so the subscription does not keep it alive; an event
    // that arrives after the model has gone does nothing.
    std::weak_ptr<DiskPdfDocument> weak = self;
    _contextDocChanges = context->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto model = weak.lock())
            model->OnContextDocPropertyChanged(name);
    });
    // Copied after subscribing: the event reports later changes, and a flag that is already set
    // would otherwise go unnoticed.
    SetIsUnsavedChanges(context->HasUnsavedChanges());
    auto synchronising = SynchroniseFileProperties();
    co_await std::move(synchronising);
    // The name depends on the context as well as the details, so it is worked out again even if
    // storing the details announced no change.
    RefreshDisplayName();
}

void DiskPdfDocument::OnContextDocPropertyChanged(const QString& name)
{
    const auto contextDoc = ContextDocument();
    if (!contextDoc)
        return;
    if (name == QLatin1String("HasUnsavedChanges")) {
        SetIsUnsavedChanges(contextDoc->HasUnsavedChanges());
    } else if (name == QLatin1String("IsTemporary") || name == QLatin1String("SourceFileAccessToken")) {
        // This handler is synchronous and cannot await, so the lookup is started and left to run;
        // the token and details may still be the old ones when it returns.
        Shared::Types::Async::FireAndForget(SynchroniseFileProperties(),
                                            QStringLiteral("Unable to synchronise the file properties"));
    }
}

QString DiskPdfDocument::TemporaryName(const ContextDoc& contextDoc)
{
    // A document made from another file is named after that file, its
    // extension included, so a picture and a sheet of one name are told
    // apart; any other new document (a built one, a blank page) keeps the
    // name its title gives it.
    const QString name = contextDoc.DisplayName().trimmed();
    // "photo.png" is kept as it is, while "Report.PDF" and "Untitled" give way to the title. Any
    // dot counts, so "Plan v1.2" is kept too.
    const bool fromAnotherFile = name.contains(u'.') && !name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    return fromAnotherFile ? name : contextDoc.Title().Value();
}

SharedTask<> DiskPdfDocument::SynchroniseFileProperties()
{
    auto self = shared_from_this();
    const auto contextDoc = ContextDocument();
    if (!contextDoc)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Context Doc must be set before synchronising file properties"));
    // Taken over before the branch, so temporary and orphaned documents follow the context's token
    // too.
    _sourceFileAccessToken = contextDoc->SourceFileAccessToken();
    std::shared_ptr<IDiskMediumFileDetail> details;
    if (contextDoc->IsTemporary()) {
        details = std::make_shared<TemporaryFileDetail>(TemporaryName(*contextDoc));
    } else {
        // The exception is kept rather than handled in the catch block, so a failed lookup and an
        // unusable result share the one fallback below.
        std::exception_ptr failure;
        try {
            auto getting = _diskStores->GetFileDetailFromSystem(_sourceFileAccessToken);
            details = co_await std::move(getting);
        } catch (...) {
            failure = std::current_exception();
        }
        // A lookup that threw leaves details null, and the cast fails for null just as it does for
        // a detail of another type. All of these cases become an orphan.
        if (!std::dynamic_pointer_cast<DiskFileDetail>(details)) {
            const QString sourceName = contextDoc->SourceName().Value();
            auto entry = Logger::AsError(QStringLiteral("Unable to load file details"));
            entry.WithProperty(QStringLiteral("SourceFileAccessToken"), _sourceFileAccessToken)
                .WithProperty(QStringLiteral("SourceName"), sourceName);
            if (failure)
                entry.WithException(failure);
            entry.Write();
            // A source called "Plan" shows as "(orphan) Plan". The caller sees no exception, so
            // attaching the document still completes.
            details = std::make_shared<TemporaryFileDetail>(QStringLiteral("(orphan) ") + sourceName);
        }
    }
    SetValue(_sourceFileDetails, details, "SourceFileDetails");
    // Decided by the kind of detail, not by the context's flag, so an orphan counts as temporary
    // even when the context says it is not.
    SetValue(_isFileTemporary, std::dynamic_pointer_cast<TemporaryFileDetail>(details) != nullptr, "IsFileTemporary");
}

void DiskPdfDocument::RefreshDisplayName()
{
    const auto details = _sourceFileDetails;
    SetValue(_displayName, ContextDocument() && details ? details->Name() : DefaultDisplayName, "DisplayName");
}

IDiskStoreOperations::RenderAction DiskPdfDocument::ThumbnailRenderer(QList<QSize> sizes,
                                                                      ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                                      QString fileName) const
{
    // Captures copies and not the model, so the step can run after the model has gone. The token
    // is the one held now; a later change does not reach a step already made.
    return [renderer = _renderer, sizes = std::move(sizes), uriOfFile = std::move(uriOfFile),
            token = _sourceFileAccessToken,
            fileName = std::move(fileName)](std::shared_ptr<Shared::Services::Storage::ByteStream> stream) {
        return RenderBatch(renderer, std::move(stream), sizes, uriOfFile, token, fileName);
    };
}

} // namespace Kestrova::FileManagement

namespace Kestrova::FileManagement {

// The model owns its query through a shared_ptr, so the way back is weak to avoid a cycle. The
// guard looks at the parameter, which is not moved from.
DiskPdfDocumentQuery::DiskPdfDocumentQuery(const std::shared_ptr<DiskPdfDocument>& parentDocument,
                                           std::shared_ptr<ContextDoc> contextDoc)
    : _parentDocument(parentDocument), _contextDoc(std::move(contextDoc))
{
    Guard::IsNotNull(parentDocument, "parentDocument");
}

} // namespace Kestrova::FileManagement
