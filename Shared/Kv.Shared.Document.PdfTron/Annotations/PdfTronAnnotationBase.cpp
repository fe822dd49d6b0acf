/*
 * Picks the class that represents an annotation dictionary, caches the dictionary's values and
 * writes changes back. CreateFrom classifies the dictionary through KindOf and builds the object
 * with Make, which then calls CopyData to fill the cache. The simple update methods write to the
 * dictionary first and to the cached value second, so a write that throws leaves the cache as it
 * was. Transform ties the rest together: it needs an appearance, tries to build one through
 * BuildAppearance and ApplyAppearance if there is none, and then either changes the appearance's
 * matrix or leaves the work to OnTransform. Writing needs an attached document; WritableDocument
 * throws without one.
 */
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronLink.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronWidgets.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronFreeText.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronLine.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronPath.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronRichMedia.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapes.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronTextReview.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"
#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"
#include "Kv.Shared.Document/IPage.h"

#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"
#include "pc_date.h"

#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;
using Extensions::TronExtensions;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {

using Kind = pc_annotation_kind;
using Type = Annotations::AnnotationType;

// The default answers true, so a type added to the enumeration counts as markup until it is listed
// here. CreateFrom asks only about types that its own switch did not turn into an object.
bool IsMarkup(Type type)
{
    switch (type) {
    case Type::Unknown:
    case Type::Link:
    case Type::WidgetCheckBox:
    case Type::WidgetTextBox:
    case Type::WidgetComboBox:
    case Type::WidgetRadioButton:
    case Type::WidgetSignature:
        return false;
    default:
        return true;
    }
}

// A widget's field type and flags, inherited from its parents (a bounded
// walk: parent chains in files may loop).
Type WidgetKind(const kit::Obj& widget)
{
    std::string fieldType;
    long long flags = 0;
    // Kept apart from the value because an Ff of 0 must also end the search; testing flags for
    // zero would let a parent's flags override it.
    bool haveFlags = false;
    kit::Obj node = widget;
    for (int depth = 0; depth < 32 && node.type() == kit::ObjType::Dict; ++depth) {
        // The first hit on the way up wins, and type and flags may come from different levels: a
        // kid with only Ff 32768 under a parent with FT Btn gives a radio button.
        if (fieldType.empty() && node.get("FT").type() == kit::ObjType::Name)
            fieldType = node.get("FT").to_name();
        if (!haveFlags && node.get("Ff").type() == kit::ObjType::Int) {
            flags = node.get("Ff").to_int();
            haveFlags = true;
        }
        node = node.get("Parent");
    }
    if (fieldType == "Tx")
        return Type::WidgetTextBox;
    if (fieldType == "Ch")
        return Type::WidgetComboBox;
    if (fieldType == "Sig")
        return Type::WidgetSignature;
    if (fieldType == "Btn") {
        // Bit 16 (65536) is tested before bit 15 (32768), so a field with both set is Unknown
        // rather than a radio button. With neither set, the button is a check box.
        if (flags & (1 << 16))
            return Type::Unknown; // push buttons are not modelled
        return flags & (1 << 15) ? Type::WidgetRadioButton : Type::WidgetCheckBox;
    }
    return Type::Unknown;
}

// Widget maps to Unknown because KindOf does not pass it here; it sends widgets to WidgetKind. The
// switch has no default, and the return after it takes values that no case names.
Type ToType(Kind kind)
{
    switch (kind) {
    case Kind::Rectangle: return Type::Rectangle;
    case Kind::RedactionPreview: return Type::RedactionPreview;
    case Kind::Ellipse: return Type::Ellipse;
    case Kind::Line: return Type::Line;
    case Kind::PolyLine: return Type::PolyLine;
    case Kind::Polygon: return Type::Polygon;
    case Kind::Path: return Type::Path;
    case Kind::TextHighlight: return Type::TextHighlight;
    case Kind::TextRedactionPreview: return Type::TextRedactionPreview;
    case Kind::TextUnderline: return Type::TextUnderline;
    case Kind::TextStrikeout: return Type::TextStrikeout;
    case Kind::TextSquiggly: return Type::TextSquiggly;
    case Kind::FreeText: return Type::FreeText;
    case Kind::FreeTextCallout: return Type::FreeTextCallout;
    case Kind::Note: return Type::Note;
    case Kind::Link: return Type::Link;
    case Kind::Snapshot: return Type::Snapshot;
    case Kind::EraseContent: return Type::EraseContent;
    case Kind::RichMedia: return Type::RichMedia;
    case Kind::Widget:
    case Kind::Unknown: return Type::Unknown;
    }
    return Type::Unknown;
}

pc_rect ToPcRect(const Rectangle2D& r)
{
    return pc_rect{r.MinX(), r.MinY(), r.MaxX(), r.MaxY()};
}

} // namespace

