#pragma once

#include <QString>

namespace Kestrova::Services {

// A cloud document as the service describes it. Its owner declares the
// other members.
struct DocumentMetaDataDto
{
    QString Id;
    QString Title;
};

} // namespace Kestrova::Services
