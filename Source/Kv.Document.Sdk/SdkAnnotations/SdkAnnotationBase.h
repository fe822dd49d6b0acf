#pragma once

#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkElements/SdkElement.h"

#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document.Portable/Annotations/PortableAnnotationRecord.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Document::Data {
class DataAppearance;
}
namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
}

namespace Kestrova::Sdk {

class SdkAppearance;

// An annotation of an engine page over its engine annotation. Objects are
// made by CreateFrom (or Make), which reads them right after construction
// so the appearance can name its owner. Changes go through the document's
// write scope.
class SdkAnnotationBase : public Shared::Document::Portable::AnnotationRecordOf<SdkElement, SdkAppearance>,
                          public std::enable_shared_from_this<SdkAnnotationBase>
{
public:
    using AnnotationType = Shared::Document::Annotations::AnnotationType;
    // Who makes the objects of the shared kinds.
    using Factory = SdkAnnotationBase;
    using Angle = Shared::Types::Numerics::Angle;
    using DataAppearance = Shared::Document::Data::DataAppearance;
    using IAnnotationEditArgs = Shared::Document::IAnnotationEditArgs;

    // The object of the annotation's kind, by its subtype and private marks;
    // kinds this back-end does not model are unsupported annotations. A
    // null or dead annotation fails with "Invalid object".
    static std::shared_ptr<SdkAnnotationBase> CreateFrom(const std::shared_ptr<PdfAnnot>& annotation,
                                                         const std::shared_ptr<IPage>& page, const PdfDoc* document,
                                                         std::int32_t index);
    // An unsupported annotation over an entry that cannot be read or
    // wrapped, holding its index; nothing is read from it.
    static std::shared_ptr<SdkAnnotationBase> CreatePlaceholder(std::shared_ptr<PdfAnnot> annotation,
                                                                const std::shared_ptr<IPage>& page,
                                                                std::int32_t index);
    // The kind CreateFrom gives an annotation dictionary of that subtype.
    static AnnotationType KindOf(PdfAnnotSubtype subtype, const PdsDictionary& annotation);

    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args)
    {
        auto made = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
        made->CopyData();
        return made;
    }

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Annotation;
    }
    AnnotationType Type() const override { return _type; }
    std::shared_ptr<SdkAppearance> SdkAppearanceRef() const { return OwnAppearance(); }
    virtual bool IsValid() const { return true; }
    // The engine annotation; null for a placeholder without one.
    const std::shared_ptr<PdfAnnot>& Annot() const { return _annot; }

    using AnnotationRecordOf::HitTest;
    bool HitTest(const Shared::Types::Geometry::Rectangle2D& pageRegion) const override;
    void TouchDateModified() override;

    virtual void CopyData();
    void UpdateBounds(const Rectangle2D& bounds) override;
    void Transform(const Matrix2D& matrix) override;
    void UpdateContents(const QString& contents);
    void SetId(const QString& id);
    // The appearance of the object's own values; an empty one in the base.
    virtual std::shared_ptr<DataAppearance> BuildAppearance();
    virtual void OnTransform(const Matrix2D& base, const Matrix2D& transform, Angle angle,
                             const Shared::Types::Geometry::Polygon2D& box);
    // Applies the edit and answers its inverse. Fails with "Update elements
    // not implemented for {0}" in the base.
    virtual std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args);
    template <class Args>
    static const Args& ArgsAs(const IAnnotationEditArgs& args)
    {
        const auto* typed = dynamic_cast<const Args*>(&args);
        if (!typed)
            throw Shared::Diagnostics::InvalidCastException(QStringLiteral("The edit arguments are of another kind."));
        return *typed;
    }
    // Reads the object again and raises Modified.
    virtual void RefreshAnnotationWrapper();
    // Reads the dictionary handle again from the engine annotation (after
    // it went back into the page).
    void RefreshDictionary();

    // Replaces the normal appearance; when none is built "AP" is removed.
    void ApplyAppearance(const DataAppearance* appearance, bool updateBounds);
    void ApplyAppearance(const std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>& element);
    void ApplyAppearance(const std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>& element,
                         Angle angle);

protected:
    SdkAnnotationBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                      std::int32_t index);
    // The engine document of the page's document; an invalid-operation
    // error for a detached object.
    const PdfDoc& EngineDocument() const;
    SdkDictionary Entries() const { return SdkDictionary(Dictionary()); }
    Shared::Document::Enumerations::LinePattern LinePatternEntry() const
    {
        return SdkExtensions::GetLinePattern(Dictionary());
    }
    template <class Record>
    void WriteRecord(const Record& record)
    {
        SdkExtensions::Write(Dictionary(), record);
    }

private:
    std::shared_ptr<PdfAnnot> _annot;
    AnnotationType _type;
};

} // namespace Kestrova::Sdk
