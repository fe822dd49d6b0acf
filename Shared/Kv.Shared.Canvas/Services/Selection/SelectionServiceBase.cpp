#include "Kv.Shared.Canvas/Services/Selection/SelectionServiceBase.h"
