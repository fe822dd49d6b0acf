#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// Pictures from the device's camera.
class ICameraService
{
public:
    virtual ~ICameraService() = default;
    // Each gives the photo as a JPEG file in the temporary folder, or none
    // when the user cancelled.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> CapturePhoto() = 0;
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    CapturePhoto(std::uint32_t width, std::uint32_t height) = 0;
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>>
    CapturePhoto(double ratio) = 0;
};

} // namespace Kestrova::Services
