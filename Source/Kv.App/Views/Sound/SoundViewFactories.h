#pragma once

#include "Kv.App/Services/SoundService.h"

#include <functional>
#include <memory>

class QQmlEngine;

namespace Kestrova::Services {
class IDialogService;
class IManagedDialogService;
class IUIThreadService;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}
namespace Kestrova::ViewModels::Sound {
class IAudioCaptureDevices;
}

namespace Kestrova::Views::Sound {

// The sound service's view factories over a window's engine; the option and
// review views close through the modal service. The engine must outlive
// the views made with it.
struct SoundViewFactories
{
    using ThemeApplicator = ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // What every recorder of a window is made with.
    struct RecorderServices
    {
        std::shared_ptr<ThemeApplicator> ThemeApplicatorService;
        std::shared_ptr<::Kestrova::Services::IDialogService> DialogService;
        std::shared_ptr<::Kestrova::Services::IManagedDialogService> ManagedDialogService;
        std::shared_ptr<::Kestrova::Services::IUIThreadService> UIThreadService;
        std::shared_ptr<::Kestrova::ViewModels::Sound::IAudioCaptureDevices> CaptureDevices;
    };

    static ::Kestrova::Services::SoundService::SoundOptionSelectionFactory
    OptionSelection(QQmlEngine& engine, std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                    std::shared_ptr<ThemeApplicator> themeApplicatorService);
    static ::Kestrova::Services::SoundService::SoundRecordViewModelFactory RecordViewModel(RecorderServices services);
    static ::Kestrova::Services::SoundService::SoundReviewFactory
    Review(QQmlEngine& engine, std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
           std::shared_ptr<ThemeApplicator> themeApplicatorService);
    static ::Kestrova::Services::SoundService::SoundRecorderViewFactory RecorderView(QQmlEngine& engine);
    static ::Kestrova::Services::SoundService::SoundPlayerViewFactory PlayerView(QQmlEngine& engine);
};

} // namespace Kestrova::Views::Sound
