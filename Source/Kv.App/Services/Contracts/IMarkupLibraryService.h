#pragma once

#include "Kv.App/SavedMarkup.h"
#include "Kv.App/SavedMarkupElement.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Data {
class DataMarkupBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Services {

// Where a markup's thumbnail lies: no path and scale 0 when it has none.
// The scale is image pixels per page unit.
struct MarkupThumbnailUrl
{
    QString Path;
    double Scale = 0.0;
};

// The user's library of saved markups, one for the process. Called on the
// UI thread.
class IMarkupLibraryService
{
public:
    using MarkupPtr = std::shared_ptr<::Kestrova::SavedMarkup>;
    using ElementPtr = std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>;
    using RecordPtr = std::shared_ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>;

    virtual ~IMarkupLibraryService() = default;

    // Empty until InitializationTask has completed.
    virtual const QList<MarkupPtr>& SavedMarkups() const = 0;
    virtual MarkupPtr SelectedMarkup() const = 0;
    // Raises SelectedMarkupChanged.
    virtual void SetSelectedMarkup(MarkupPtr value) = 0;
    // The markup of that id, else the first one, else none.
    virtual void SetSelectedMarkup(const QString& markupId) = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> InitializationTask() const = 0;
    // Saves the elements together as one new markup with its thumbnail.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Add(QList<ElementPtr> elements) = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Remove(QString markupId) = 0;
    // Takes a markup's ImageFilename.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<MarkupThumbnailUrl> GetThumbnailUrl(QString markupId) = 0;
    // The element as a new record on the page, where it was saved; none for
    // kinds that have no record or when the conversion failed (logged).
    virtual ::Kestrova::Shared::Types::Async::SharedTask<RecordPtr>
    ConvertToDataAnnotation(::Kestrova::SavedMarkupElement element, std::shared_ptr<::Kestrova::Shared::Document::IPage> page) = 0;

    ::Kestrova::Shared::Types::Framework::Event<> SelectedMarkupChanged;
    ::Kestrova::Shared::Types::Framework::Event<const MarkupPtr&> MarkupAdded;
    // The removed markup's id.
    ::Kestrova::Shared::Types::Framework::Event<const QString&> MarkupRemoved;
    ::Kestrova::Shared::Types::Framework::Event<> MarkupsChanged;
};

} // namespace Kestrova::Services
