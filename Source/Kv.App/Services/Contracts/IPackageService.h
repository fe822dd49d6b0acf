#pragma once

// The package facts are declared with the state model that reads them.
#include "Kv.DataModel/Services/IPackageService.h"
