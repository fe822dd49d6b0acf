#pragma once

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronElementBase.h"

#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document.Portable/Annotations/PortableAnnotationRecord.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"

#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "kit_document.h"
#include "kit_pc_dictionary.h"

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
namespace Kestrova::Shared::Document::PdfTron {
class PdfTronAppearance;
}

namespace Kestrova::Shared::Document::PdfTron {

// An annotation of a kit page. Objects are made by CreateFrom (or Make),
// which reads them right after construction, so the appearance can name
// its owner. Changes go through the document's write scope.
class PdfTronAnnotationBase : public Portable::AnnotationRecordOf<PdfTronElementBase, PdfTronAppearance>,
                              public std::enable_shared_from_this<PdfTronAnnotationBase>
{
public:
    using AnnotationType = Annotations::AnnotationType;
    // Who makes the objects of the shared kinds.
    using Factory = PdfTronAnnotationBase;

    // The object of the annotation's kind (a plain annotation or markup
    // object for kinds without a class of their own yet; an unsupported
    // annotation for the rest), read with its appearance.
    static std::shared_ptr<PdfTronAnnotationBase> CreateFrom(kit::Obj annotation, const std::shared_ptr<IPage>& page,
                                                             std::int32_t index);
    // An unsupported annotation over an entry that cannot be read or
    // wrapped, holding its index; nothing is read from it.
    static std::shared_ptr<PdfTronAnnotationBase> CreatePlaceholder(kit::Obj entry, const std::shared_ptr<IPage>& page,
                                                                    std::int32_t index);
    // The kind CreateFrom gives the annotation dictionary.
    static AnnotationType KindOf(kit::Document& document, const kit::Obj& annotation);

    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args)
    {
        auto made = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
        made->SetLoadAppearance(true);
        made->CopyData();
        return made;
    }

    Objects::DocumentObjectType ObjectType() const override
    {
        return Objects::DocumentObjectType::Annotation;
    }
    AnnotationType Type() const override { return _type; }
    std::shared_ptr<PdfTronAppearance> TronAppearance() const { return OwnAppearance(); }
    virtual bool IsValid() const { return true; }
    bool LoadAppearance() const { return _loadAppearance; }
    void SetLoadAppearance(bool value) { _loadAppearance = value; }

    using AnnotationRecordOf::HitTest;
    bool HitTest(const Types::Geometry::Rectangle2D& pageRegion) const override;
    void TouchDateModified() override;

    // The kit document of the page's document; none when detached.
    kit::Document* TronDocument() const;

    virtual void CopyData();
    void UpdateBounds(const Types::Geometry::Rectangle2D& bounds) override;
    void Transform(const Types::Geometry::Matrix2D& matrix) override;
    virtual void UpdateContents(const QString& contents);
    // The appearance of the object's own values; none in the base.
    virtual std::shared_ptr<Data::DataAppearance> BuildAppearance();
    virtual void OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                             Types::Numerics::Angle angle, const Types::Geometry::Polygon2D& box);
    // Applies the edit and answers its inverse. Fails with "Update
    // elements not implemented for {0}" in the base.
    virtual std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args);
    // Edit arguments of the object's own kind; others are an invalid cast.
    template <class Args>
    static const Args& ArgsAs(const IAnnotationEditArgs& args)
    {
        const auto* typed = dynamic_cast<const Args*>(&args);
        if (!typed)
            throw Diagnostics::InvalidCastException(QStringLiteral("The edit arguments are of another kind."));
        return *typed;
    }
    // Reads the object again and raises Modified.
    virtual void RefreshAnnotationWrapper();

    // Replaces the normal appearance; none given or made removes it. A kit
    // failure (an image it cannot read) raises before anything changed.
    void ApplyAppearance(const Data::DataAppearance* appearance, bool updateBounds);
    void ApplyAppearance(const std::shared_ptr<Geometry::Elements::Path2D>& element);
    void ApplyAppearance(const std::shared_ptr<Geometry::Elements::Path2D>& element, Types::Numerics::Angle angle);
    void SetId(const QString& id);

protected:
    PdfTronAnnotationBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                          std::int32_t index);
    // The document, or an invalid-operation error for a detached object.
    kit::Document& WritableDocument() const;
    kit::PcDictionary Entries() const { return kit::PcDictionary(WritableDocument(), TronObject()); }
    Enumerations::LinePattern LinePatternEntry() const { return Extensions::TronExtensions::GetLinePattern(Entries()); }
    template <class Record>
    void WriteRecord(const Record& record)
    {
        Extensions::TronExtensions::Write(WritableDocument(), TronObject(), record);
    }

private:
    AnnotationType _type;
    bool _loadAppearance = false;
};

} // namespace Kestrova::Shared::Document::PdfTron