// Reads nothing from the dictionary. CopyData is virtual and would not reach a derived override
// from here, and shared_from_this has no owner yet, so Make calls CopyData after construction.
PdfTronAnnotationBase::PdfTronAnnotationBase(kit::Obj annotation, AnnotationType type,
                                             const std::shared_ptr<IPage>& page, std::int32_t index)
    : AnnotationRecordOf(std::move(annotation), page, index)
    , _type(type)
{
}

// A widget is split further by its field type and flags, which may sit on its parents; the other
// kinds go through a plain table.
PdfTronAnnotationBase::AnnotationType PdfTronAnnotationBase::KindOf(kit::Document& document, const kit::Obj& annotation)
{
    const kit::PcDictionary dict(document, annotation);
    const Kind kind = pc_read_annotation_kind(dict);
    return kind == Kind::Widget ? WidgetKind(annotation) : ToType(kind);
}

std::shared_ptr<PdfTronAnnotationBase> PdfTronAnnotationBase::CreateFrom(kit::Obj annotation,
                                                                         const std::shared_ptr<IPage>& page,
                                                                         std::int32_t index)
{
    // The cast gives null for a page whose document is not a PdfTronDocument. That, a null page
    // and a document without a kit document all end in the same exception.
    const auto document = page ? std::dynamic_pointer_cast<PdfTronDocument>(page->Document()) : nullptr;
    kit::Document* tron = document ? document->TronDocument() : nullptr;
    if (!tron)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page has no kit document"));
    const AnnotationType type = KindOf(*tron, annotation);
    switch (type) {
    case AnnotationType::Unknown:
        return Make<PdfTronUnsupportedAnnotation>(std::move(annotation), page, index);
    case AnnotationType::Rectangle:
        return Make<PdfTronRectangle>(std::move(annotation), type, page, index);
    case AnnotationType::Ellipse:
        return Make<PdfTronEllipse>(std::move(annotation), type, page, index);
    case AnnotationType::RedactionPreview:
        return Make<PdfTronRedactionPreview>(std::move(annotation), type, page, index);
    case AnnotationType::Line:
        return Make<PdfTronLine>(std::move(annotation), type, page, index);
    case AnnotationType::PolyLine:
        return Make<PdfTronPolyLine>(std::move(annotation), type, page, index);
    case AnnotationType::Polygon:
        return Make<PdfTronPolygon>(std::move(annotation), type, page, index);
    case AnnotationType::Path:
        return Make<PdfTronPath>(std::move(annotation), type, page, index);
    case AnnotationType::Link:
        return Make<PdfTronLink>(std::move(annotation), page, index);
    case AnnotationType::TextHighlight:
        return Make<PdfTronTextHighlight>(std::move(annotation), type, page, index);
    case AnnotationType::TextUnderline:
        return Make<PdfTronTextUnderline>(std::move(annotation), type, page, index);
    case AnnotationType::TextStrikeout:
        return Make<PdfTronTextStrikeout>(std::move(annotation), type, page, index);
    case AnnotationType::TextSquiggly:
        return Make<PdfTronTextSquiggly>(std::move(annotation), type, page, index);
    case AnnotationType::TextRedactionPreview:
        return Make<PdfTronTextRedactionPreview>(std::move(annotation), type, page, index);
    case AnnotationType::Note:
        return Make<PdfTronNote>(std::move(annotation), type, page, index);
    case AnnotationType::Snapshot:
        return Make<PdfTronSnapshot>(std::move(annotation), type, page, index);
    case AnnotationType::EraseContent:
        return Make<PdfTronEraseContent>(std::move(annotation), type, page, index);
    case AnnotationType::FreeText:
        return Make<PdfTronFreeText>(std::move(annotation), type, page, index);
    case AnnotationType::FreeTextCallout:
        return Make<PdfTronFreeTextCallout>(std::move(annotation), type, page, index);
    case AnnotationType::RichMedia:
        return Make<PdfTronRichMedia>(std::move(annotation), type, page, index);
    case AnnotationType::WidgetCheckBox:
    case AnnotationType::WidgetRadioButton:
    case AnnotationType::WidgetTextBox:
    case AnnotationType::WidgetComboBox:
    case AnnotationType::WidgetSignature:
        // The annotation is copied, not moved, because it is still needed below when the widget
        // factory returns null. The result is then a plain PdfTronAnnotationBase, as IsMarkup
        // rejects the widget types, but it keeps its widget type.
        if (auto widget = PdfTronWidgetBase::CreateFrom(annotation, page, index))
            return widget;
        break;
    default:
        break;
    }
    if (IsMarkup(type))
        return Make<PdfTronMarkupBase>(std::move(annotation), type, page, index);
    return Make<PdfTronAnnotationBase>(std::move(annotation), type, page, index);
}

