#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfBookmark.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

#include <memory>
#include <mutex>

namespace Kestrova::Shared::Document::Data {
class DataBookmark;
}

namespace Kestrova::Sdk {

class SdkDocument;

// An outline item of an engine document that jumps to one of its pages.
class SdkBookmark final : public Shared::Document::Objects::IDocumentBookmark
{
public:
    using PageFitMode = Shared::Document::Enumerations::PageFitMode;

    // Keeps the item and reads its title.
    explicit SdkBookmark(PdfBookmark sdkBookmark);

    // The bookmark, or none when the item is no go-to within the document
    // (no action, another action, no destination, a page elsewhere) or its
    // fit type is not one the application knows.
    static std::shared_ptr<SdkBookmark> TryCreate(const PdfBookmark& sdkBookmark, std::int32_t index,
                                                  const std::shared_ptr<IDocumentBookmark>& parent,
                                                  SdkDocument& document);
    // XYZ as Zoom; Fit, FitR and FitB as FitPage; FitH and FitBH as
    // FitWidth; FitV and FitBV as FitHeight; none for anything else.
    static std::optional<PageFitMode> ToFitMode(PdfDestFitType type);

    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Bookmark;
    }
    std::shared_ptr<IDocumentBookmark> Parent() const override;
    std::int32_t Index() const override;
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override;
    PageFitMode FitMode() const override;
    double Scale() const override;
    Shared::Types::Geometry::Point2D Offset() const override;
    QString Title() const override;
    const PdfBookmark& Engine() const { return _sdkBookmark; }

    // The title, and for a page of this back-end the destination's page as
    // a page reference (other readers misread a bare index); the fit and
    // its coordinates stay.
    void Update(const Shared::Document::Data::DataBookmark& data);

private:
    PdfBookmark _sdkBookmark;
    mutable std::mutex _mutex;
    std::weak_ptr<IDocumentBookmark> _parent;
    std::int32_t _index = 0;
    std::shared_ptr<Shared::Document::IPage> _targetPage;
    PageFitMode _fitMode = PageFitMode::FitPage;
    double _scale = 0;
    Shared::Types::Geometry::Point2D _offset;
    QString _title;
};

} // namespace Kestrova::Sdk
