#pragma once

// The analytics interface is declared with the state model that reports to it.
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
