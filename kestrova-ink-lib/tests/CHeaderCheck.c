#include "kestrova-ink-lib.h"

/* Compiled, never run: proves the public header is valid C11. */
const char* kv_c_header_check(void)
{
    KvGeometry* geometry = KvInkCreateGeometry(GetKvInk());
    KvPathSetClose(KvGeometryAddPath(geometry), false);
    return GetSVG(geometry, true);
}
