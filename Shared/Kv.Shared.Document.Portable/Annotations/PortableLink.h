/*
 * Keeps where a link leads and how its border looks, and turns edits and moves into a newly drawn
 * appearance. CopyData gathers the back-end's readings into one guarded LinkState, and the getters
 * answer from that state. Update, Edit and OnTransform work the other way: they take or build a
 * DataLink, draw an appearance from it and hand both results to the base as needed. They never
 * store into the state themselves, so the link getters show a change only once CopyData has run
 * again. CopyData must therefore have run before the getters tell anything about the annotation.
 */
#pragma once

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Guarded.h"

#include "pc_annotation_conventions.h"
#include "pc_link_entries.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

// Link over a back-end's markup base. The back-end reads the link entries
// (finding target pages its own way), the web address and the dashes, and
// writes the action; the base answers Entries(), OwnAppearance() and
// WriteRecord(record).
namespace Kestrova::Shared::Document::Portable {

// The four numbers of a fit-rectangle destination [page /FitR l b r t].
struct DestinationFitR
{
    // The order left, bottom, right, top matters: CopyData fills this struct by position, so
    // swapping fields would swap coordinates without a compile error.
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;

    // Normalised.
    Types::Geometry::Rectangle2D GetRectangle() const
    {
        // A destination may name its corners in either order. With MinX 300 and MaxX 100 the
        // result still runs from 100 to 300.
        return Types::Geometry::Rectangle2D(std::min(MinX, MaxX), std::min(MinY, MaxY), std::max(MinX, MaxX),
                                            std::max(MinY, MaxY));
    }
};

// To a web address, a page or an area of a page. Links are never grouped.
template <class Base>
class LinkOf : public Base, public virtual Annotations::IDocumentLink
{
public:
    using ColorComponents = Types::Color::ColorComponents;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Rectangle2D = Types::Geometry::Rectangle2D;
    using BorderStyleKind = Enumerations::LinkAnnotationBorderStyle;

    // Each getter is a separate access to the state, so two calls with a CopyData between them can
    // answer from different readings.
    bool IsValid() const override { return _link.Get(&LinkState::isValid); }
    Enumerations::LinkType LinkType() const override { return _link.Get(&LinkState::linkType); }
    QUrl Uri() const override { return _link.Get(&LinkState::uri); }
    std::optional<std::int32_t> TargetPageNumber() const override { return _link.Get(&LinkState::targetPageNumber); }
    std::shared_ptr<IPage> TargetPage() const override
    {
        const std::optional<std::int32_t> number = TargetPageNumber();
        const auto page = this->Page();
        const auto document = page ? page->Document() : nullptr;
        // Page numbers start at 1, and the test below 1 has to come before the cast, since a
        // negative number would turn into a huge unsigned one. In a document of 5 pages, 5 gives
        // the last page while 0 and 6 give null. A link on a detached page gives null too.
        if (!number || *number < 1 || !document || static_cast<std::uint32_t>(*number) > document->PageCount())
            return nullptr;
        return document->GetPage(static_cast<std::uint32_t>(*number));
    }
    ColorComponents StrokeColor() const override { return _link.Get(&LinkState::strokeColor); }
    float StrokeThickness() const override { return _link.Get(&LinkState::strokeThickness); }
    QList<double> DashedPattern() const override { return _link.Get(&LinkState::dashedPattern); }
    BorderStyleKind BorderStyle() const override { return _link.Get(&LinkState::borderStyle); }
    Rectangle2D DestinationArea() const override { return _link.Get(&LinkState::destinationArea); }
    Enumerations::LinkHighLight HighLightMode() const override { return _link.Get(&LinkState::highLightMode); }
    // Fixed answers, so whatever group the base may have read is not reported for a link.
    bool IsInGroup() const override { return false; }
    QString PrimaryGroupMemberId() const override { return {}; }
    QStringList GroupMemberIds() const override { return {}; }

