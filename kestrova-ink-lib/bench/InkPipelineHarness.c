/* The ink pipeline as the application drives it, through the installed C
 * interface alone: a pen stroke's centre line (pressure as radius) through
 * KvGeometryCreateInk, KvGeometryUpdateInk, KvGeometryOutline and
 * KvGeometrySmooth with the tolerances of a pen tip of 4 units.  Prints the
 * median time of a stroke and fails (exit 1) when a sample's centre lies
 * outside the smoothed outline or a step returns null. */
#define _POSIX_C_SOURCE 200809L

#include "kestrova-ink-lib.h"
#include "kv_ink_tolerances.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* Times the four-step ink pipeline on synthetic strokes and checks the result geometrically. Run
   samples a stroke with Handwriting, stores it as a path of lines and repeats the pipeline on that
   one centre line, up to kRuns times. Winding then tests the samples against the last smoothed
   outline by adding up Crossing over its edges, with Beziers cut into chords by Cubic. Run empties
   the shared root at its end, so the next stroke starts afresh. */
enum { kRuns = 31, kCurveSteps = 32 };

/* Cursive-like: loops and waves drifting right, pressure rising and
 * falling; every fourth sample repeated when repeat is set. */
static void Handwriting(CKvPoint* points, int samples, int repeat)
{
    for (int i = 0; i < samples; ++i) {
        /* With repeat set, i / 4 is an integer division, so 500 samples give 125 distinct
           positions, each four times in a row, and neighbouring circles coincide. */
        const double t = (repeat ? i / 4 : i) * 0.12;
        const double x = 3.0 * t + 6.0 * sin(1.7 * t) + 1.5 * sin(4.3 * t);
        const double y = 9.0 * sin(2.1 * t) + 3.0 * cos(5.2 * t) + 0.4 * t;
        /* The squared sine runs from 0 to 1, so pressure stays within 0.6 to 1.0 and the radius
           stored below within 1.2 to 2.0, at most half the pen tip of 4. */
        const double pressure = 0.6 + 0.4 * sin(0.35 * t) * sin(0.35 * t);
        points[i].x = 100 + x;
        points[i].y = 100 + y;
        points[i].pressure = 2.0 * pressure;
    }
}

static double Seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static int Compare(const void* a, const void* b)
{
    const double x = *(const double*)a;
    const double y = *(const double*)b;
    return (x > y) - (x < y);
}

static CKvPoint Cubic(const CKvPoint c[4], double t)
{
    const double s = 1 - t;
    CKvPoint p;
    p.x = s * s * s * c[0].x + 3 * s * s * t * c[1].x + 3 * s * t * t * c[2].x + t * t * t * c[3].x;
    p.y = s * s * s * c[0].y + 3 * s * s * t * c[1].y + 3 * s * t * t * c[2].y + t * t * t * c[3].y;
    p.pressure = 0;
    return p;
}

/* Tests the edge from a to b against a ray from p towards larger x: 1 when y rises through it, -1
   when it falls. Only the lower end of the edge's y range counts, so a vertex at p's height
   between two rising edges counts once and a level edge adds nothing. With a (1, -1), b (1, 1) and
   p (0, 0), side is 2 and the result 1. */
static int Crossing(CKvPoint a, CKvPoint b, CKvPoint p)
{
    const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (a.y <= p.y && b.y > p.y && side > 0)
        return 1;
    if (a.y > p.y && b.y <= p.y && side < 0)
        return -1;
    return 0;
}

/* Nonzero winding of the outline's closed paths round p, curves taken as
 * fine polylines. */
