/*
 * Turns engine annotations into the application's annotation objects and carries changes back into
 * their dictionaries. CreateFrom finds a kind through KindOf, then builds the matching class with
 * Make, whose CopyData call fills the values kept in the object. The update methods write the
 * dictionary first and the kept copy second, so both agree without another read. Transform needs
 * an appearance stream, so it builds one when none is kept, and then hands matrices, angle and box
 * to the OnTransform hook of the derived class.
 */
#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkLink.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkUnsupportedAnnotation.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkWidgets.h"
#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkFreeText.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkLine.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkPath.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapes.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkTextReview.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Diagnostics/TypeNames.h"
#include "Kv.Shared.Document/Annotations/AnnotationHitTests.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include "pc_annotation_conventions.h"
#include "pc_date.h"

#include <cmath>

namespace Kestrova::Sdk {

using Shared::Diagnostics::Logging::Logger;
using Type = Shared::Document::Annotations::AnnotationType;

namespace {

// Counts a kind as markup unless it is listed here, so a kind added to the enum falls on the
// markup side by default.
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

// The default is the opposite of IsMarkup: a kind must be listed to be a shape. The kinds listed
// here also pass IsMarkup, so CreateFrom has to ask this question first.
bool IsShape(Type type)
{
    switch (type) {
    case Type::Rectangle:
    case Type::Ellipse:
    case Type::RedactionPreview:
    case Type::EraseContent:
    case Type::Line:
    case Type::PolyLine:
    case Type::Polygon:
    case Type::Path:
        return true;
    default:
        return false;
    }
}

// A widget's field type and flags, inherited from its parents (a bounded
// walk: parent chains in files may loop).
Type WidgetKind(const PdsDictionary& widget)
{
    std::string fieldType;
    std::optional<double> flags;
    // The walk starts at the widget itself and goes upwards. Each value is taken only while it is
    // still unset, so the entry nearest to the widget wins over those of its ancestors.
    std::unique_ptr<pc_dictionary> node = std::make_unique<SdkDictionary>(widget);
    for (int depth = 0; depth < 32 && node; ++depth) {
        if (fieldType.empty())
            fieldType = node->get_name("FT").value_or("");
        if (!flags)
            flags = node->get_number("Ff");
        // The parent is fetched before the assignment releases the child it was read from. A
        // missing parent gives null and ends the loop.
        node = node->get_dictionary("Parent");
    }
    // The flags arrive as a floating-point number and need an integer type before bits can be
    // tested. Missing flags count as 0, which makes a plain "Btn" field a check box.
    const auto bits = static_cast<long long>(flags.value_or(0));
    if (fieldType == "Tx")
        return Type::WidgetTextBox;
    if (fieldType == "Ch")
        return Type::WidgetComboBox;
    if (fieldType == "Sig")
        return Type::WidgetSignature;
    if (fieldType == "Btn") {
        // The push button bit is tested first and wins if both bits are set. For example, flags of
        // 65536 give Unknown, 32768 a radio button and 0 a check box.
        if (bits & (1 << 16))
            return Type::Unknown; // push buttons are not modelled
        return bits & (1 << 15) ? Type::WidgetRadioButton : Type::WidgetCheckBox;
    }
    // Reached when no dictionary on the walk had a field type, or when the type is none of the
    // four names above.
    return Type::Unknown;
}

Type ToType(pc_annotation_kind kind)
{
    using Kind = pc_annotation_kind;
    // The switch has no default label, so a compiler that checks enum switches can report a kind
    // without a case. The return after it covers values outside the enumerators.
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
    case Kind::EraseContent: return Type::EraseContent;
    // This back-end has no snapshot or rich-media class: both unsupported.
    case Kind::Snapshot:
    case Kind::RichMedia:
    // KindOf settles the widget subtype through WidgetKind before it gets here, so this value can
    // only come with another subtype.
    case Kind::Widget:
    case Kind::Unknown: return Type::Unknown;
    }
    return Type::Unknown;
}

// The order is lower corner, then upper corner, with x before y in each.
pc_rect ToPcRect(const SdkElement::Rectangle2D& r) { return pc_rect{r.MinX(), r.MinY(), r.MaxX(), r.MaxY()}; }

PdsObject DictionaryOf(const std::shared_ptr<PdfAnnot>& annotation)
{
    if (!annotation)
        return PdsObject();
    const std::optional<PdsDictionary> dict = annotation->GetObject();
    // The lifetime token travels with the raw object, so the new handle stays tied to the same
    // lifetime as the dictionary it came from. Without a dictionary the result is an empty object,
    // not an error.
    return dict ? PdsObject(dict->_obj(), dict->LifetimeToken()) : PdsObject();
}

} // namespace

