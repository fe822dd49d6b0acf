#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <QStringList>

namespace Kestrova::Shared::Document::PdfTron {

// A markup annotation: author, opacity and its group.
class PdfTronMarkupBase : public PdfTronAnnotationBase, public virtual Markup::IDocumentMarkup
{
public:
    QString Author() const override;
    Types::Numerics::Proportion Opacity() const override;
    bool IsInGroup() const override;
    QString PrimaryGroupMemberId() const override;
    QStringList GroupMemberIds() const override;

    void CopyData() override;

protected:
    PdfTronMarkupBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index);
    friend class PdfTronAnnotationBase;

private:
    mutable std::mutex _markupMutex;
    QString _author;
    double _opacity = 1;
    bool _isInGroup = false;
    QString _primaryGroupMemberId;
    QStringList _groupMemberIds;
};

// An annotation the application does not model: never valid, never hit.
class PdfTronUnsupportedAnnotation final : public PdfTronAnnotationBase
{
public:
    bool IsValid() const override { return false; }
    bool HitTest(Types::Geometry::Point2D) const override { return false; }
    bool HitTest(const Types::Geometry::Line2D&) const override { return false; }
    bool HitTest(const Types::Geometry::Rectangle2D&) const override { return false; }
    bool HitTest(const Types::Geometry::Circle2D&) const override { return false; }

private:
    PdfTronUnsupportedAnnotation(kit::Obj annotation, const std::shared_ptr<IPage>& page, std::int32_t index)
        : PdfTronAnnotationBase(std::move(annotation), AnnotationType::Unknown, page, index)
    {
    }
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