std::shared_ptr<PdfTronAnnotationBase> PdfTronAnnotationBase::CreatePlaceholder(kit::Obj entry,
                                                                                const std::shared_ptr<IPage>& page,
                                                                                std::int32_t index)
{
    // Make is bypassed because it would call CopyData and so read the entry. The appearance flag
    // stays false for the same object.
    return std::shared_ptr<PdfTronAnnotationBase>(new PdfTronUnsupportedAnnotation(std::move(entry), page, index));
}

// Null also when the page's document is of another class than PdfTronDocument. Methods that write
// use WritableDocument instead, which turns null into an exception.
kit::Document* PdfTronAnnotationBase::TronDocument() const
{
    const auto page = Page();
    const auto document = page ? std::dynamic_pointer_cast<PdfTronDocument>(page->Document()) : nullptr;
    return document ? document->TronDocument() : nullptr;
}

kit::Document& PdfTronAnnotationBase::WritableDocument() const
{
    kit::Document* document = TronDocument();
    if (!document)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The annotation no longer belongs to a document"));
    return *document;
}

// Fills the cached values from the dictionary. Make calls it once, and RefreshAnnotationWrapper
// calls it again on an object that already holds values, so it must replace them rather than add
// to them.
void PdfTronAnnotationBase::CopyData()
{
    kit::Document& document = WritableDocument();
    const kit::PcDictionary dict(document, _tronObject);
    const pc_common_entries common = pc_read_common(dict);
    SetBoundsValue(Rectangle2D(common.bounds.min_x, common.bounds.min_y, common.bounds.max_x, common.bounds.max_y));
    const std::optional<QDateTime> created = TronExtensions::GetCreationDate(dict);
    std::optional<QDateTime> modified;
    // A modification date that raises a kit error is logged and replaced by the creation date, so
    // it does not stop the annotation from loading.
    try {
        modified = TronExtensions::GetModificationDate(dict);
    } catch (const kit::Error& error) {
        TronExtensions::Log(error);
        modified = created;
    }
    std::shared_ptr<PdfTronAppearance> appearance;
    if (_loadAppearance) {
        const kit::Obj ap = _tronObject.get("AP");
        // N may also be a dictionary of streams, one per state, as check boxes have; only a single
        // stream becomes an appearance here.
        const kit::Obj normal = ap.type() == kit::ObjType::Dict ? ap.get("N") : kit::Obj();
        if (normal.is_stream())
            appearance = std::make_shared<PdfTronAppearance>(normal, shared_from_this());
    }
    // The last argument has three states: nullopt when loading was off, an engaged null pointer
    // when it was on but no stream was found, and otherwise the appearance itself.
    KeepRead(created, modified, QString::fromStdString(common.id), QString::fromStdString(common.contents),
             _loadAppearance ? std::optional(std::move(appearance)) : std::nullopt);
}

