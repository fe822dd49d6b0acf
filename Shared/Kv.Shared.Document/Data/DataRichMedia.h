#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentRichMedia.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Shared::Document::Geometry::Elements {
class Path2D;
}

namespace Kestrova::Shared::Document::Data {

// A sound annotation.
class DataRichMedia final : public DataMarkupBase
{
public:
    static constexpr double DefaultSoundIconRadius = 15.5;
    static constexpr double DefaultSoundIconDiameter = 31.0;

    DataRichMedia() = default;
    // The media file stays null: the live annotation extracts it on demand.
    explicit DataRichMedia(const std::shared_ptr<Markup::IDocumentRichMedia>& media, bool populateElements = false)
        : DataMarkupBase(media, populateElements)
    {
    }
    DataRichMedia(const DataRichMedia&) = default;

    // A 38-unit sound icon whose top-left corner is point.
    static std::shared_ptr<DataRichMedia> CreateNew(std::shared_ptr<Shared::Services::Storage::IFile> mediaFile,
                                                    Types::Geometry::Point2D point, std::shared_ptr<IPage> page);
    // The bubble, the speaker and the inner and outer waves, each with
    // that transform.
    static QList<std::shared_ptr<Geometry::Elements::Path2D>>
    CreateSoundIconPaths(const Types::Geometry::Matrix2D& transform = Types::Geometry::Matrix2D::Identity());

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::RichMedia; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataRichMedia>(*this); }

    // The sound file to embed.
    const std::shared_ptr<Shared::Services::Storage::IFile>& MediaFile() const { return _mediaFile; }
    void SetMediaFile(std::shared_ptr<Shared::Services::Storage::IFile> value) { _mediaFile = std::move(value); }
    static constexpr Types::Color::ColorComponents Fill() { return Types::Color::ColorComponents(0xFF01AEEDU); }

private:
    std::shared_ptr<Shared::Services::Storage::IFile> _mediaFile;
};

} // namespace Kestrova::Shared::Document::Data
