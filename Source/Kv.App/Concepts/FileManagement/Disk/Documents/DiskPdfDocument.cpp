#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"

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

namespace Kestrova::DocumentManagement {

QString StorageMediaTypeName(StorageMediaType value)
{
    switch (value) {
    case StorageMediaType::None:
        return QStringLiteral("None");
    case StorageMediaType::Disk:
        return QStringLiteral("Disk");
    case StorageMediaType::KestrovaCloud:
        return QStringLiteral("KestrovaCloud");
    }
    return QString::number(static_cast<int>(value));
}

QString DocumentFormatTypeName(DocumentFormatType value)
{
    switch (value) {
    case DocumentFormatType::None:
        return QStringLiteral("None");
    case DocumentFormatType::Pdf:
        return QStringLiteral("Pdf");
    }
    return QString::number(static_cast<int>(value));
}

} // namespace Kestrova::DocumentManagement

namespace Kestrova::FileManagement {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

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
    for (const auto& item : items)
        batch.AddThumbnailStream(item.Stream, QSize(static_cast<int>(item.Dimensions.Width()),
                                                    static_cast<int>(item.Dimensions.Height())));
    co_return batch;
}

} // namespace

DiskPdfDocument::DiskPdfDocument(std::shared_ptr<IDiskStoreOperations> diskStores, QString sourceFileAccessToken,
                                 std::shared_ptr<Shared::Document::IDiskDocumentRenderer> renderer)
    : _diskStores(std::move(diskStores)), _sourceFileAccessToken(std::move(sourceFileAccessToken)),
      _renderer(std::move(renderer))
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

void DiskPdfDocument::ThrowWhenNotPdf() const
{
    using ::Kestrova::DocumentManagement::DocumentFormatType;
    if (DocumentFormat() != DocumentFormatType::Pdf)
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("Document Format of %1 is not supported")
                .arg(::Kestrova::DocumentManagement::DocumentFormatTypeName(DocumentFormat())));
}

void DiskPdfDocument::ThrowWhenNotDiskPdf() const
{
    using ::Kestrova::DocumentManagement::StorageMediaType;
    ThrowWhenNotPdf();
    if (StorageMedia() != StorageMediaType::Disk)
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("Storage media of %1 is not supported")
                .arg(::Kestrova::DocumentManagement::StorageMediaTypeName(StorageMedia())));
}

SharedTask<> DiskPdfDocument::SetContextDoc(std::shared_ptr<ContextDoc> contextDoc)
{
    auto self = shared_from_this();
    _contextDocChanges.Disconnect();
    _contextDoc = contextDoc;
    SynchroniseDocumentDetails();
    if (!contextDoc) {
        RefreshDisplayName();
        co_return;
    }
    std::weak_ptr<DiskPdfDocument> weak = self;
    _contextDocChanges = contextDoc->PropertyChanged.Subscribe([weak](const QString& name) {
        if (auto model = weak.lock())
            model->OnContextDocPropertyChanged(name);
    });
    SetIsUnsavedChanges(contextDoc->HasUnsavedChanges());
    auto synchronising = SynchroniseFileProperties();
    co_await std::move(synchronising);
    RefreshDisplayName();
}

void DiskPdfDocument::OnContextDocPropertyChanged(const QString& name)
{
    const auto contextDoc = _contextDoc;
    if (!contextDoc)
        return;
    if (name == QLatin1String("HasUnsavedChanges")) {
        SetIsUnsavedChanges(contextDoc->HasUnsavedChanges());
    } else if (name == QLatin1String("IsTemporary") || name == QLatin1String("SourceFileAccessToken")) {
        Shared::Types::Async::FireAndForget(SynchroniseFileProperties(),
                                            QStringLiteral("Unable to synchronise the file properties"));
    } else if (name == QLatin1String("IsCorrupt") || name == QLatin1String("HasAccess")
               || name == QLatin1String("IsPasswordProtected")) {
        SynchroniseDocumentDetails();
    }
}

void DiskPdfDocument::SynchroniseDocumentDetails()
{
    try {
        const auto contextDoc = _contextDoc;
        Availability availability = Availability::Available;
        if (!contextDoc)
            availability = Availability::EngineUnavailable;
        else if (contextDoc->IsCorrupt())
            availability = Availability::Corrupt;
        else if (contextDoc->IsPasswordProtected())
            availability = Availability::LockedByPassword;
        else if (!contextDoc->HasAccess())
            availability = Availability::DeletedFromKestrovaCloud;
        const bool wasAvailable = IsAvailable();
        SetValue(_availability, availability, "Availability");
        if (wasAvailable != IsAvailable())
            RaisePropertyChanged("IsAvailable");

        // A corrupt or locked document's pages are not read.
        QList<std::shared_ptr<DocumentPage>> pages;
        const auto document = contextDoc && IsAvailable() ? contextDoc->Document() : nullptr;
        if (document && !document->IsDisposed()) {
            for (const auto& page : document->GetPages()) {
                if (!page)
                    continue;
                auto record = std::make_shared<DocumentPage>(static_cast<std::int32_t>(page->PageNumber()));
                record->UpdateDetailsFrom(*page);
                pages.append(std::move(record));
            }
        }
        _pages = std::move(pages);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to synchronise document details"));
    }
}

SharedTask<> DiskPdfDocument::SynchroniseFileProperties()
{
    auto self = shared_from_this();
    const auto contextDoc = _contextDoc;
    if (!contextDoc)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("Context Doc must be set before synchronising file properties"));
    _sourceFileAccessToken = contextDoc->SourceFileAccessToken();
    std::shared_ptr<IDiskMediumFileDetail> details;
    if (contextDoc->IsTemporary()) {
        details = std::make_shared<TemporaryFileDetail>(contextDoc->Title().Value());
    } else {
        std::exception_ptr failure;
        try {
            auto getting = _diskStores->GetFileDetailFromSystem(_sourceFileAccessToken);
            details = co_await std::move(getting);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!std::dynamic_pointer_cast<DiskFileDetail>(details)) {
            const QString sourceName = contextDoc->SourceName().Value();
            auto entry = Logger::AsError(QStringLiteral("Unable to load file details"));
            entry.WithProperty(QStringLiteral("SourceFileAccessToken"), _sourceFileAccessToken)
                .WithProperty(QStringLiteral("SourceName"), sourceName);
            if (failure)
                entry.WithException(failure);
            entry.Write();
            details = std::make_shared<TemporaryFileDetail>(QStringLiteral("(orphan) ") + sourceName);
        }
    }
    SetValue(_sourceFileDetails, details, "SourceFileDetails");
    SetValue(_isFileTemporary, std::dynamic_pointer_cast<TemporaryFileDetail>(details) != nullptr, "IsFileTemporary");
}

void DiskPdfDocument::RefreshDisplayName()
{
    const auto details = _sourceFileDetails;
    SetValue(_displayName, _contextDoc && details ? details->Name() : DefaultDisplayName, "DisplayName");
}

IDiskStoreOperations::RenderAction DiskPdfDocument::ThumbnailRenderer(QList<QSize> sizes,
                                                                      ThumbnailStreamBatch::UriOfFile uriOfFile,
                                                                      QString fileName) const
{
    return [renderer = _renderer, sizes = std::move(sizes), uriOfFile = std::move(uriOfFile),
            token = _sourceFileAccessToken,
            fileName = std::move(fileName)](std::shared_ptr<Shared::Services::Storage::ByteStream> stream) {
        return RenderBatch(renderer, std::move(stream), sizes, uriOfFile, token, fileName);
    };
}

} // namespace Kestrova::FileManagement
