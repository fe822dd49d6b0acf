#pragma once

// The documents controller's interface lives with the controller.
#include "Kv.DataModel/Controllers/IDocumentsController.h"
