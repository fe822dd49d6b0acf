#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Markup/IDocumentRichMedia.h"

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IFile;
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

    Annotations::AnnotationType Type() const override { return Annotations::AnnotationType::RichMedia; }
    std::shared_ptr<DataPageElementBase> Clone() const override { return std::make_shared<DataRichMedia>(*this); }

    // The sound file to embed.
    const std::shared_ptr<Services::Storage::IFile>& MediaFile() const { return _mediaFile; }
    void SetMediaFile(std::shared_ptr<Services::Storage::IFile> value) { _mediaFile = std::move(value); }
    static constexpr Types::Color::ColorComponents Fill() { return Types::Color::ColorComponents(0xFF01AEEDU); }

private:
    std::shared_ptr<Services::Storage::IFile> _mediaFile;
};

} // namespace Kestrova::Shared::Document::Data