// Hands over only the bounds, so the annotation's actual shape plays no part unless a derived
// class overrides this.
bool PdfTronAnnotationBase::HitTest(const Rectangle2D& pageRegion) const
{
    return Annotations::AnnotationHitTests::HitTest(Bounds(), pageRegion);
}

void PdfTronAnnotationBase::TouchDateModified()
{
    const QDateTime now = QDateTime::currentDateTime();
    const pc_date date = TronExtensions::ToTron(now);
    TronExtensions::SetModificationDate(WritableDocument(), _tronObject, now);
    // The kept time has gone through pc_date and back, so the cached value is what that form can
    // hold, not the raw clock value.
    KeepDateModified(TronExtensions::ToPortable(std::optional<pc_date>(date)));
}

// Changes the Rect entry and the cached bounds together; changing only one would leave them apart
// until the next CopyData. The appearance is not touched.
void PdfTronAnnotationBase::UpdateBounds(const Rectangle2D& bounds)
{
    kit::PcDictionary dict(WritableDocument(), _tronObject);
    pc_write_rect(dict, "Rect", ToPcRect(bounds));
    SetBoundsValue(bounds);
}

void PdfTronAnnotationBase::UpdateContents(const QString& contents)
{
    kit::PcDictionary dict(WritableDocument(), _tronObject);
    pc_write_contents(dict, contents.toStdString());
    KeepContents(contents);
}

void PdfTronAnnotationBase::SetId(const QString& id)
{
    kit::PcDictionary dict(WritableDocument(), _tronObject);
    pc_write_id(dict, id.toStdString());
    KeepId(id);
}

// Null tells Transform that there is nothing to build; it then logs a warning and gives up.
std::shared_ptr<Data::DataAppearance> PdfTronAnnotationBase::BuildAppearance()
{
    return nullptr;
}

// Transform calls this last, for appearances without images on types other than Snapshot. The
// empty body leaves the bounds and the appearance as they are, so any change of geometry is up to
// an override.
void PdfTronAnnotationBase::OnTransform(const Matrix2D&, const Matrix2D&, Types::Numerics::Angle,
                                        const Types::Geometry::Polygon2D&)
{
}

std::shared_ptr<IAnnotationEditArgs> PdfTronAnnotationBase::Edit(const IAnnotationEditArgs& args)
{
    // Applied to a reference, typeid gives the run-time class of the arguments, so the message
    // names the concrete edit kind rather than the interface.
    throw Diagnostics::NotSupportedException(
        QStringLiteral("Update elements not implemented for %1").arg(Diagnostics::TypeNames::Name(typeid(args))));
}

void PdfTronAnnotationBase::RefreshAnnotationWrapper()
{
    // CopyData is virtual, so a derived class's own values are read too before listeners hear of
    // the change.
    CopyData();
    Modified.Raise(shared_from_this());
}

