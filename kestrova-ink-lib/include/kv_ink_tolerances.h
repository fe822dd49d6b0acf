/* The values a pen stroke's outline is made with, from its pen-tip size:
 * KvGeometryOutline(.., outline) on the updated ink, then
 * KvGeometrySmooth(.., smooth, sharpness) on the outline.  Header only; the
 * library itself does not use it. */
#ifndef KV_INK_TOLERANCES_H
#define KV_INK_TOLERANCES_H

#include <math.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KvInkTolerances {
    double outline;   /* Bezier flattening bound, an area */
    double smooth;    /* fitting bound on squared distances */
    double sharpness; /* corner angle in degrees */
} KvInkTolerances;

static inline double KvInkClamp(double value, double low, double high)
{
    return fmin(fmax(value, low), high);
}

/* For a pen tip of width by height, in the stroke's units. */
static inline KvInkTolerances KvInkTolerancesForPenTip(double width, double height)
{
    const double pi = 3.14159265358979323846;
    const double m = fmax(width, height);
    const double t = (m - 1) / 64;
    const double r = m / 2;
    const double a = (cos(pi / 32) - 1) * r * sin(pi / 16) * r;
    const double b = (cos(pi / 16) - 1) * r * sin(pi / 32) * r;
    KvInkTolerances tolerances;
    tolerances.outline = KvInkClamp(0.5 * fabs(a - b), 0.001, 0.4);
    tolerances.smooth = KvInkClamp(0.001 + (0.14 - 0.001) * t, 0.001, 0.14);
    tolerances.sharpness = KvInkClamp(50 - (50 - 40) * t, 40, 50);
    return tolerances;
}

#ifdef __cplusplus
}
#endif

#endif /* KV_INK_TOLERANCES_H */
