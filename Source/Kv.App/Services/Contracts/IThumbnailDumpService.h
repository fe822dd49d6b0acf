#pragma once

namespace Kestrova::Services {

// Writes page thumbnails for diagnosis. Only what start-up calls is declared here;
// its owner declares the rest.
class IThumbnailDumpService
{
public:
    virtual ~IThumbnailDumpService() = default;
};

} // namespace Kestrova::Services
