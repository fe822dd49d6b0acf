#pragma once

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
