#pragma once

#include "Kv.App/Services/SoundService.h"

#include <functional>

class QQmlEngine;

namespace Kestrova::Views::Sound {

// The sound service's view factories over a window's engine; the option and
// review views close through the modal service. The engine must outlive
// the views made with it.
struct SoundViewFactories
{
    static ::Kestrova::Services::SoundService::SoundOptionSelectionFactory
    OptionSelection(QQmlEngine& engine, std::function<void()> closeModal);
    static ::Kestrova::Services::SoundService::SoundRecordViewModelFactory RecordViewModel();
    static ::Kestrova::Services::SoundService::SoundReviewFactory Review(QQmlEngine& engine);
    static ::Kestrova::Services::SoundService::SoundRecorderViewFactory RecorderView(QQmlEngine& engine);
    static ::Kestrova::Services::SoundService::SoundPlayerViewFactory PlayerView(QQmlEngine& engine);
};

} // namespace Kestrova::Views::Sound
