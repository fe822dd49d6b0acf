#pragma once

// The document host interface lives with the application state, which the
// window records and the tab file read.
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