// Bases are built before members, so DictionaryOf still sees the filled pointer that _annot takes
// over by move afterwards. Values are not read here: CopyData may call shared_from_this, which
// fails until a shared pointer owns the object.
SdkAnnotationBase::SdkAnnotationBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type,
                                     const std::shared_ptr<IPage>& page, std::int32_t index)
    : AnnotationRecordOf(DictionaryOf(annotation), page, index)
    , _annot(std::move(annotation))
    , _type(type)
{
}

SdkAnnotationBase::AnnotationType SdkAnnotationBase::KindOf(PdfAnnotSubtype subtype, const PdsDictionary& annotation)
{
    const SdkDictionary dict(annotation);
    // Widgets are told apart by their form field entries, so they leave before the marks are
    // consulted.
    if (subtype == kAnnotWidget)
        return WidgetKind(annotation);
    // The engine's subtype decides the family; the dictionary's marks the kind.
    switch (subtype) {
    // The listed subtypes act as a filter: a subtype outside the list is Unknown whatever marks
    // its dictionary carries.
    case kAnnotText:
    case kAnnotLink:
    case kAnnotFreeText:
    case kAnnotLine:
    case kAnnotSquare:
    case kAnnotCircle:
    case kAnnotPolygon:
    case kAnnotPolyLine:
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut:
    case kAnnotInk:
    case kAnnotRedact:
        return ToType(pc_read_annotation_kind(dict));
    default:
        return Type::Unknown;
    }
}

std::shared_ptr<SdkAnnotationBase> SdkAnnotationBase::CreateFrom(const std::shared_ptr<PdfAnnot>& annotation,
                                                                 const std::shared_ptr<IPage>& page,
                                                                 const PdfDoc* document, std::int32_t index)
{
    if (!annotation)
        throw InvalidObjectException();
    // This comes before the subtype and dictionary are read, so that a dead annotation fails here
    // and not halfway through the choice of class.
    annotation->CheckBaseObj();
    (void)document; // passed on to the link class once it has one
    const PdfAnnotSubtype subtype = annotation->GetSubtype();
    const std::optional<PdsDictionary> dict = annotation->GetObject();
    if (!dict)
        throw InvalidObjectException();
    const AnnotationType type = KindOf(subtype, *dict);
    if (type == Type::Unknown)
        return Make<SdkUnsupportedAnnotation>(annotation, page, index);
    switch (type) {
    case Type::Path:
        return Make<SdkPath>(annotation, type, page, index);
    case Type::Link:
        return Make<SdkLink>(annotation, type, page, index);
    case Type::WidgetCheckBox:
    case Type::WidgetTextBox:
    case Type::WidgetComboBox:
    case Type::WidgetRadioButton:
    case Type::WidgetSignature:
        // The widget factory chooses by the engine's form field type, not by the kind found above.
        // It answers null for a missing, unknown or button field, and the annotation then becomes
        // an unsupported one that keeps its index.
        if (auto widget = SdkWidgetBase::CreateFrom(annotation, page, index))
            return widget;
        return Make<SdkUnsupportedAnnotation>(annotation, page, index);
    case Type::Line:
        return Make<SdkLine>(annotation, type, page, index);
    case Type::PolyLine:
        return Make<SdkPolyLine>(annotation, type, page, index);
    case Type::Polygon:
        return Make<SdkPolygon>(annotation, type, page, index);
    case Type::TextHighlight:
        return Make<SdkTextHighlight>(annotation, type, page, index);
    case Type::TextUnderline:
        return Make<SdkTextUnderline>(annotation, type, page, index);
    case Type::TextStrikeout:
        return Make<SdkTextStrikeout>(annotation, type, page, index);
    case Type::TextSquiggly:
        return Make<SdkTextSquiggly>(annotation, type, page, index);
    case Type::TextRedactionPreview:
        return Make<SdkTextRedactionPreview>(annotation, type, page, index);
    case Type::Note:
        return Make<SdkNote>(annotation, type, page, index);
    case Type::EraseContent:
        return Make<SdkEraseContent>(annotation, type, page, index);
    case Type::Rectangle:
        return Make<SdkRectangle>(annotation, type, page, index);
    case Type::Ellipse:
        return Make<SdkEllipse>(annotation, type, page, index);
    case Type::RedactionPreview:
        return Make<SdkRedactionPreview>(annotation, type, page, index);
    case Type::FreeText:
        return Make<SdkFreeText>(annotation, type, page, index);
    case Type::FreeTextCallout:
        return Make<SdkFreeTextCallout>(annotation, type, page, index);
    default:
        break;
    }
    // These fallbacks go from the most specific class to the most general. They serve kinds that
    // have no case of their own above.
    if (IsShape(type))
        return Make<SdkShapeBase>(annotation, type, page, index);
    if (IsMarkup(type))
        return Make<SdkMarkupBase>(annotation, type, page, index);
    return Make<SdkAnnotationBase>(annotation, type, page, index);
}

