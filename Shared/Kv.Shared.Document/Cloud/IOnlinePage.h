#pragma once

#include "Kv.Shared.Document/Cloud/AnnotationIdChangedEventArgs.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Document::Cloud {

// What a page of the cloud document adds to IPage.
class IOnlinePage
{
public:
    virtual ~IOnlinePage() = default;

    virtual QString Id() const = 0;
    // The page's calibration.
    virtual std::optional<Data::DataMeasure> DataMeasure() const = 0;
    // Load the page's annotations or calibration from the cloud cache.
    virtual Types::Async::SharedTask<> HydrateAnnotations() = 0;
    virtual Types::Async::SharedTask<> HydrateCalibrations() = 0;
    virtual std::shared_ptr<Annotations::IDocumentAnnotation> GetDocumentAnnotation(const QString& id) const = 0;

    Types::Framework::Event<const std::optional<Data::DataMeasure>&> DataMeasureChanged;
    Types::Framework::Event<const AnnotationIdChangedEventArgs&> AnnotationIdChanged;
};

} // namespace Kestrova::Shared::Document::Cloud
