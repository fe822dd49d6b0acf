#pragma once

#include "Kv.Shared.Document/Objects/IDocumentObject.h"

#include <QList>

#include <memory>

namespace Kestrova {

// A group of annotations standing as one document object.
class IDocumentGroupedObject : public virtual Shared::Document::Objects::IDocumentObject
{
public:
    using Members = QList<std::shared_ptr<Shared::Document::Objects::IDocumentObject>>;
    virtual const Members& Objects() const = 0;
};

class DataGroupedObject final : public IDocumentGroupedObject
{
public:
    DataGroupedObject() = default;
    // Keeps the list as it is given.
    explicit DataGroupedObject(Members objects) : _objects(std::move(objects)) {}

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::GroupedObject;
    }
    const Members& Objects() const override { return _objects; }

private:
    Members _objects;
};

} // namespace Kestrova