std::shared_ptr<SdkAnnotationBase> SdkAnnotationBase::CreatePlaceholder(std::shared_ptr<PdfAnnot> annotation,
                                                                        const std::shared_ptr<IPage>& page,
                                                                        std::int32_t index)
{
    // Plain construction instead of Make leaves out CopyData, which would start by checking a
    // dictionary that may be absent. A null annotation is accepted here because DictionaryOf turns
    // it into an empty object.
    return std::shared_ptr<SdkAnnotationBase>(new SdkUnsupportedAnnotation(std::move(annotation), page, index));
}

// A missing document and a document without an engine document end in the same error. The result
// is a reference to something this object does not own, so use it within the call and do not store
// it.
const PdfDoc& SdkAnnotationBase::EngineDocument() const
{
    const auto document = Document();
    const PdfDoc* doc = document ? document->Doc() : nullptr;
    if (!doc)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The annotation no longer belongs to a document"));
    return *doc;
}

// Gathers the values from the dictionary first and stores all but the bounds in one KeepRead call
// at the end. Derived classes that override this call it first and then read their own entries.
void SdkAnnotationBase::CopyData()
{
    const PdsDictionary dictionary = Dictionary();
    dictionary.CheckBaseObj();
    const SdkDictionary dict(dictionary);
    const pc_common_entries common = pc_read_common(dict);
    SetBoundsValue(Rectangle2D(common.bounds.min_x, common.bounds.min_y, common.bounds.max_x, common.bounds.max_y));
    const std::optional<QDateTime> created = SdkExtensions::GetCreationDate(dictionary);
    const std::optional<QDateTime> modified = SdkExtensions::GetModificationDate(dictionary);
    // A missing "NM" is kept as a null string, which differs from an identifier that is present
    // but empty.
    const bool hasId = dict.has("NM");
    std::shared_ptr<SdkAppearance> appearance;
    if (_annot) {
        // An appearance object needs a normal stream, a document and its engine document. If one
        // of them is missing the pointer stays null, and KeepRead receives no value for it instead
        // of a null appearance.
        if (const std::optional<PdsStream> normal = _annot->GetAppearanceXObject(kAppearanceNormal)) {
            const auto document = Document();
            if (const PdfDoc* doc = document ? document->Doc() : nullptr)
                appearance = std::make_shared<SdkAppearance>(PdsObject(normal->_obj(), normal->LifetimeToken()),
                                                             shared_from_this(), *doc);
        }
    }
    // Without a normal appearance the last one read stays.
    KeepRead(created, modified, hasId ? QString::fromStdString(common.id) : QString(),
             QString::fromStdString(common.contents),
             appearance ? std::optional(std::move(appearance)) : std::nullopt);
}

