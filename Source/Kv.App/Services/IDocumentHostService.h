#pragma once

// The document host service interface lives with the application state, so
// that the window's controllers reach it.
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
