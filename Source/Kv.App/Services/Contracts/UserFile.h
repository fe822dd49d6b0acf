#pragma once

namespace Kestrova::Services {

// A file the user opened from disk. Its owner declares the members.
class UserFile
{
public:
    virtual ~UserFile() = default;
};

} // namespace Kestrova::Services
