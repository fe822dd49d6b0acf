/* Built against an installed ink library through its pkg-config file, then
 * run: the header, the library and its SONAME are where a C program expects
 * them. */
#include <kestrova-ink-lib.h>

#include <stdio.h>

int main(void)
{
    KvInk* ink = GetKvInk();
    KvGeometry* geometry = ink ? KvInkCreateGeometry(ink) : NULL;
    int type = ink ? KvInkGetErrorType(ink) : 0;
    printf("geometry %s, error type %d\n", geometry ? "created" : "missing", type);
    if (ink)
        KvInkDestroy(ink);
    return geometry && type == 1 ? 0 : 1;
}