    // A URI action, a FitR destination (a rectangle with an area makes an
    // area link, any other a page link) or another destination on a page.
    void CopyData() override
    {
        // The base reads first, because the entries used further down come from it. Everything is
        // then worked out in locals, and the state is changed in one step at the end.
        Base::CopyData();
        const pc_link_entries entries = ReadLinkEntries();
        bool valid = false;
        Enumerations::LinkType type = Enumerations::LinkType::Page;
        QUrl uri;
        std::optional<std::int32_t> target;
        Rectangle2D area;
        switch (entries.kind) {
        case pc_link_kind::Website:
            // The type stays Website even when no address can be read or it does not parse; the
            // link is then invalid, with an empty or invalid Uri.
            type = Enumerations::LinkType::Website;
            if (const auto address = ReadWebAddress()) {
                uri = QUrl(*address);
                valid = uri.isValid();
            }
            break;
        case pc_link_kind::AreaInDocument: {
            const DestinationFitR fit{entries.destination_area.min_x, entries.destination_area.min_y,
                                      entries.destination_area.max_x, entries.destination_area.max_y};
            area = fit.GetRectangle();
            type = area.HasDimensions() ? Enumerations::LinkType::AreaInDocument : Enumerations::LinkType::Page;
            // An area without dimensions is dropped, so a plain page link answers DestinationArea
            // with a default rectangle. The target page is kept, and the link is as valid as any
            // other page link.
            if (type == Enumerations::LinkType::Page)
                area = Rectangle2D();
            target = entries.target_page;
            valid = entries.target_page > 0;
            break;
        }
        case pc_link_kind::Page:
            target = entries.target_page;
            valid = entries.target_page > 0;
            break;
        // No destination leaves the defaults: a link of type Page that is invalid and has no
        // target.
        case pc_link_kind::None:
            break;
        }
        // A width that is infinite or not a number counts as 0, which also takes the border style
        // away below.
        const float thickness = static_cast<float>(std::isfinite(entries.border_width) ? entries.border_width : 0.0);
        BorderStyleKind style = BorderStyleKind::None;
        switch (entries.border) {
        case pc_link_border::Solid: style = BorderStyleKind::Solid; break;
        case pc_link_border::Dashed: style = BorderStyleKind::Dashed; break;
        case pc_link_border::Underline: style = BorderStyleKind::Underline; break;
        case pc_link_border::None: break;
        }
        // Zero width wins over the style read above. The test is on the float, so a dashed border
        // 1e-50 wide, which rounds to 0 as a float, becomes None as well.
        if (thickness == 0)
            style = BorderStyleKind::None;
        const QList<double> dash = ReadDashes();
        const std::optional<pc_rect> rect = pc_read_rect(this->Entries(), "Rect");
        _link.Update([&](LinkState& link) {
            // Only the first reading sets this rectangle; later ones leave it alone, even after
            // the bounds have moved. OnTransform relies on that, as it transforms this rectangle
            // and not the current bounds.
            if (!link.boundRead) {
                link.nonCustomApperanceBound =
                    rect ? Rectangle2D(rect->min_x, rect->min_y, rect->max_x, rect->max_y) : Rectangle2D();
                link.boundRead = true;
            }
            link.isValid = valid;
            link.linkType = type;
            link.uri = uri;
            // A number is kept only for a valid page or area link, so a target of 0 reads as no
            // target at all.
            link.targetPageNumber = valid && type != Enumerations::LinkType::Website ? target : std::nullopt;
            link.destinationArea = area;
            link.strokeColor = ColorComponents(entries.color.r, entries.color.g, entries.color.b, 255);
            link.strokeThickness = thickness;
            link.dashedPattern = dash;
            link.borderStyle = style;
            // A plain cast, so the values of both enumerations have to stay in step.
            link.highLightMode = static_cast<Enumerations::LinkHighLight>(entries.highlight);
        });
    }

    // A new action from the record's kind, then its other entries and its
    // border appearance. An area link without an area fails with an
    // argument error naming "data", before anything is written.
    void Update(const Data::DataLink& data)
    {
        const Enumerations::LinkType type = data.LinkType();
        // Any other link type leaves the action alone, while the rest of the record is still
        // written.
        if (type == Enumerations::LinkType::Website || type == Enumerations::LinkType::Page ||
            type == Enumerations::LinkType::AreaInDocument)
            WriteLinkAction(data);
        this->WriteRecord(data);
        // The drawing works on a copy, as the caller's record is const.
        Data::DataLink drawn(data);
        const auto appearance = Data::DataAppearance::From(drawn);
        // With false the bounds do not follow the new appearance; Edit passes its boundsFollow in
        // the same place.
        this->ApplyAppearance(appearance.get(), false);
        this->RefreshAnnotationWrapper();
    }

    // Thickness changes count above 0.01; border changes make the bounds
    // follow the new appearance.
    std::shared_ptr<IAnnotationEditArgs> Edit(const IAnnotationEditArgs& args) override
    {
        const auto* typed = &Base::template ArgsAs<EditArgs::PdfLinkEditArgs>(args);
        // Holds the values from before the edit. Each step below saves the old value in the
        // inverse before it overwrites it here, so the order within a step must stay.
        const auto record = Record();
        auto inverse = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(
            *std::dynamic_pointer_cast<Annotations::IDocumentLink>(this->shared_from_this()));
        bool boundsFollow = false;
        if (typed->Color && *typed->Color != record->StrokeColor()) {
            inverse->Color = record->StrokeColor();
            record->SetStrokeColor(*typed->Color);
        }
        // From 1.0 to 1.005 is no change and is left out of the inverse; from 1.0 to 1.5 is one.
        if (typed->Thickness && std::abs(*typed->Thickness - record->StrokeThickness()) > 0.01) {
            inverse->Thickness = record->StrokeThickness();
            record->SetStrokeThickness(static_cast<float>(*typed->Thickness));
            boundsFollow = true;
        }
        if (typed->DashedPattern && *typed->DashedPattern != record->DashedPattern()) {
            inverse->DashedPattern = record->DashedPattern();
            record->SetDashedPattern(*typed->DashedPattern);
            boundsFollow = true;
        }
        // Unlike the other values, a given style is not compared with the old one, so giving the
        // same style again is also entered in the inverse.
        if (typed->BorderStyle) {
            inverse->BorderStyle = record->BorderStyle();
            record->SetBorderStyle(*typed->BorderStyle);
            boundsFollow = true;
        }
        // Leaves before the modified date is set, so an edit that changes nothing writes nothing.
        if (!inverse->HasChanges())
            return inverse;
        record->SetDateModified(QDateTime::currentDateTime());
        this->WriteRecord(*record);
        const auto appearance = Data::DataAppearance::From(*record);
        this->ApplyAppearance(appearance.get(), boundsFollow);
        this->RefreshAnnotationWrapper();
        return inverse;
    }

