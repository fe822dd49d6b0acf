#pragma once

#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Document::Portable {

// The entries every annotation keeps as read (name, dates, contents and the
// normal appearance) over a back-end's element, with the hit tests that
// follow the bounds. A back-end tests a region itself; a circle goes
// through that test with its bounds.
template <class Element, class OwnAppearanceT>
class AnnotationRecordOf : public Element, public virtual Annotations::IDocumentAnnotation
{
public:
    // Null without "NM".
    QString Id() const override
    {
        std::lock_guard hold(_dataMutex);
        return _id;
    }
    std::optional<QDateTime> DateCreated() const override
    {
        std::lock_guard hold(_dataMutex);
        return _dateCreated;
    }
    std::optional<QDateTime> DateModified() const override
    {
        std::lock_guard hold(_dataMutex);
        return _dateModified;
    }
    QString Contents() const override
    {
        std::lock_guard hold(_dataMutex);
        return _contents;
    }
    std::shared_ptr<Elements::IDocumentAppearance> Appearance() const override { return OwnAppearance(); }
    std::shared_ptr<OwnAppearanceT> OwnAppearance() const
    {
        std::lock_guard hold(_dataMutex);
        return _appearance;
    }
    Types::Numerics::Angle Rotation() const override
    {
        const auto appearance = OwnAppearance();
        return appearance ? appearance->Matrix().Rotation() : Types::Numerics::Angle(0);
    }

    bool HitTest(Types::Geometry::Point2D pagePoint) const override
    {
        return Annotations::AnnotationHitTests::HitTest(this->Bounds(), pagePoint);
    }
    bool HitTest(const Types::Geometry::Line2D& pageLine) const override
    {
        return Annotations::AnnotationHitTests::HitTest(this->Bounds(), pageLine);
    }
    // Through the object's own rectangle test, which a kind may refine.
    bool HitTest(const Types::Geometry::Circle2D& circle) const override { return HitTest(circle.Bounds()); }
    using Annotations::IDocumentAnnotation::HitTest;

protected:
    template <class... Args>
    explicit AnnotationRecordOf(Args&&... args) : Element(std::forward<Args>(args)...)
    {
    }

    // What a reading of the object found; no appearance given keeps the
    // one held.
    void KeepRead(std::optional<QDateTime> created, std::optional<QDateTime> modified, QString id, QString contents,
                  std::optional<std::shared_ptr<OwnAppearanceT>> appearance)
    {
        std::lock_guard hold(_dataMutex);
        _dateCreated = std::move(created);
        _dateModified = std::move(modified);
        _id = std::move(id);
        _contents = std::move(contents);
        if (appearance)
            _appearance = std::move(*appearance);
    }
    void KeepDateModified(std::optional<QDateTime> modified)
    {
        std::lock_guard hold(_dataMutex);
        _dateModified = std::move(modified);
    }
    void KeepContents(QString contents)
    {
        std::lock_guard hold(_dataMutex);
        _contents = std::move(contents);
    }
    void KeepId(QString id)
    {
        std::lock_guard hold(_dataMutex);
        _id = std::move(id);
    }
    // Null drops the appearance.
    void KeepAppearance(std::shared_ptr<OwnAppearanceT> appearance)
    {
        std::lock_guard hold(_dataMutex);
        _appearance = std::move(appearance);
    }

private:
    mutable std::mutex _dataMutex;
    QString _id;
    QString _contents;
    std::optional<QDateTime> _dateCreated;
    std::optional<QDateTime> _dateModified;
    std::shared_ptr<OwnAppearanceT> _appearance;
};

} // namespace Kestrova::Shared::Document::Portable
