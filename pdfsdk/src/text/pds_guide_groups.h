// The grouping of word starts behind the guide rules: two words join when
// a chain of pairs links them in which each pair stands closer than the cut
// distance by text-frame origin x, overlaps in x, starts from an upright
// word, and has no third word starting left of the pair's union inside it.
//
// guide_groups finds these groups from a sweep in x order (only pairs
// closer than the cut can join), skipping pairs already joined and testing
// third words through a grid; guide_groups_by_pairs computes every pair's
// distance as the rule is written, for comparison on small inputs.
#ifndef KESTROVA_PDFSDK_PDS_GUIDE_GROUPS_H
#define KESTROVA_PDFSDK_PDS_GUIDE_GROUPS_H

#include <mupdf/fitz.h>

#include <vector>

struct PdsGuideWord {
    fz_rect box;     // text-frame box
    float x;         // text-frame origin x
    bool upright;    // horizontal or vertical
};

// The rule's distance of words a < b: |x_a - x_b|, or the largest float.
double guide_distance(const std::vector<PdsGuideWord>& words, size_t a, size_t b, float reach);

// Each word's group, named by the group's first word index. reach is
// page_char_width * guide_offset_factor; thread_count above 1 splits the
// pair tests over threads.
std::vector<size_t> guide_groups(const std::vector<PdsGuideWord>& words, float reach, float cut, int thread_count);
std::vector<size_t> guide_groups_by_pairs(const std::vector<PdsGuideWord>& words, float reach, float cut);

#endif // KESTROVA_PDFSDK_PDS_GUIDE_GROUPS_H
