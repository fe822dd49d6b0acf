#pragma once

#include "Kv.DataModel/AppData/UI/Display/IDocumentHost.h"
#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Controllers/ContextResponse.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/Sound/AudioPreviewIconData.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDocStub.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}

namespace Kestrova::Services {

class DocumentOperationManager;

// One open document of a window's tab strip. The same host may sit in the
// tab collections of several windows; it is disposed once no window holds it.
//
// Until a document is set, DocId is the host's own id and UniqueDocId and
// SourceFileAccessToken are the ones it was made with; afterwards all three
// are the document's. Property changes are raised with the property's name
// ("Doc", "IsCloud", "DocumentModel", "DisplayName", ...).
class IDocumentHost : public AppData::UI::IDocumentHost, public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;

    virtual QUuid DocId() const = 0;
    virtual QString CloudId() const = 0;
    virtual QString SourceFileAccessToken() const = 0;
    virtual QString DisplayName() const = 0;
    virtual bool IsCloud() const = 0;
    // The open document; null until it is loaded.
    virtual std::shared_ptr<ContextDoc> Doc() const = 0;
    // For a host restored from the tab file and still loading: the entry it
    // was restored from, so that a save meanwhile keeps the tab. None once
    // its document is set, and for every other host.
    virtual std::optional<ContextDocStub> PendingStub() const = 0;

    // Loads the document on the thread pool; fails when it cannot be opened.
    // Only the first call works: later calls return a completed task at once.
    virtual Shared::Types::Async::SharedTask<void> Initialise() = 0;
    // Completes when the document is ready (at once for a host made with one).
    virtual Shared::Types::Async::SharedTask<void> WaitForInitialization() = 0;
    // Closes the document and releases it; a second call does nothing.
    virtual void Dispose() = 0;

    // An office file is converted to PDF while its tab shows; a host that
    // never converts keeps these answers. Changes are raised as
    // "IsConverting" and "ContextResponseStatus", possibly off the UI thread.
    virtual bool IsConverting() const { return false; }
    virtual ::Kestrova::Controllers::ContextResponseType ContextResponseStatus() const
    {
        return ::Kestrova::Controllers::ContextResponseType::None;
    }
    virtual ::Kestrova::Enumerations::SourceDocumentFormatType SourceDocumentFormat() const
    {
        return ::Kestrova::Enumerations::SourceDocumentFormatType::PDF;
    }

    // Set by the open road around opening a picked file into a placeholder
    // tab; a host that never converts ignores them.
    virtual bool IsLoading() const { return false; }
    virtual void SetIsLoading(bool) {}
    virtual void SetIsConverting(bool) {}
    virtual void SetContextResponseStatus(::Kestrova::Controllers::ContextResponseType) {}
    virtual void SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType) {}
    // Puts the opened document into a placeholder tab. A host that cannot
    // take one throws InvalidOperationException.
    virtual void SetDocument(std::shared_ptr<ContextDoc>)
    {
        throw ::Kestrova::Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("This document host takes no document."));
    }
    // Where the sound note being recorded for this document will go; none
    // when no recording is pending. Stored only; a host that never records
    // keeps none.
    virtual std::optional<AudioPreviewIconData> GetAudioPreviewAnnotation() const { return std::nullopt; }
    virtual void SetAudioPreviewAnnotation(std::optional<AudioPreviewIconData>) {}

    // What the tab's chrome shows of the host's work; a host without any
    // keeps these answers. Raised under their names.
    virtual bool IsBusy() const { return false; }
    virtual bool IsUploadError() const { return false; }
    // How the upload of the document's local changes goes: Uploading sets
    // IsUploading, UploadError sets IsUploadError, UploadsComplete clears
    // both; each raised under its name when it changes.
    virtual void SetUploadStatus(::Kestrova::Cloud::Enumerations::UploadStatus) {}
    virtual bool IsUnsavedChanges() const { return false; }
    // The running long operation, or none.
    virtual std::shared_ptr<DocumentOperationManager> OperationManager() const { return nullptr; }
};

} // namespace Kestrova::Services
