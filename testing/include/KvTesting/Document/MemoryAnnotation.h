/*
 * Keeps the values of one annotation in plain fields, so a test document can hand out live
 * annotations without a real file behind them. The inline getters return these fields and the
 * inline setters assign them, with no lock taken and no event raised here, so the document has to
 * do both around a call. Place ties the annotation to a page and an index; until then it has
 * neither.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Testing::Document {

// A forward declaration is enough for the weak pointer below and keeps this header from including
// the page's.
class MemoryPage;

// A live annotation of a MemoryDocument. Its values change only through
// the document, under the document's write lock.
class MemoryAnnotation : public virtual Shared::Document::Annotations::IDocumentAnnotation,
                         public std::enable_shared_from_this<MemoryAnnotation>
{
public:
    using AnnotationType = Shared::Document::Annotations::AnnotationType;

    explicit MemoryAnnotation(AnnotationType type) : _type(type) {}

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Annotation;
    }
    std::shared_ptr<Shared::Document::IPage> Page() const override;
    Shared::Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return _index; }
    // Stacking follows the index, so index 3 gives 3.0 and an annotation not yet placed gives
    // -1.0.
    float ZIndex() const override { return static_cast<float>(_index); }

    AnnotationType Type() const override { return _type; }
    QString Id() const override { return _id; }
    std::optional<QDateTime> DateCreated() const override { return _dateCreated; }
    std::optional<QDateTime> DateModified() const override { return _dateModified; }
    std::shared_ptr<Shared::Document::Elements::IDocumentAppearance> Appearance() const override { return _appearance; }
    QString Contents() const override { return _contents; }
    Shared::Types::Numerics::Angle Rotation() const override { return Shared::Types::Numerics::Angle(0); }

    bool HitTest(Shared::Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Shared::Types::Geometry::Line2D& pageLine) const override;
    bool HitTest(const Shared::Types::Geometry::Rectangle2D& pageRegion) const override;
    bool HitTest(const Shared::Types::Geometry::Circle2D& circle) const override;
    // The inline setters below each assign one field and leave the modified date alone, so an edit
    // has to move the date as a separate step.
    void TouchDateModified() override;

    // Set by the document.
    void Place(const std::shared_ptr<MemoryPage>& page, std::int32_t index);
    void SetBounds(const Shared::Types::Geometry::Rectangle2D& value) { _bounds = value; }
    void SetId(const QString& value) { _id = value; }
    void SetContents(const QString& value) { _contents = value; }
    void SetDateCreated(std::optional<QDateTime> value) { _dateCreated = std::move(value); }
    void SetDateModified(std::optional<QDateTime> value) { _dateModified = std::move(value); }
    // None unless a test gives one.
    void SetAppearance(std::shared_ptr<Shared::Document::Elements::IDocumentAppearance> value) { _appearance = std::move(value); }

private:
    AnnotationType _type;
    // Weak, so holding an annotation does not keep its page alive. Locking it gives null before
    // placement and after the page is gone.
    std::weak_ptr<MemoryPage> _page;
    // -1 means not placed yet, so check it before using the index to look into a list.
    std::int32_t _index = -1;
    Shared::Types::Geometry::Rectangle2D _bounds;
    QString _id;
    QString _contents = QStringLiteral("");
    std::optional<QDateTime> _dateCreated;
    std::optional<QDateTime> _dateModified;
    std::shared_ptr<Shared::Document::Elements::IDocumentAppearance> _appearance;
};

} // namespace Kestrova::Testing::Document
