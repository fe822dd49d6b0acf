// Instantiates every default once, so each of them compiles with the
// table whether or not a real class uses it yet.
#include "api/pdf_interface_defaults.h"

#define KV_INSTANTIATE_DEFAULTS(I, ...) template struct KvDefault##I<I>;
KV_PDFSDK_INTERFACES(KV_INSTANTIATE_DEFAULTS, KV_INSTANTIATE_DEFAULTS)

#undef KV_INSTANTIATE_DEFAULTS
