/*
 * Groups words by joining pairs in disjoint sets and labelling each word with the root of its set.
 * guide_groups sorts the finite words by x, builds a grid over them, lets each piece of the sweep
 * record its joins, then merges those joins on the calling thread. guide_groups_by_pairs reaches
 * its groups through guide_distance, with no sorting or grid. Both share pair_may_join,
 * widened_union and blocks, so a change to the joining rule belongs in those helpers.
 */
#include "text/pds_guide_groups.h"

#include "sdk/ps_parallel_for.h"
#include "text/pds_element.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// A parent's index is never larger than its child's, so a root is the smallest member of its set
// and labels do not depend on the order of joins. With {2,5} and {1,7}, uniting 5 and 7 finds
// roots 2 and 1 and hangs 2 under 1.
class DisjointSets {
public:
    explicit DisjointSets(size_t n) : _parent(n) { std::iota(_parent.begin(), _parent.end(), size_t{0}); }
    size_t find(size_t i) noexcept
    {
        while (_parent[i] != i) {
            // Path halving: each step links a node to its grandparent, which keeps later searches
            // short. find therefore writes, and one object must not be shared between threads.
            _parent[i] = _parent[_parent[i]];
            i = _parent[i];
        }
        return i;
    }
    bool unite(size_t a, size_t b) noexcept
    {
        a = find(a);
        b = find(b);
        if (a == b)
            return false;
        // The smaller index names the group.
        if (b < a)
            std::swap(a, b);
        _parent[b] = a;
        return true;
    }

private:
    std::vector<size_t> _parent;
};

// A NaN would break the ordering the sort relies on, and the grid cannot turn it into a cell
// number. guide_groups leaves such words in groups of their own.
bool finite_word(const PdsGuideWord& w) noexcept
{
    return std::isfinite(w.x) && std::isfinite(w.box.x0) && std::isfinite(w.box.y0) && std::isfinite(w.box.x1) &&
           std::isfinite(w.box.y1);
}

// The pair's own tests, without the third-word test.
bool pair_may_join(const PdsGuideWord& a, const PdsGuideWord& b) noexcept
{
    // Only the first word's upright flag is tested, so the result depends on the argument order;
    // callers pass the lower index first.
    return a.upright && a.box.x0 <= b.box.x1 && b.box.x0 <= a.box.x1;
}

// The area a third word must not start in.
fz_rect widened_union(const PdsGuideWord& a, const PdsGuideWord& b, float reach) noexcept
{
    // Only the left side is widened. With a union starting at 100 and a reach of 80, the area
    // starts at 20; a third word meeting it blocks the pair when its origin is at 90, but not at
    // 105, since blocks compares with 20 + 80.
    fz_rect u = union_box(a.box, b.box);
    u.x0 -= reach;
    return u;
}

bool blocks(const PdsGuideWord& k, const fz_rect& area, float reach) noexcept
{
    return boxes_meet(k.box, area) && k.x < area.x0 + reach;
}

// Words by grid cell, for the third-word test.
class WordGrid {
public:
    WordGrid(const std::vector<PdsGuideWord>& words, const std::vector<size_t>& finite) : _words(words)
    {
        if (finite.empty())
            return;
        _area = fz_empty_rect;
        for (size_t i : finite)
            _area = fz_union_rect(_area, words[i].box);
        // About one cell per word: 100 words give a 10 by 10 grid. The least cell size below keeps
        // the divisions in clamp_col and clamp_row defined when all boxes share one x or y.
        _cols = _rows = std::clamp<int>(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(finite.size())))), 1, 512);
        _cw = std::max((_area.x1 - _area.x0) / static_cast<float>(_cols), 1e-3f);
        _ch = std::max((_area.y1 - _area.y0) / static_cast<float>(_rows), 1e-3f);
        _cells.resize(static_cast<size_t>(_cols) * static_cast<size_t>(_rows));
        for (size_t i : finite) {
            int c0, r0, c1, r1;
            span(words[i].box, c0, r0, c1, r1);
            // A word over many cells is checked on every query instead.
            if (static_cast<long>(c1 - c0 + 1) * (r1 - r0 + 1) > 64) {
                _wide.push_back(i);
                continue;
            }
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    _cells[static_cast<size_t>(r) * static_cast<size_t>(_cols) + static_cast<size_t>(c)].push_back(i);
        }
    }

    bool blocked(const fz_rect& area, float reach, size_t a, size_t b) const
    {
        auto test = [&](size_t k) { return k != a && k != b && blocks(_words[k], area, reach); };
        for (size_t k : _wide)
            if (test(k))
                return true;
        // Without finite words there are no cells and _cols is 0, so span would clamp to an upper
        // bound of -1; this return has to come first.
        if (_cells.empty() || area.x0 > _area.x1 || area.x1 < _area.x0 || area.y0 > _area.y1 || area.y1 < _area.y0)
            return false;
        int c0, r0, c1, r1;
        span(area, c0, r0, c1, r1);
        // Words and queries go through the same clamped mapping, so a word meeting the area shares
        // at least one cell with it. A word lying in several cells may be tested more than once,
        // which does not alter the answer.
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                for (size_t k : _cells[static_cast<size_t>(r) * static_cast<size_t>(_cols) + static_cast<size_t>(c)])
                    if (test(k))
                        return true;
        return false;
    }

