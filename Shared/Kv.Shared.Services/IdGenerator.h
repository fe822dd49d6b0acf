#pragma once

#include <QString>

namespace Kestrova::Shared::Services {

class IdGenerator
{
public:
    // A new random identifier: 32 lower-case hexadecimal digits. Safe from any thread.
    static QString GetId();
};

} // namespace Kestrova::Shared::Services
