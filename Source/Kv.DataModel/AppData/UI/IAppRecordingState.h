#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

namespace Kestrova::AppData::UI {

// A window's recording flags as the sound-note recorder sets them.
class IAppRecordingState
{
public:
    virtual ~IAppRecordingState() = default;
    virtual Enumerations::RecordingState RecordingState() const = 0;
    virtual bool IsDocumentAudioInRecording() const = 0;
    virtual void SetRecordingState(Enumerations::RecordingState value) = 0;
    virtual void SetIsAudioRecording(bool value) = 0;
};

} // namespace Kestrova::AppData::UI
