#pragma once

// The campaign interface is declared with the state model that reports to it.
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