void PdfTronAnnotationBase::ApplyAppearance(const Data::DataAppearance* appearance, bool updateBounds)
{
    kit::Document& document = WritableDocument();
    const std::optional<kit::Obj> stream = TronExtensions::CreateAppearance(document, appearance);
    // Without a stream the whole AP entry goes, and the cached appearance with it. The bounds stay
    // as they are, even with updateBounds set.
    if (!stream) {
        _tronObject.erase("AP");
        KeepAppearance(nullptr);
        return;
    }
    // The matrix can turn the box, so Rect becomes the upright box around the transformed corners.
    if (updateBounds)
        UpdateBounds(appearance->Bounds().Transform(appearance->Matrix()).Bounds());
    // The new dictionary holds N alone, so other entries of an old AP, such as a rollover
    // appearance, do not survive.
    kit::Obj ap = document.new_dict(1);
    ap.put("N", *stream);
    _tronObject.put("AP", ap);
    auto made = std::make_shared<PdfTronAppearance>(*stream, shared_from_this());
    KeepAppearance(std::move(made));
}

// Rect is left alone, so the caller has to keep it in step with the element's bounds.
void PdfTronAnnotationBase::ApplyAppearance(const std::shared_ptr<Geometry::Elements::Path2D>& element)
{
    const Data::DataAppearance appearance(element->ComputeBounds(), element);
    ApplyAppearance(&appearance, false);
}

void PdfTronAnnotationBase::ApplyAppearance(const std::shared_ptr<Geometry::Elements::Path2D>& element,
                                            Types::Numerics::Angle angle)
{
    const Rectangle2D bounds = element->ComputeBounds();
    const Matrix2D rotation = Matrix2D::CreateRotation(angle, bounds.Center());
    // Rect gets the upright box around the rotated one, while the appearance keeps its unrotated
    // bounds and carries the turn in its matrix. A box from (0,0) to (4,2) turned by 90 degrees
    // about its centre (2,1) gives a Rect from (1,-1) to (3,3).
    UpdateBounds(bounds.Transform(rotation).Bounds());
    Data::DataAppearance appearance(bounds, element);
    appearance.SetMatrix(rotation);
    ApplyAppearance(&appearance, false);
}

void PdfTronAnnotationBase::Transform(const Matrix2D& matrix)
{
    // Returns before the date is touched, so a transform that changes nothing does not mark the
    // annotation as modified.
    if (matrix.IsIdentity())
        return;
    if (!TronAppearance()) {
        if (const auto built = BuildAppearance())
            ApplyAppearance(built.get(), true);
        // Asked again after the build, because BuildAppearance may return null and ApplyAppearance
        // may end without a stream.
        if (!TronAppearance()) {
            Logger::AsWarning(QStringLiteral("Transforming without an appearance.")).Write();
            return;
        }
    }
    const auto appearance = TronAppearance();
    // base is the placement before the change and full the one after it.
    const Matrix2D base = appearance->Matrix() * appearance->AnnotationTransform();
    const Matrix2D full = base * matrix;
    const Types::Geometry::Polygon2D box = appearance->Bounds().Transform(full);
    const auto& corners = box.Points();
    // The direction of the box's first edge, in radians: an edge from (0,0) to (0,5) gives
    // atan2(5, 0), about 1.571. Fewer than two corners count as no rotation.
    const double angle = corners.size() >= 2 ? std::atan2(corners[1].Y() - corners[0].Y(), corners[1].X() - corners[0].X())
                                             : 0.0;
    // Comes after the early returns, so a transform that gave up for lack of an appearance leaves
    // the date alone.
    TouchDateModified();
    // Images and snapshots are placed by replacing the appearance's matrix, and OnTransform is not
    // called for them.
    if (appearance->ImageCount() > 0 || Type() == AnnotationType::Snapshot) {
        UpdateBounds(box.Bounds());
        appearance->SetMatrix(full);
        return;
    }
    // The old placement and the change go in separately, so an override can apply the change to
    // its own points without the appearance's placement mixed in.
    OnTransform(base, matrix, Types::Numerics::Angle(angle), box);
}

// Only forwards to MarkupOf. CreateFrom makes this class itself for a markup type that no case of
// its switch takes.
PdfTronMarkupBase::PdfTronMarkupBase(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                                     std::int32_t index)
    : MarkupOf(std::move(annotation), type, page, index)
{
}

} // namespace Kestrova::Shared::Document::PdfTron
