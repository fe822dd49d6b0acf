#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Kestrova::Shared::Document {

// A property edit of one annotation: it names the annotation and holds a
// value only for what changes.
class IAnnotationEditArgs
{
public:
    virtual ~IAnnotationEditArgs() = default;

    // Tells one edit from another.
    virtual QUuid ChangeId() const = 0;
    virtual std::uint32_t PageNumber() const = 0;
    virtual std::int32_t Index() const = 0;
    // Settable, so that an undo follows an id the document changed.
    virtual QString Id() const = 0;
    virtual void SetId(const QString& value) = 0;
    virtual bool HasChanges() const = 0;
};

} // namespace Kestrova::Shared::Document
