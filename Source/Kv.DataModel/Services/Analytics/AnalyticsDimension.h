#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

namespace Kestrova::Services {

// A custom dimension of the reports; the number is the dimension's index
// at the analytics back-end.
using AnalyticsDimension = Enumerations::AnalyticsDimension;

} // namespace Kestrova::Services
