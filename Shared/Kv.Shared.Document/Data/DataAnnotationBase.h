#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"

#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Document::Data {

class DataAppearance;

// The record of an annotation.
class DataAnnotationBase : public DataPageElementBase
{
public:
    // The record of the annotation's kind. With asCopy it gets a new id, to
    // be added as a new annotation; AssociatedAnnotation stays the source.
    // Unknown is not supported; types without a record are out of range.
    static std::shared_ptr<DataAnnotationBase> CreateFrom(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation,
                                                          bool populateElements = false, bool asCopy = false);

    // The document keeps it when the record is applied.
    const QString& Id() const { return _id; }
    void SetId(const QString& value) { _id = value; }
    const std::optional<QDateTime>& DateCreated() const { return _dateCreated; }
    const std::optional<QDateTime>& DateModified() const { return _dateModified; }
    void SetDateModified(std::optional<QDateTime> value) { _dateModified = std::move(value); }
    // Never null; measurement shapes keep their label here.
    const QString& Contents() const { return _contents; }
    void SetContents(const QString& value) { _contents = value.isNull() ? QStringLiteral("") : value; }
    const std::shared_ptr<DataAppearance>& Appearance() const { return _appearance; }
    void SetAppearance(std::shared_ptr<DataAppearance> value) { _appearance = std::move(value); }
    // The live annotation the record was read from; never written to.
    const std::shared_ptr<Annotations::IDocumentAnnotation>& AssociatedAnnotation() const { return _associatedAnnotation; }
    void SetAssociatedAnnotation(std::shared_ptr<Annotations::IDocumentAnnotation> value)
    {
        _associatedAnnotation = std::move(value);
    }
    // The rotation of the appearance's matrix; 0 without an appearance.
    Types::Numerics::Angle Rotation() const;

    Objects::DocumentObjectType ObjectType() const override { return Objects::DocumentObjectType::Annotation; }
    virtual Annotations::AnnotationType Type() const = 0;
    // Transforms the geometry held besides the appearance.
    virtual void TransformContent(const Types::Geometry::Matrix2D& matrix);
    // The page-space bounds of that geometry; empty when there is none.
    virtual Types::Geometry::Rectangle2D ComputeContentBounds() const;
    void Transform(const Types::Geometry::Matrix2D& matrix) override;

protected:
    DataAnnotationBase();
    // A snapshot of the live annotation.
    DataAnnotationBase(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation, bool populateElements);
    // Deep: the appearance is copied too.
    DataAnnotationBase(const DataAnnotationBase& other);

    // For kinds that build their snapshot themselves.
    void SetDateCreated(std::optional<QDateTime> value) { _dateCreated = std::move(value); }

private:
    QString _id;
    std::optional<QDateTime> _dateCreated;
    std::optional<QDateTime> _dateModified;
    QString _contents = QStringLiteral("");
    std::shared_ptr<DataAppearance> _appearance;
    std::shared_ptr<Annotations::IDocumentAnnotation> _associatedAnnotation;
};

} // namespace Kestrova::Shared::Document::Data
