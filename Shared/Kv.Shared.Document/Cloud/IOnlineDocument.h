/*
 * Describes a cloud document's identity, state and permissions, and lets callers start and stop
 * listening for pages. Permission answers can change while the document is open, which
 * PermissionsChanged announces, so callers should ask again then.
 */
#pragma once

#include "Kv.Shared.Document/Cloud/AnnotationIdChangedEventArgs.h"

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Shared::Document::Cloud {

// What the cloud document adds to IDocument.
class IOnlineDocument : public virtual Foundation::INotifyPropertyChanged
{
public:
    virtual QUuid CloudId() const = 0;
    virtual QString Id() const = 0;
    virtual std::int32_t ErrorCount() const = 0;
    virtual bool HasAccess() const = 0;
    virtual bool IsMigrating() const = 0;
    // Permissions of the signed-in user.
    virtual bool CanAdd() const = 0;
    // Deleting and editing are decided per element, unlike adding and sharing, which are answered
    // for the document as a whole.
    virtual bool CanDelete(const std::shared_ptr<Elements::IDocumentElement>& element) const = 0;
    virtual bool CanEdit(const std::shared_ptr<Elements::IDocumentElement>& element) const = 0;
    virtual bool CanShare() const = 0;
    // Display name for an author id.
    virtual QString GetAuthorFromUserId(const QString& userId) const = 0;

    Types::Framework::Event<> PermissionsChanged;
    // Carries pairs of old and new ids; code that keeps annotation ids must replace them here or
    // its lookups go stale.
    Types::Framework::Event<const AnnotationIdChangedEventArgs&> AnnotationIdChanged;

    virtual Types::Async::SharedTask<> StartPageListening() = 0;
    virtual Types::Async::SharedTask<> StopPageListening() = 0;
};

} // namespace Kestrova::Shared::Document::Cloud
