/*
 * Turns the address in a link's record into a web address, a target page or an area on a page, and
 * applies edits to the link's look. UpdateLinkData tries the forms in a fixed order, looks page
 * ids up in the document that owns the link's page, and then takes over highlight, thickness and
 * border. The header's OnUpdated runs it on the object's own record, so the getters answer from
 * fields filled there.
 */
#include "Kv.Cloud/Model/Annotations/OnlineLink.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/IDocument.h"

#include <QRegularExpression>

namespace Kestrova::Cloud::Model::Annotations {

namespace {

using Shared::Document::Enumerations::LinkAnnotationBorderStyle;
using Shared::Document::Enumerations::LinkHighLight;
using Shared::Document::Enumerations::LinkType;

// Captures the page id and four numbers, which may be negative or have decimals:
// "#pageId-ab-1-area-0-10.5-200-300" gives the id "ab-1" and 0, 10.5, 200 and 300. The id may
// itself contain hyphens, so the "-area-" part is what ends it. The expression is built once and
// shared.
const QRegularExpression& LinkAreaPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^#pageId-([\w\d-]+)-area-(-?\d+(?:\.\d+)?)-(-?\d+(?:\.\d+)?)-(-?\d+(?:\.\d+)?)-(-?\d+(?:\.\d+)?)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The id class admits hyphens and digits, so this also matches an area address with whole numbers,
// such as "#pageId-x-area-1-2-3-4". The area pattern therefore has to be tried first.
const QRegularExpression& LinkPagePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^#pageId-([\w\d-]+)$)"));
    return pattern;
}

struct LinkTarget
{
    std::shared_ptr<Shared::Document::IPage> Page;
    std::int32_t Number = 0;
};

// Walks the pages in order and returns the first whose id equals the given one, case included.
// Pages that are not cloud pages have no id to compare and are passed over. It throws rather than
// returning an empty target, so callers can use the page without a null check.
LinkTarget FindLinkTarget(Shared::Document::IDocument& document, const QString& pageId)
{
    for (const auto& candidate : document.GetPages()) {
        const auto cloudPage = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(candidate);
        if (cloudPage && cloudPage->Id() == pageId)
            return {candidate, static_cast<std::int32_t>(candidate->PageNumber())};
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("TargetPage"), pageId,
                                                           QStringLiteral("The link names a page the document lacks."));
}

} // namespace

Shared::Types::Color::ColorComponents OnlineLink::StrokeColor() const
{
    return _annotation.StrokeColor.value_or(Shared::Types::Color::ColorComponents());
}

bool OnlineLink::IsWellFormedAddress(const QString& address)
{
    // A leading "#" marks an address inside the document; refusing it here lets UpdateLinkData go
    // on to the page patterns.
    if (address.isEmpty() || address.startsWith(u'#'))
        return false;
    // Spaces and control characters are refused before QUrl sees the address. A relative one such
    // as "page2.html" still passes.
    for (const QChar c : address)
        if (c.isSpace() || c.unicode() < 0x20)
            return false;
    return QUrl(address, QUrl::StrictMode).isValid();
}

void OnlineLink::UpdateLinkData(const Data::AnnotationDto& annotation, const std::shared_ptr<Shared::Document::IPage>& page)
{
    // A null page, a page without a document and a document of another kind all end in the same
    // exception, because the cast of a null pointer is null.
    const auto document = page ? page->Document() : nullptr;
    if (!std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlineDocument>(document))
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A cloud link needs a page of a cloud document."));
    const QString& address = annotation.Uri;
    if (IsWellFormedAddress(address)) {
        _uri = QUrl(address, QUrl::StrictMode);
        _linkType = LinkType::Website;
    } else if (const auto area = LinkAreaPattern().match(address); area.hasMatch()) {
        // The lookup may throw, so it comes before the first assignment: an unknown page id leaves
        // the link's fields as they were.
        const auto target = FindLinkTarget(*document, area.captured(1));
        // The member holds the page weakly, so the link does not keep it alive; the number is
        // stored apart and outlasts the page.
        _targetPage = target.Page;
        _targetPageNumber = target.Number;
        _linkType = LinkType::AreaInDocument;
        _destinationArea = Shared::Types::Geometry::Rectangle2D(area.captured(2).toDouble(), area.captured(3).toDouble(),
                                                                area.captured(4).toDouble(), area.captured(5).toDouble());
    } else if (const auto pageMatch = LinkPagePattern().match(address); pageMatch.hasMatch()) {
        const auto target = FindLinkTarget(*document, pageMatch.captured(1));
        _targetPage = target.Page;
        _targetPageNumber = target.Number;
        _linkType = LinkType::Page;
    } else {
        throw Shared::Diagnostics::NotImplementedException(QStringLiteral("The link's address has no known form."));
    }
    // A mode outside 0 to 3 is not cast, and the highlight held before stays.
    const int mode = static_cast<int>(annotation.HighlightMode);
    if (mode >= 0 && mode <= 3)
        _highLightMode = static_cast<LinkHighLight>(mode);
    _strokeThickness = annotation.StrokeThickness;
    switch (annotation.BorderStyle) {
    case Enumerations::CloudBorderStyle::None:
        _borderStyle = LinkAnnotationBorderStyle::None;
        break;
    case Enumerations::CloudBorderStyle::Stroke:
        // The record has one value for both kinds of stroke; a dash list with entries is what
        // makes it dashed.
        _borderStyle = annotation.LineStyle.isEmpty() ? LinkAnnotationBorderStyle::Solid : LinkAnnotationBorderStyle::Dashed;
        break;
    case Enumerations::CloudBorderStyle::Underline:
        _borderStyle = LinkAnnotationBorderStyle::Underline;
        break;
    default:
        _borderStyle = LinkAnnotationBorderStyle::Solid;
        break;
    }
}

std::shared_ptr<Shared::Document::EditArgs::PdfLinkEditArgs>
OnlineLink::EditLink(const Shared::Document::EditArgs::PdfLinkEditArgs& args)
{
    // Colour and dash pattern are written to the record, thickness and border style to the
    // object's own fields. Each old value is saved first, and only where the edit gives a new one.
    auto undo = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*this);
    if (args.Color) {
        undo->Color = StrokeColor();
        _annotation.StrokeColor = *args.Color;
    }
    if (args.DashedPattern) {
        undo->DashedPattern = _annotation.LineStyle;
        _annotation.LineStyle = QList<double>(args.DashedPattern->begin(), args.DashedPattern->end());
    }
    if (args.BorderStyle) {
        undo->BorderStyle = _borderStyle;
        _borderStyle = *args.BorderStyle;
    }
    if (args.Thickness) {
        undo->Thickness = static_cast<double>(_strokeThickness);
        _strokeThickness = static_cast<float>(*args.Thickness);
    }
    AnnotationModified();
    return undo;
}

} // namespace Kestrova::Cloud::Model::Annotations
