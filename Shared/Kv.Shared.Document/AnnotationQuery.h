#pragma once

#include "Kv.Shared.Document/Annotations/Enums.h"

#include "Kv.Shared.Types/Collections/Generator.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}

namespace Kestrova::Shared::Document {

// The conditions of an annotation search on a page. Every back-end runs
// it over its page's annotations, so all of them filter alike.
class AnnotationQuery
{
public:
    using AnnotationPtr = std::shared_ptr<Annotations::IDocumentAnnotation>;
    using Predicate = std::function<bool(const AnnotationPtr&)>;
    using ByType = QHash<Annotations::AnnotationType, QList<AnnotationPtr>>;

    AnnotationQuery() = default;
    explicit AnnotationQuery(Predicate predicate) : _predicate(std::move(predicate)) {}

    void DoHitTest(Types::Geometry::Point2D point) { _point = point; }
    void DoHitTest(const Types::Geometry::Line2D& line) { _line = line; }
    void DoHitTest(const Types::Geometry::Circle2D& circle) { _circle = circle; }
    void DoHitTest(const Types::Geometry::Rectangle2D& rectangle) { _rectangle = rectangle; }
    void DoInsideRectangleTest(const Types::Geometry::Rectangle2D& rectangle) { _fullContainer = rectangle; }
    void DoIntersectRectangleTest(const Types::Geometry::Rectangle2D& rectangle) { _partialContainer = rectangle; }
    void DoFilterForAnnotationTypes(QList<Annotations::AnnotationType> types) { _types = std::move(types); }
    void IsAppliedToMarkupAnnotations();
    void IsAppliedToWidgetAnnotations();
    void IsAppliedToTextReviewAnnotations();
    void IsAppliedToPartialErasableAnnotations();
    void IsExcludesTextReviewAnnotations() { _excludeTextReview = true; }

    bool PreserveAnnotationsOrder() const { return _preserveAnnotationsOrder; }
    void SetPreserveAnnotationsOrder(bool value) { _preserveAnnotationsOrder = value; }
    bool IncludeAnnotations() const { return _includeAnnotations; }
    void SetIncludeAnnotations(bool value) { _includeAnnotations = value; }
    // Read by the page: answer only from a built index, never wait.
    bool IsFastLookupOnly() const { return _isFastLookupOnly; }
    void SetIsFastLookupOnly(bool value) { _isFastLookupOnly = value; }

    const std::optional<QList<Annotations::AnnotationType>>& AnnotationTypes() const { return _types; }

    // The matches of source (the page's annotations in index order) in
    // order; sourceByType, when given, holds the same annotations by type,
    // each list in index order. Lazy: nothing runs before the enumeration,
    // and each annotation passes the conditions in turn. The query is
    // copied, so it may go before the enumeration ends.
    Types::Collections::Generator<AnnotationPtr> Run(QList<AnnotationPtr> source,
                                                     std::optional<ByType> sourceByType = std::nullopt) const;

private:
    static Types::Collections::Generator<AnnotationPtr> Filter(AnnotationQuery query, QList<AnnotationPtr> source,
                                                               std::optional<ByType> sourceByType);
    bool Matches(const Annotations::IDocumentAnnotation& annotation, bool checkType) const;

    std::optional<Types::Geometry::Point2D> _point;
    std::optional<Types::Geometry::Line2D> _line;
    std::optional<Types::Geometry::Circle2D> _circle;
    std::optional<Types::Geometry::Rectangle2D> _rectangle;
    std::optional<Types::Geometry::Rectangle2D> _fullContainer;
    std::optional<Types::Geometry::Rectangle2D> _partialContainer;
    std::optional<QList<Annotations::AnnotationType>> _types;
    bool _excludeTextReview = false;
    Predicate _predicate;
    bool _preserveAnnotationsOrder = false;
    bool _includeAnnotations = true;
    bool _isFastLookupOnly = false;
};

} // namespace Kestrova::Shared::Document
