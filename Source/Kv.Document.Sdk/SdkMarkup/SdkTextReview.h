/*
 * Declares the text marks, the note and the erase-content mark as engine annotations behind the
 * shared document interfaces. Text marks share one base that caches quads and colour; those drawn
 * with a line add a cached border width through a second base. CopyData fills these caches, while
 * Update takes a record towards the engine, so a getter shows new values only after the object is
 * read again. Each base guards its own fields with its own mutex.
 */
#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document/Markup/IDocumentEraseContent.h"
#include "Kv.Shared.Document/Markup/IDocumentNote.h"
#include "Kv.Shared.Document/Markup/IDocumentTextHighlight.h"
#include "Kv.Shared.Document/Markup/IDocumentTextRedactionPreview.h"
#include "Kv.Shared.Document/Markup/IDocumentTextSquiggly.h"
#include "Kv.Shared.Document/Markup/IDocumentTextStrikeout.h"
#include "Kv.Shared.Document/Markup/IDocumentTextUnderline.h"

namespace Kestrova::Shared::Document::Data {
// Named only by reference in this header, so a forward declaration is enough.
class DataTextReviewBase;
}

namespace Kestrova::Sdk {

// An engine text markup annotation: the quads it marks and its colour.
// Valid only with at least one quad.
class SdkTextReviewBase : public SdkMarkupBase, public virtual Shared::Document::Markup::IDocumentTextReview
{
public:
    // Returns a copy taken under the lock; changing it does not alter the mark.
    QList<Shared::Types::Geometry::TextQuad2D> Regions() const override;
    Shared::Types::Color::ColorComponents Color() const override;
    bool IsValid() const override;
    // Runs the SdkMarkupBase copy first, then refills the quads and colour. An override has to
    // call this one, or both go stale.
    void CopyData() override;

protected:
    using SdkMarkupBase::SdkMarkupBase;
    // The record's appearance over its regions, its bounds from it, the
    // record's entries written, then the object read again.
    void UpdateFrom(const Shared::Document::Data::DataTextReviewBase& record,
                    const std::shared_ptr<DataAppearance>& appearance);

private:
    // Mutable so that the const getters can lock it; guards _regions and _color.
    mutable std::mutex _reviewMutex;
    QList<Shared::Types::Geometry::TextQuad2D> _regions;
    Shared::Types::Color::ColorComponents _color;
};

// The marks drawn with a line: the border width, never negative.
class SdkTextLineReviewBase : public SdkTextReviewBase
{
public:
    // The line marks answer their interface's StrokeThickness with this value, which comes from
    // the last CopyData and not from the engine at the time of the call.
    Shared::Types::Numerics::UFloat LineThickness() const;
    void CopyData() override;

protected:
    using SdkTextReviewBase::SdkTextReviewBase;
    // Writes to the annotation's dictionary only; LineThickness keeps its old answer until
    // CopyData runs.
    void WriteThickness(Shared::Types::Numerics::UFloat thickness);

private:
    // Guards _thickness alone. CopyData takes it after the base copy has released _reviewMutex, so
    // the two are not nested there.
    mutable std::mutex _thicknessMutex;
    // Reported until the first CopyData, which replaces it with the border width, or with 0 when
    // there is no annotation.
    float _thickness = 1;
};

class SdkTextHighlight final : public SdkTextReviewBase, public virtual Shared::Document::Markup::IDocumentTextHighlight
{
public:
    // The record must be a highlight record, else an invalid-cast error.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;

private:
    using SdkTextReviewBase::SdkTextReviewBase;
    // Friendship is not inherited, so each final class here has to name SdkAnnotationBase itself.
    friend class SdkAnnotationBase;
};

class SdkTextRedactionPreview final : public SdkTextReviewBase,
                                      public virtual Shared::Document::Markup::IDocumentTextRedactionPreview
{
public:
    // Accepts a redaction preview record only; a highlight record fails with an invalid-cast error
    // although both carry regions and a colour.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;

private:
    using SdkTextReviewBase::SdkTextReviewBase;
    friend class SdkAnnotationBase;
};

class SdkTextUnderline final : public SdkTextLineReviewBase, public virtual Shared::Document::Markup::IDocumentTextUnderline
{
public:
    Shared::Types::Numerics::UFloat StrokeThickness() const override { return LineThickness(); }
    // Needs an underline record. The stroke thickness ends up both in the drawn appearance and in
    // the border entry, which is where CopyData finds it again.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;

private:
    using SdkTextLineReviewBase::SdkTextLineReviewBase;
    friend class SdkAnnotationBase;
};

class SdkTextStrikeout final : public SdkTextLineReviewBase, public virtual Shared::Document::Markup::IDocumentTextStrikeout
{
public:
    Shared::Types::Numerics::UFloat StrokeThickness() const override { return LineThickness(); }
    // Needs a strikeout record, else an invalid-cast error before the annotation is touched.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;

private:
    using SdkTextLineReviewBase::SdkTextLineReviewBase;
    friend class SdkAnnotationBase;
};

class SdkTextSquiggly final : public SdkTextLineReviewBase, public virtual Shared::Document::Markup::IDocumentTextSquiggly
{
public:
    Shared::Types::Numerics::UFloat StrokeThickness() const override { return LineThickness(); }
    // Needs a squiggly record, and follows the same steps as the other line marks.
    void Update(const Shared::Document::Data::DataPageElementBase& element) override;

private:
    using SdkTextLineReviewBase::SdkTextLineReviewBase;
    friend class SdkAnnotationBase;
};

// An engine sticky note: moved by its appearance matrix.
class SdkNote final : public SdkMarkupBase, public virtual Shared::Document::Markup::IDocumentNote
{
public:
    // Sets the combined base and transform on the appearance and takes the bounds from it; a note
    // without an appearance has just its bounds moved. Neither angle nor box is used.
    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle angle,
                     const Shared::Types::Geometry::Polygon2D& box) override;

private:
    using SdkMarkupBase::SdkMarkupBase;
    friend class SdkAnnotationBase;
};

// An engine erase-content mark: the shape level only.
class SdkEraseContent final : public SdkShapeBase, public virtual Shared::Document::Markup::IDocumentEraseContent
{
private:
    using SdkShapeBase::SdkShapeBase;
    friend class SdkAnnotationBase;
};

} // namespace Kestrova::Sdk