private:
    int clamp_col(float x) const noexcept
    {
        return std::clamp(static_cast<int>(std::floor((x - _area.x0) / _cw)), 0, _cols - 1);
    }
    int clamp_row(float y) const noexcept
    {
        return std::clamp(static_cast<int>(std::floor((y - _area.y0) / _ch)), 0, _rows - 1);
    }
    void span(const fz_rect& r, int& c0, int& r0, int& c1, int& r1) const noexcept
    {
        c0 = clamp_col(r.x0);
        c1 = clamp_col(r.x1);
        r0 = clamp_row(r.y0);
        r1 = clamp_row(r.y1);
    }

    // Held by reference: the word vector must outlive the grid and keep its order, because the
    // cells store indexes into it.
    const std::vector<PdsGuideWord>& _words;
    fz_rect _area{0, 0, 0, 0};
    int _cols = 0;
    int _rows = 0;
    float _cw = 1;
    float _ch = 1;
    std::vector<std::vector<size_t>> _cells;
    std::vector<size_t> _wide;
};

std::vector<size_t> labels(DisjointSets& sets, size_t n)
{
    std::vector<size_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = sets.find(i);
    return out;
}

} // namespace

double guide_distance(const std::vector<PdsGuideWord>& words, size_t a, size_t b, float reach)
{
    const PdsGuideWord& wa = words[a];
    const PdsGuideWord& wb = words[b];
    // FLT_MAX is not below any finite cut, so a refused pair cannot join.
    if (!pair_may_join(wa, wb))
        return FLT_MAX;
    const fz_rect area = widened_union(wa, wb, reach);
    for (size_t k = 0; k < words.size(); ++k)
        if (k != a && k != b && blocks(words[k], area, reach))
            return FLT_MAX;
    return static_cast<double>(std::fabs(wa.x - wb.x));
}

std::vector<size_t> guide_groups_by_pairs(const std::vector<PdsGuideWord>& words, float reach, float cut)
{
    DisjointSets sets(words.size());
    // Each pair scans all words for a blocker, so the work grows with the cube of the word count.
    for (size_t a = 0; a < words.size(); ++a)
        for (size_t b = a + 1; b < words.size(); ++b)
            if (guide_distance(words, a, b, reach) < static_cast<double>(cut))
                sets.unite(a, b);
    return labels(sets, words.size());
}

std::vector<size_t> guide_groups(const std::vector<PdsGuideWord>& words, float reach, float cut, int thread_count)
{
    const size_t n = words.size();
    std::vector<size_t> order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (finite_word(words[i]))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return words[a].x < words[b].x; });
    const WordGrid grid(words, order);

    // Each piece of the sweep records the pairs it joins; a piece skips
    // pairs its own joins already link.
    const int pieces = thread_count > 1 ? thread_count : 1;
    const int count = static_cast<int>(order.size());
    const int chunk = count / pieces;
    // One slot more than the pieces, for the remainder. With 10 words and 4 pieces chunk is 2: a
    // range from 4 writes slot 2, a range from 8 writes slot 4. Fewer words than pieces make chunk
    // 0, and the last slot is taken without dividing.
    std::vector<std::vector<std::pair<size_t, size_t>>> joins(static_cast<size_t>(pieces) + 1);
    auto* out = &joins;
    const auto sweep = [&words, &order, &grid, out, chunk, pieces, reach, cut, n](int from, int to) {
        if (from >= to)
            return;
        const size_t slot = chunk == 0 ? static_cast<size_t>(pieces)
                                       : std::min(static_cast<size_t>(from / chunk), static_cast<size_t>(pieces));
        // Written without a lock, so ranges running at the same time must map to different slots.
        auto& found = (*out)[slot];
        DisjointSets local(n);
        for (int p = from; p < to; ++p) {
            const size_t i = order[static_cast<size_t>(p)];
            // Runs to the end of the order, not to the end of the piece, so pairs straddling two
            // pieces are found as well.
            for (size_t q = static_cast<size_t>(p) + 1; q < order.size(); ++q) {
                const size_t j = order[q];
                // Origins only grow from here, so the first one too far ends the search. With a
                // cut of 4 and origins 10, 12 and 15, the pair 10-15 stops the first scan, yet
                // 12-15 is still tried and can chain all three.
                if (!(static_cast<double>(words[j].x - words[i].x) < static_cast<double>(cut)))
                    break;
                // Back to the order of word indexes, because pair_may_join treats its two words
                // differently.
                const size_t a = std::min(i, j);
                const size_t b = std::max(i, j);
                // The cheap tests come before the grid query. Skipping a pair already linked
                // cannot change the groups, only the number of recorded joins.
                if (local.find(a) == local.find(b) || !pair_may_join(words[a], words[b]))
                    continue;
                if (grid.blocked(widened_union(words[a], words[b], reach), reach, a, b))
                    continue;
                local.unite(a, b);
                found.emplace_back(a, b);
            }
        }
    };
    if (pieces > 1)
        parallel_for(count, sweep, pieces);
    else
        sweep(0, count);

    // Pieces know only their own joins; this pass links chains that run across them.
    DisjointSets sets(n);
    for (const auto& piece : joins)
        for (const auto& [a, b] : piece)
            sets.unite(a, b);
    return labels(sets, n);
}
