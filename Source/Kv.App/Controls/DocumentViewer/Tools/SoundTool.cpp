/*
 * Handles a tap by giving the sound service a delegate that adds the sound at the tapped point,
 * then opening the recorder, the file picker or the question between them. The annotation is made
 * later, when that delegate runs and finds a media file in the service. The delegate and both
 * coroutines work on captured or passed values, not on the tool's fields.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/SoundTool.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/BackgroundEdit.h"
#include "Kv.App/Services/ISoundService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Controls {

using ::Kestrova::Services::AudioPreviewIconData;
using Shared::Document::Enumerations::AddSoundOption;
using Shared::Types::Async::SharedTask;

SoundTool::SoundTool(std::shared_ptr<Shared::Canvas::Tools::Services::ICanvasVisualToolIconService> toolIconService,
                     std::shared_ptr<::Kestrova::Services::ISoundService> soundService,
                     DocumentIdOfPage documentIdOfPage)
    : ToolSinglePointBase(std::move(toolIconService)),
      _soundService(Required(std::move(soundService), "soundService")),
      _documentIdOfPage(Required(std::move(documentIdOfPage), "documentIdOfPage"))
{
}

// Without a page or an editor it stops before touching the service, whose earlier delegate then
// stays in place.
void SoundTool::OnTapped(const std::shared_ptr<IShapeToolPage>& page, Shared::Types::Geometry::Point2D point)
{
    _targetPoint = point;
    _targetPage = page->DocumentPage();
    _editor = page->DataEditor();
    if (!_targetPage || !_editor)
        return;

    // The service stores this delegate, so a shared pointer to the service inside it would form a
    // cycle and keep it alive. The delegate is set before any dialog opens, so it is in place when
    // a sound is ready.
    std::weak_ptr<::Kestrova::Services::ISoundService> service = _soundService;
    _soundService->SetAddAudioDelegate([service, editor = _editor, target = _targetPage, at = _targetPoint] {
        return AddSound(service, editor, target, at);
    });

    const AudioPreviewIconData preview(_documentIdOfPage(_targetPage), point, _targetPage->PageNumber());
    const auto option = _tool && _tool->DisplayNumber()
                            ? Shared::Document::Enumerations::AddSoundOptionExtensions::ToAddSoundOption(*_tool->DisplayNumber())
                            : AddSoundOption::DecideLater;
    switch (option) {
    case AddSoundOption::Record:
        _soundService->ShowSoundRecorder(preview);
        break;
    case AddSoundOption::Attach:
        _soundService->ShowSoundFilePicker();
        break;
    case AddSoundOption::DecideLater: {
        auto asking = AskForOption(_soundService, preview, _tool);
        Shared::Types::Async::FireAndForget(std::move(asking), QStringLiteral("Unable to ask how to add the sound"));
        break;
    }
    default:
        break;
    }
}

// Static and fed by value, so it does not need the tool while the picker is open. The choice is
// stored as the option's number in text, the form OnTapped reads at the next tap; if the record is
// gone by then, it is dropped.
SharedTask<void> SoundTool::AskForOption(std::shared_ptr<::Kestrova::Services::ISoundService> soundService,
                                         AudioPreviewIconData preview,
                                         std::weak_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool)
{
    auto picking = soundService->ShowSoundOptionPicker(preview, [tool](AddSoundOption chosen) {
        if (auto record = tool.lock())
            record->SetDisplayNumber(QString::number(static_cast<int>(chosen)));
    });
    co_await std::move(picking);
}

SharedTask<void> SoundTool::AddSound(std::weak_ptr<::Kestrova::Services::ISoundService> soundService,
                                     std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                                     std::shared_ptr<Shared::Document::IPage> page,
                                     Shared::Types::Geometry::Point2D point)
{
    // Locking keeps the service alive for the rest of the call. A service that is gone and one
    // without a media file are treated alike, as an error.
    auto service = soundService.lock();
    if (!service || !service->MediaFile())
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("There is no sound to add."));
    // The record is complete before the background edit starts, so the pool does nothing but add
    // it; the lambda shares ownership of the editor and the record until then.
    auto record = Shared::Document::Data::DataRichMedia::CreateNew(service->MediaFile(), point, page);
    auto adding = RunEditInBackground([editor, record] { editor->AddAnnotation(record); });
    co_await std::move(adding);
}

} // namespace Kestrova::Controls
