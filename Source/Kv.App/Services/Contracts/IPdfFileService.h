#pragma once

// The file service is declared with the document model, which opens through it.
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