static int Winding(KvGeometry* outline, CKvPoint p)
{
    int winding = 0;
    for (int i = 0; i < KvGeometryGetNumPaths(outline); ++i) {
        KvPath* path = KvGeometryGetPath(outline, i);
        const int count = KvPathGetNumSegments(path);
        if (count == 0)
            continue;
        const CKvPoint start = KvSegmentGetPoint(KvPathGetSegment(path, 0), 0);
        CKvPoint at = start;
        for (int s = 1; s < count; ++s) {
            KvSegment* segment = KvPathGetSegment(path, s);
            if (KvSegmentGetType(segment) == kBezier) {
                CKvPoint c[4];
                for (int k = 0; k < 4; ++k)
                    c[k] = KvSegmentGetPoint(segment, k);
                /* At k = 32 t is exactly 1, so the last chord ends on c[3] itself and leaves no
                   gap before the next segment. */
                for (int k = 1; k <= kCurveSteps; ++k) {
                    const CKvPoint next = Cubic(c, (double)k / kCurveSteps);
                    winding += Crossing(at, next, p);
                    at = next;
                }
            } else {
                const CKvPoint next = KvSegmentGetPoint(segment, 1);
                winding += Crossing(at, next, p);
                at = next;
            }
        }
        /* The winding number needs a closed loop. Where the path already ends at its start, this
           edge has no height and adds 0. */
        winding += Crossing(at, start, p);
    }
    return winding;
}

static int Run(const char* name, int samples, int repeat)
{
    KvInk* ink = GetKvInk();
    CKvPoint* points = malloc(sizeof *points * (size_t)samples);
    if (!ink || !points) {
        free(points);
        return 1;
    }
    Handwriting(points, samples, repeat);
    KvGeometry* centreLine = KvInkCreateGeometry(ink);
    KvPath* path = KvGeometryAddPath(centreLine);
    KvSegmentAddPoint(KvPathAddSegment(path, kMove), 0, points[0]);
    for (int i = 1; i < samples; ++i) {
        KvSegment* line = KvPathAddSegment(path, kLine);
        KvSegmentAddPoint(line, 0, points[i - 1]);
        KvSegmentAddPoint(line, 1, points[i]);
    }
    KvInkAttributes* circle = KvInkCreateInkAttributes(ink);
    /* A tip of 4 gives an outline bound of about 0.0019, a smoothing bound of about 0.0075 on
       squared distance (under 0.09 units) and a corner angle of about 49.5 degrees. */
    const KvInkTolerances tolerances = KvInkTolerancesForPenTip(4, 4);

    double times[kRuns];
    KvGeometry* smoothed = NULL;
    int failed = 0;
    for (int run = 0; run < kRuns && !failed; ++run) {
        /* The result of the run before is freed ahead of the clock, so a time covers the four
           calls and no destruction. The last result stays for the winding check. */
        if (smoothed)
            KvGeometryDestroy(smoothed);
        const double start = Seconds();
        KvGeometry* created = KvGeometryCreateInk(centreLine, circle, 0);
        KvGeometry* updated = created ? KvGeometryUpdateInk(created, 0) : NULL;
        KvGeometry* outline = updated ? KvGeometryOutline(updated, tolerances.outline) : NULL;
        smoothed = outline ? KvGeometrySmooth(outline, tolerances.smooth, tolerances.sharpness) : NULL;
        times[run] = Seconds() - start;
        failed = !smoothed;
        KvGeometry* steps[] = {created, updated, outline};
        for (int i = 0; i < 3; ++i)
            if (steps[i])
                KvGeometryDestroy(steps[i]);
    }
    int outside = 0;
    if (!failed)
        for (int i = 0; i < samples; ++i)
            if (Winding(smoothed, points[i]) == 0)
                ++outside;
    /* Once sorted, the 16th of the 31 times is the median and the first the fastest. */
    qsort(times, kRuns, sizeof times[0], Compare);
    if (failed)
        printf("%-12s %5d samples: the pipeline returned null\n", name, samples);
    else
        printf("%-12s %5d samples: %8.3f ms median, %8.3f ms fastest, %d of the centres outside\n", name, samples,
            times[kRuns / 2] * 1e3, times[0] * 1e3, outside);
    KvInkDestroy(ink);
    free(points);
    return failed || outside != 0;
}

int main(void)
{
    int failures = 0;
    failures += Run("handwriting", 500, 0);
    failures += Run("handwriting", 2000, 0);
    failures += Run("repeated", 500, 1);
    return failures ? 1 : 0;
}