// Tests the upright bounds, not the drawn outline, and touching edges count as a hit. Bounds from
// x 0 to 10 meet a region from x 10 to 20, because 10 >= 10 and 20 >= 0, provided the y ranges
// meet too.
bool SdkAnnotationBase::HitTest(const Rectangle2D& r) const
{
    const Rectangle2D b = Bounds();
    return b.MaxX() >= r.MinX() && r.MaxX() >= b.MinX() && b.MaxY() >= r.MinY() && r.MaxY() >= b.MinY();
}

// The time goes through the SDK's text form and back into a pc_date. If that text cannot be
// parsed, neither the dictionary nor the kept date changes.
void SdkAnnotationBase::TouchDateModified()
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<pc_date> date = pc_parse_date(SdkExtensions::ToSdkString(now).toStdString());
    if (!date)
        return;
    SdkDictionary dict(Dictionary());
    pc_write_modified(dict, *date, pc_date_form::open);
    // The kept date is read back instead of taken from the clock, so it equals what CopyData would
    // find later. PDF dates stop at seconds, so the clock's milliseconds would otherwise differ.
    const std::optional<QDateTime> written = SdkExtensions::GetModificationDate(Dictionary());
    KeepDateModified(written);
}

// Changes the rectangle alone. A viewer fits the appearance box into "Rect", so a new size without
// a new appearance stretches the existing drawing.
void SdkAnnotationBase::UpdateBounds(const Rectangle2D& bounds)
{
    SdkDictionary dict(Dictionary());
    pc_write_rect(dict, "Rect", ToPcRect(bounds));
    SetBoundsValue(bounds);
}

// This method itself neither touches the modification date nor raises Modified. Callers that need
// those use TouchDateModified and RefreshAnnotationWrapper.
void SdkAnnotationBase::UpdateContents(const QString& contents)
{
    SdkDictionary dict(Dictionary());
    pc_write_contents(dict, contents.toStdString());
    KeepContents(contents);
}

// Whether another annotation already has this identifier is not tested here.
void SdkAnnotationBase::SetId(const QString& id)
{
    SdkDictionary dict(Dictionary());
    pc_write_id(dict, id.toStdString());
    KeepId(id);
}

// Transform calls this when no appearance is kept. An override may answer null, and Transform then
// stops with a warning.
std::shared_ptr<SdkAnnotationBase::DataAppearance> SdkAnnotationBase::BuildAppearance()
{
    return std::make_shared<DataAppearance>();
}

// Transform ends in this hook. A class that does not override it gets a new modification date but
// no new geometry.
void SdkAnnotationBase::OnTransform(const Matrix2D&, const Matrix2D&, Angle, const Shared::Types::Geometry::Polygon2D&)
{
}

std::shared_ptr<SdkAnnotationBase::IAnnotationEditArgs> SdkAnnotationBase::Edit(const IAnnotationEditArgs& args)
{
    // The argument is a reference to a polymorphic type, so typeid names the concrete class that
    // was passed, not the interface.
    throw Shared::Diagnostics::NotSupportedException(
        QStringLiteral("Update elements not implemented for %1").arg(Shared::Diagnostics::TypeNames::Name(typeid(args))));
}

void SdkAnnotationBase::RefreshAnnotationWrapper()
{
    // Reading comes before the event so that subscribers see the new values. The call is virtual,
    // so the entries of derived classes are read again as well.
    CopyData();
    if (Modified.HasSubscribers())
        Modified.Raise(shared_from_this());
}

void SdkAnnotationBase::RefreshDictionary()
{
    // The old handle stays when the engine annotation yields no dictionary. Only the handle is
    // replaced; to refresh the values too, call CopyData afterwards, as it reads through this
    // handle.
    if (const PdsObject dict = DictionaryOf(_annot); dict._obj())
        SetSdkObject(dict);
}

