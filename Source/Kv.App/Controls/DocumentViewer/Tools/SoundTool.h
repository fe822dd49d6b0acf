#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ToolSinglePointBase.h"

#include "Kv.DataModel/Services/Sound/AudioPreviewIconData.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

#include <functional>
#include <memory>

namespace Kestrova::Services {
class ISoundService;
}

namespace Kestrova::Controls {

// The open document a page belongs to, by its id; a null id when it is not
// open.
using DocumentIdOfPage = std::function<QUuid(const std::shared_ptr<Shared::Document::IPage>& page)>;

// A tap records a sound, attaches a sound file or asks which of the two, as
// the record's DisplayNumber remembers (the number of an AddSoundOption;
// no number asks); once the sound is ready a sound note is added at the
// tapped point.
class SoundTool final : public ToolSinglePointBase
{
public:
    // Throws ArgumentNullException ("soundService", "documentIdOfPage").
    SoundTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
              std::shared_ptr<::Kestrova::Services::ISoundService> soundService, DocumentIdOfPage documentIdOfPage);

    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> value) { _tool = std::move(value); }

protected:
    void OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point) override;

private:
    // The sound note from the service's sound, added on the pool.
    static Shared::Types::Async::SharedTask<void>
    AddSound(std::weak_ptr<::Kestrova::Services::ISoundService> soundService,
             std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
             std::shared_ptr<Shared::Document::IPage> page, Shared::Types::Geometry::Point2D point);
    static Shared::Types::Async::SharedTask<void>
    AskForOption(std::shared_ptr<::Kestrova::Services::ISoundService> soundService,
                 ::Kestrova::Services::AudioPreviewIconData preview,
                 std::weak_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool);

    std::shared_ptr<::Kestrova::Services::ISoundService> _soundService;
    DocumentIdOfPage _documentIdOfPage;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> _editor;
    std::shared_ptr<Shared::Document::IPage> _targetPage;
    Shared::Types::Geometry::Point2D _targetPoint;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
};

} // namespace Kestrova::Controls
