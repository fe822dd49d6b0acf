#pragma once

#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"

namespace Kestrova::Services {

// A cloud document as the service lists it.
using DocumentMetaDataDto = ::Kestrova::Cloud::Data::DocumentMetaDataDto;

} // namespace Kestrova::Services