    void OnTransform(const Matrix2D& base, const Matrix2D& transform, Types::Numerics::Angle,
                     const Types::Geometry::Polygon2D&) override
    {
        // The base matrix comes first in the product; the appearance takes the combined matrix,
        // while the branch without a usable appearance applies the transform alone.
        const Matrix2D combined = base * transform;
        const auto current = this->OwnAppearance();
        if (current && current->Bounds().HasDimensions()) {
            // Worked out before SetMatrix, so the result comes from the appearance as it stood.
            const Rectangle2D bounds = current->Bounds().Transform(combined).Bounds();
            current->SetMatrix(combined);
            this->UpdateBounds(bounds);
            // Taken after UpdateBounds, so that the record is built from the link once it has
            // moved.
            auto record = Record();
            const auto appearance = Data::DataAppearance::From(*record);
            this->ApplyAppearance(appearance.get(), true);
        } else {
            // Starts from the rectangle of the first reading, so the transform has to be the whole
            // move since then. For a left edge read at 10, a move by 5 gives 15 and a following
            // call with 8 gives 18, not 23.
            const Rectangle2D moved =
                _link.Get(&LinkState::nonCustomApperanceBound).Transform(transform).Bounds();
            this->UpdateBounds(moved);
            auto record = Record();
            this->WriteRecord(*record);
            const auto appearance = Data::DataAppearance::From(*record);
            this->ApplyAppearance(appearance.get(), true);
            this->RefreshAnnotationWrapper();
        }
        // Runs after either branch and replaces the appearance just applied with a dashed
        // rectangle drawn at the bounds as they are now.
        if (BorderStyle() == BorderStyleKind::Dashed) {
            const auto dashed = Data::DataAppearance::CreateDashedRectangle(
                this->Bounds(), Types::Numerics::UFloat::Clamp(StrokeThickness()), StrokeColor(), DashedPattern());
            this->ApplyAppearance(dashed.get(), true);
        }
    }

    std::shared_ptr<Data::DataAppearance> BuildAppearance() override
    {
        auto record = Record();
        return Data::DataAppearance::From(*record);
    }

protected:
    template <class... Args>
    explicit LinkOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    // The entries with target pages as page numbers.
    virtual pc_link_entries ReadLinkEntries() const = 0;
    // The URI of the action; none when it is no web address.
    virtual std::optional<QString> ReadWebAddress() const = 0;
    // Kept as it comes, without a look at the border style, so a solid border can still answer
    // with a dash pattern.
    virtual QList<double> ReadDashes() const = 0;
    // Called from Update ahead of WriteRecord, for website, page and area links only.
    virtual void WriteLinkAction(const Data::DataLink& data) = 0;

private:
    std::shared_ptr<Data::DataLink> Record()
    {
        // Needs a link already owned by a shared_ptr, so it cannot be called while the object is
        // being constructed. Each call builds a new record.
        return std::make_shared<Data::DataLink>(
            std::dynamic_pointer_cast<Annotations::IDocumentLink>(this->shared_from_this()));
    }

    struct LinkState
    {
        // Set by the first CopyData and never cleared, which fixes the rectangle below for the
        // life of the object.
        bool boundRead = false;
        Rectangle2D nonCustomApperanceBound;
        bool isValid = false;
        Enumerations::LinkType linkType = Enumerations::LinkType::Page;
        QUrl uri;
        std::optional<std::int32_t> targetPageNumber;
        ColorComponents strokeColor;
        float strokeThickness = 1;
        QList<double> dashedPattern;
        BorderStyleKind borderStyle = BorderStyleKind::None;
        Rectangle2D destinationArea;
        Enumerations::LinkHighLight highLightMode = Enumerations::LinkHighLight::Invert;
    };
    Types::Guarded<LinkState> _link;
};

} // namespace Kestrova::Shared::Document::Portable