void SdkAnnotationBase::ApplyAppearance(const DataAppearance* appearance, bool updateBounds)
{
    const PdfDoc& document = EngineDocument();
    // A null appearance and one from which no stream could be made lead to the same removal below.
    // Past that check, the appearance pointer is known to be set.
    const std::shared_ptr<PdsStream> stream = appearance ? SdkExtensions::CreateAppearance(document, *appearance) : nullptr;
    if (!stream) {
        // "AP" holds the rollover and down appearances as well as the normal one, so all of them
        // go.
        Dictionary().RemoveKey(QStringLiteral("AP"));
        KeepAppearance(nullptr);
        return;
    }
    // "Rect" must be upright, so it gets the box around the transformed bounds. Bounds of 10 by 20
    // under a quarter turn give a box of 20 by 10.
    if (updateBounds)
        UpdateBounds(appearance->Bounds().Transform(appearance->Matrix()).Bounds());
    if (!_annot || !_annot->SetAppearanceFromXObject(stream.get(), kAppearanceNormal))
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The engine refused the appearance."));
    // The new appearance is wrapped straight from the stream just set, which spares a full
    // CopyData.
    auto made = std::make_shared<SdkAppearance>(PdsObject(stream->_obj(), stream->LifetimeToken()), shared_from_this(),
                                                document);
    KeepAppearance(std::move(made));
}

// Leaves "Rect" as it is, so the caller must already have set bounds that suit the path. The path
// must not be null.
void SdkAnnotationBase::ApplyAppearance(const std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>& element)
{
    const DataAppearance appearance(element->ComputeBounds(), element);
    ApplyAppearance(&appearance, false);
}

// The path and its box stay unrotated and the rotation goes into the appearance matrix, while
// "Rect" receives the upright box around the result. A path of 100 by 40 turned a quarter about
// its centre gets a "Rect" of 40 by 100 with the same centre.
void SdkAnnotationBase::ApplyAppearance(const std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>& element,
                                        Angle angle)
{
    const Rectangle2D bounds = element->ComputeBounds();
    const Matrix2D rotation = Matrix2D::CreateRotation(angle, bounds.Center());
    UpdateBounds(bounds.Transform(rotation).Bounds());
    DataAppearance appearance(bounds, element);
    appearance.SetMatrix(rotation);
    ApplyAppearance(&appearance, false);
}

void SdkAnnotationBase::Transform(const Matrix2D& matrix)
{
    if (!SdkAppearanceRef()) {
        if (const auto built = BuildAppearance())
            ApplyAppearance(built.get(), true);
        // The second look is needed because building may yield nothing: BuildAppearance can answer
        // null, and ApplyAppearance can end in removal.
        if (!SdkAppearanceRef()) {
            Logger::AsWarning(QStringLiteral("Transforming without an appearance.")).Write();
            return;
        }
    }
    const auto appearance = SdkAppearanceRef();
    // The order of these products matters, as matrix multiplication does not commute: the
    // appearance's own matrix, its annotation transform, then the caller's matrix.
    const Matrix2D base = appearance->Matrix() * appearance->AnnotationTransform();
    const Matrix2D full = base * matrix;
    const Shared::Types::Geometry::Polygon2D box = appearance->Bounds().Transform(full);
    const auto& corners = box.Points();
    // The angle is the direction of the box's first edge in radians, so it includes rotation that
    // was there before this call. An edge from (0, 0) to (0, 10) gives atan2(10, 0), about 1.571.
    // A box with fewer than two corners counts as unrotated.
    const double angle = corners.size() >= 2
                             ? std::atan2(corners[1].Y() - corners[0].Y(), corners[1].X() - corners[0].X())
                             : 0.0;
    // The identity is not special: it still touches the date.
    TouchDateModified();
    // The base matrix does not yet contain the caller's matrix, while the angle and the box
    // already do. An override must not apply the matrix to the box again.
    OnTransform(base, matrix, Angle(angle), box);
}

SdkMarkupBase::SdkMarkupBase(std::shared_ptr<PdfAnnot> annotation, AnnotationType type,
                             const std::shared_ptr<IPage>& page, std::int32_t index)
    : MarkupOf(std::move(annotation), type, page, index)
{
}

} // namespace Kestrova::Sdk
