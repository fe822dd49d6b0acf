#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentEraseContent.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Document/Markup/IDocumentSnapshot.h"
#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"
#include "Kv.Shared.Document/Markup/IDocumentTextRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentTextSquiggly.h"
#include "Kv.Shared.Document/Markup/IDocumentTextStrikeout.h"
#include "Kv.Shared.Document/Markup/IDocumentTextUnderline.h"

namespace Kestrova::Shared::Document::Data {
class DataAppearance;
class DataTextReviewBase;
}

namespace Kestrova::Shared::Document::PdfTron {

// A kit text markup: its quads and colour. Without quads it is not valid.
class PdfTronTextReviewBase : public PdfTronMarkupBase, public virtual Markup::IDocumentTextReview
{
public:
    QList<Types::Geometry::TextQuad2D> Regions() const override;
    Types::Color::ColorComponents Color() const override;
    bool IsValid() const override;

    void CopyData() override;
    // The record's regions and colour: a new appearance (the record's
    // bounds become its bounds), then the record written. Records of
    // another kind are an invalid cast.
    void Update(const Data::DataPageElementBase& element) override;

protected:
    PdfTronTextReviewBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                          std::int32_t index)
        : PdfTronMarkupBase(std::move(annotation), type, page, index)
    {
    }
    // The appearance of the record, and the one to apply (the same but for
    // the redaction preview, which applies the record's own).
    virtual std::shared_ptr<Data::DataAppearance> BuildReviewAppearance(const Data::DataTextReviewBase& record) const = 0;
    virtual std::shared_ptr<Data::DataAppearance> AppliedAppearance(const Data::DataTextReviewBase&,
                                                                    const std::shared_ptr<Data::DataAppearance>& built) const
    {
        return built;
    }
    // After the record was written.
    virtual void AfterUpdate(const Data::DataTextReviewBase&) {}

private:
    mutable std::mutex _reviewMutex;
    QList<Types::Geometry::TextQuad2D> _regions;
    Types::Color::ColorComponents _color;
};

class PdfTronTextHighlight final : public PdfTronTextReviewBase, public virtual Markup::IDocumentTextHighlight
{
private:
    using PdfTronTextReviewBase::PdfTronTextReviewBase;
    friend class PdfTronAnnotationBase;
    std::shared_ptr<Data::DataAppearance> BuildReviewAppearance(const Data::DataTextReviewBase& record) const override;
};

class PdfTronTextRedactionPreview final : public PdfTronTextReviewBase,
                                          public virtual Markup::IDocumentTextRedactionPreview
{
private:
    using PdfTronTextReviewBase::PdfTronTextReviewBase;
    friend class PdfTronAnnotationBase;
    std::shared_ptr<Data::DataAppearance> BuildReviewAppearance(const Data::DataTextReviewBase& record) const override;
    std::shared_ptr<Data::DataAppearance> AppliedAppearance(const Data::DataTextReviewBase& record,
                                                            const std::shared_ptr<Data::DataAppearance>&) const override;
};

// The three line marks: their width is the border width.
class PdfTronTextLineMark : public PdfTronTextReviewBase
{
public:
    Types::Numerics::UFloat StrokeThickness() const;
    void CopyData() override;

protected:
    using PdfTronTextReviewBase::PdfTronTextReviewBase;
    // Writes the record's width as the border width.
    void WriteStrokeThickness(Types::Numerics::UFloat thickness);

private:
    mutable std::mutex _lineMutex;
    Types::Numerics::UFloat _strokeThickness;
};

class PdfTronTextUnderline final : public PdfTronTextLineMark, public virtual Markup::IDocumentTextUnderline
{
public:
    Types::Numerics::UFloat StrokeThickness() const override { return PdfTronTextLineMark::StrokeThickness(); }

private:
    using PdfTronTextLineMark::PdfTronTextLineMark;
    friend class PdfTronAnnotationBase;
    std::shared_ptr<Data::DataAppearance> BuildReviewAppearance(const Data::DataTextReviewBase& record) const override;
    void AfterUpdate(const Data::DataTextReviewBase& record) override;
};

class PdfTronTextStrikeout final : public PdfTronTextLineMark, public virtual Markup::IDocumentTextStrikeout
{
public:
    Types::Numerics::UFloat StrokeThickness() const override { return PdfTronTextLineMark::StrokeThickness(); }

private:
    using PdfTronTextLineMark::PdfTronTextLineMark;
    friend class PdfTronAnnotationBase;
    std::shared_ptr<Data::DataAppearance> BuildReviewAppearance(const Data::DataTextReviewBase& record) const override;
    void AfterUpdate(const Data::DataTextReviewBase& record) override;
};

class PdfTronTextSquiggly final : public PdfTronTextLineMark, public virtual Markup::IDocumentTextSquiggly
{
public:
    Types::Numerics::UFloat StrokeThickness() const override { return PdfTronTextLineMark::StrokeThickness(); }

private:
    using PdfTronTextLineMark::PdfTronTextLineMark;
    friend class PdfTronAnnotationBase;
    std::shared_ptr<Data::DataAppearance> BuildReviewAppearance(const Data::DataTextReviewBase& record) const override;
    void AfterUpdate(const Data::DataTextReviewBase& record) override;
};

// A kit text annotation. Its bounds follow its appearance, worked out in
// memory on reading; only a transform writes Matrix and Rect.
class PdfTronNote final : public PdfTronMarkupBase, public virtual Markup::IDocumentNote
{
public:
    void CopyData() override;
    void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                     Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box) override;

private:
    using PdfTronMarkupBase::PdfTronMarkupBase;
    friend class PdfTronAnnotationBase;
};

// A pasted region of page content (a stamp with the snapshot mark).
class PdfTronSnapshot final : public PdfTronMarkupBase, public virtual Markup::IDocumentSnapshot
{
private:
    using PdfTronMarkupBase::PdfTronMarkupBase;
    friend class PdfTronAnnotationBase;
};

// A redaction with the erase-content mark.
class PdfTronEraseContent final : public PdfTronShapeBase, public virtual Markup::IDocumentEraseContent
{
private:
    using PdfTronShapeBase::PdfTronShapeBase;
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
