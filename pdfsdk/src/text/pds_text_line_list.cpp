/*
 * Turns the words of one page into text lines and hands them out through a counted list.
 * Extraction measures character widths first, since both the column rules and the join limits are
 * scaled by them, then joins words backwards into lines, cuts those at wide gaps and sorts the
 * result. The list holds no lines itself: it forwards to the extractor, which owns the lines and
 * the list alike. Lines point at words owned by the word extractor, so a reference on that one and
 * on the page is held while lines exist.
 */
#include "text/pds_text_line_list.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "sdk/pdf_utils.h"
#include "text/pds_guide_groups.h"
#include "text/pds_word_list.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Truncates toward zero instead of rounding: 12.349 becomes 1234.9, then 1234, then 12.34. Sizes
// differing only past the second decimal thus share one font entry.
float cut2(float value) noexcept
{
    return static_cast<float>(std::trunc(static_cast<double>(value) * 100.0)) / 100.0f;
}

} // namespace

int CPdsTextLineList::GetNumTextLines()
{
    return num_cast<int>(_extractor.lines().size());
}

PdsTextLine* CPdsTextLineList::GetTextLine(int index)
{
    // The negative test comes first, because the cast would turn -1 into a huge index. The
    // returned line stays the extractor's and is gone after the next extract().
    if (index < 0 || static_cast<size_t>(index) >= _extractor.lines().size())
        KV_PDF_RAISE("CPdsTextLineList::GetTextLine", kPdfErrorMalformedInput);
    return _extractor.lines()[static_cast<size_t>(index)].get();
}

int CPdsTextLineList::Release()
{
    // The last release can destroy the extractor and with it this list, so no member may be used
    // after the call.
    return _extractor.release();
}

// Takes plain pointers to the words; the reference on their extractor keeps them alive. The own
// count starts at 0, so whoever hands the extractor out has to call retain().
CPdfTextLineExtractor::CPdfTextLineExtractor(CPdfPage& page, CPdsWordList& words, int key)
    : _page(page)
    , _key(key)
    , _word_extractor(&words.extractor())
    , _params(default_extraction_params())
{
    for (const auto& w : words.words())
        _words.push_back(w.get());
    _page.retain();
    _word_extractor->retain();
}

CPdfTextLineExtractor::~CPdfTextLineExtractor()
{
    // Lines go before the word extractor is released, as they refer to its words. After detach()
    // the pointer is null and nothing is released here.
    _lines.clear();
    _list.reset();
    if (CPdfWordExtractor* words = _word_extractor) {
        _word_extractor = nullptr;
        words->release();
    }
}

int CPdfTextLineExtractor::release()
{
    if (_refs == 0)
        return 0;
    if (_refs > 1)
        return --_refs;
    _refs = 0;
    // Page and key are copied out first because removing the extractor destroys this object, after
    // which no member can be read. With other references on the page, the page lives on and only
    // the extractor is removed from it; otherwise dropping the page's last reference comes last.
    CPdfPage& page = _page;
    const int key = _key;
    if (page.ref_count() > 1) {
        page.release();
        page.remove_text_line_extractor(key); // destroys this extractor
        return 0;
    }
    page.release();
    return 0;
}

CPdsTextLineList* CPdfTextLineExtractor::extract()
{
    _page.parse_content();
    _lines.clear();
    extract_lines();
    _list = std::make_unique<CPdsTextLineList>(*this);
    return _list.get();
}

void CPdfTextLineExtractor::extract_lines()
{
    // The order of the steps matters: font info sets the page character width that find_guides()
    // scales by, and build_lines() tests against the rules found there.
    for (size_t i = 0; i < _words.size(); ++i)
        _words[i]->set_list_position(num_cast<int>(i));
    collect_font_info();
    find_guides();
    build_lines();
    const size_t built = _lines.size();
    // Only the lines built so far are visited. Walking j downwards means a tail split off has had
    // its inner gaps tested already, so the appended lines need no second pass.
    for (size_t li = built; li-- > 0;) {
        CPdsTextLine* line = _lines[li].get();
        for (size_t j = line->words().size(); j-- > 1;) {
            const auto& words = line->words();
            if (line->gap_before(static_cast<int>(j)) > gap_char_width(*words[j - 1], *words[j]))
                _lines.push_back(line->split(j));
        }
    }
    // Stable, so equal keys keep the order of the word list on every run.
    std::stable_sort(_lines.begin(), _lines.end(), [](const auto& a, const auto& b) {
        return a->first_content_index() < b->first_content_index();
    });
    // The rules serve line building only; guides() is empty once extraction is done.
    _guide_refs.clear();
    _guides.clear();
}

// The pointer leads into _fonts and is void after the next push_back. The size has to be passed
// through cut2 first, as the stored ones were.
PdfFontInfo* CPdfTextLineExtractor::find_font_info(const CPdfFont* font, float size) noexcept
{
    for (PdfFontInfo& info : _fonts)
        if (info.font == font && float_equal(info.font_size, size))
            return &info;
    return nullptr;
}

void CPdfTextLineExtractor::collect_font_info()
{
    _fonts.clear();
    const int mode = num_cast<int>(_params[kParamCharWidthMode]);
    std::map<float, long> tally;
    bool any = false;
    for (const CPdsWord* word : _words) {
        for (const auto& run : word->runs()) {
            any = true;
            const int n = run->num_chars();
            const float s = cut2(run->font_size());
            CPdfFont* font = run->font();
            PdfFontInfo* info = find_font_info(font, s);
            if (info) {
                for (int i = run->first(); i < run->end(); ++i) {
                    const float w = run->char_advance(i);
                    info->largest_width = std::max(info->largest_width, w);
                    info->smallest_width = std::min(info->smallest_width, w);
                    // Mode 0 halves towards each new width, so later characters weigh more: from
                    // 4, widths 6 and 8 give 5 and then 6.5. Mode -1 keeps the largest; in other
                    // modes the width set at creation stays.
                    if (mode == 0)
                        info->char_width = (w + info->char_width) / 2.0f;
                    else if (mode == -1)
                        info->char_width = std::max(info->largest_width, info->char_width);
                }
                info->char_count += n;
            } else {
                PdfFontInfo made;
                made.font = font;
                made.font_size = s;
                made.space_width = run->space_width();
                for (int i = run->first(); i < run->end(); ++i) {
                    const float w = run->char_advance(i);
                    made.largest_width = made.smallest_width = w;
                    if (mode == 0 || mode == -1)
                        made.char_width = w;
                    else if (mode == -2)
                        made.char_width = made.space_width;
                    else
                        made.char_width = static_cast<float>(mode) * s;
                }
                made.char_count = n;
                _fonts.push_back(made);
                info = &_fonts.back();
            }
            // Counted under the width the entry has at this moment, so one font can add to several
            // widths as its average moves.
            tally[cut2(info->char_width)] += n;
        }
    }
    if (!any)
        return;
    long best = -1;
    // The map runs from narrow to wide and the test is strict, so on a tie the narrower width
    // wins: 30 characters each at 4.5 and 5.0 give 4.5.
    for (const auto& [width, count] : tally)
        if (count > best) {
            best = count;
            _params[kParamPageCharWidth] = width;
        }
}

float CPdfTextLineExtractor::edge_char_width(const CPdsWord& word, bool at_start) noexcept
{
    // A word without runs has no font to look up; half its box height stands in.
    if (word.runs().empty())
        return (word.box().y1 - word.box().y0) / 2.0f;
    const CPdsTextRun& run = at_start ? *word.runs().front() : *word.runs().back();
    const PdfFontInfo* info = find_font_info(run.font(), cut2(run.font_size()));
    return info ? info->char_width : 0.0f;
}

// Compares the last run of a with the first run of b, the two edges facing the gap, and takes the
// wider, so a small font beside a large one does not shrink the limit.
float CPdfTextLineExtractor::gap_char_width(const CPdsWord& a, const CPdsWord& b) noexcept
{
    return std::max(edge_char_width(a, false), edge_char_width(b, true));
}

void CPdfTextLineExtractor::find_guides()
{
    _guides.clear();
    _guide_refs.clear();
    const size_t n = _words.size();
    if (n < 5)
        return;
    const int threads = num_cast<int>(_params[kParamThreadCount]);
    const float reach = _params[kParamPageCharWidth] * _params[kParamGuideOffsetFactor];
    std::vector<PdsGuideWord> starts;
    starts.reserve(n);
    for (const CPdsWord* w : _words)
        starts.push_back(PdsGuideWord{w->frame_box(), w->frame_origin().x, w->is_horizontal() || w->is_vertical()});
    const std::vector<size_t> group_of = guide_groups(starts, reach, _params[kParamGuideClusterDistance], threads);

    std::map<size_t, std::vector<size_t>> members;
    for (size_t i = 0; i < n; ++i)
        members[group_of[i]].push_back(i);
    std::vector<const std::vector<size_t>*> groups;
    for (const auto& [first, list] : members)
        if (list.size() >= 2)
            groups.push_back(&list);
    std::stable_sort(groups.begin(), groups.end(), [](const auto* a, const auto* b) { return a->size() > b->size(); });
    for (const auto* group : groups) {
        if (group->size() < 5)
            continue;
        fz_rect u = _words[group->front()]->frame_box();
        for (size_t i : *group)
            u = union_box(u, _words[i]->frame_box());
        // The rule runs the full height of the group's joint box, reach to its left: x0 of 72 with
        // a reach of 5 puts it at 67. These are frame coordinates; the first word's angle turns
        // the ends for the second pair.
        const float x = u.x0 - reach;
        auto rule = std::make_unique<CPdsLine>();
        rule->set_end_points(fz_point{x, u.y1}, fz_point{x, u.y0});
        const float angle = _words[group->front()]->angle();
        rule->set_points(turn_point(angle, rule->start()), turn_point(angle, rule->end()));
        rule->update_box();
        _guide_refs.push_back(rule.get());
        _guides.push_back(std::move(rule));
    }
}

void CPdfTextLineExtractor::build_lines()
{
    size_t end = _words.size();
    // Each round opens a line with the last unused word, so it always advances and each word lands
    // in exactly one line. The first refusal closes the line; words further ahead are not tried
    // for it.
    while (end > 0) {
        auto line = std::make_unique<CPdsTextLine>(&_page);
        line->add_word(_words[end - 1], true);
        size_t start = end - 1;
        CPdsTextLine* current = line.get();
        _lines.push_back(std::move(line));
        while (start > 0 && can_prepend(*current, *_words[start - 1], start - 1)) {
            current->add_word(_words[start - 1], true);
            --start;
        }
        end = start;
    }
}

bool CPdfTextLineExtractor::can_prepend(const CPdsTextLine& line, const CPdsWord& word, size_t remaining_end) noexcept
{
    if (!float_equal(line.angle(), word.angle()))
        return false;
    const fz_rect& lb = line.frame_box();
    const fz_rect& wb = word.frame_box();
    const fz_point lo = line.frame_origin();
    const fz_point wo = word.frame_origin();
    const float t = 0.2f * line.font_size();
    // Either close baselines or vertical overlap will do. The overlap has a slack of a fifth of
    // the line's font size, so at size 10 boxes up to 2 apart still pass.
    const bool baselines_close = std::min(line.font_size(), word.font_size()) * line.params()[kParamBaselineTolerance] >=
                                 std::fabs(lo.y - wo.y);
    if (!baselines_close && !(lb.y1 + t >= wb.y0 && wb.y1 >= lb.y0 - t))
        return false;
    if (!(wo.x < lo.x))
        return false;
    const fz_rect gap = wb.x0 <= lb.x0 ? gap_rect(wb, lb) : gap_rect(lb, wb);
    const bool word_right = wb.x0 > lb.x0;
    // The word's origin lies in front, yet its box may start further right than the line's. The
    // neighbours are chosen by box, so that the widths belong to the edges at the gap.
    const CPdsWord& left = word_right ? *line.words().back() : word;
    const CPdsWord& right = word_right ? word : *line.words().front();
    float limit = _params[kParamMaxJoinGap];
    if (limit == 0.0f)
        limit = _params[kParamJoinGapFactor] * gap_char_width(left, right);
    if (gap.x1 - gap.x0 > limit)
        return false;
    // With differing baselines the joint box must be free of foreign text. It is shrunk by a fifth
    // of the larger size at top and bottom, so neighbouring rows that just touch do not count: at
    // size 10, 100 to 114 becomes 102 to 112. Unused words lie before remaining_end and used ones
    // are in _lines, so the two loops cover both; the line itself is already in _lines and must be
    // left out.
    if (!float_equal(lo.y, wo.y)) {
        const float grow = 0.2f * std::max(line.font_size(), word.font_size());
        fz_rect r = union_box(lb, wb);
        r.y1 -= grow;
        r.y0 += grow;
        for (size_t i = 0; i < remaining_end; ++i)
            if (boxes_meet(_words[i]->frame_box(), r))
                return false;
        for (const auto& other : _lines)
            if (other.get() != &line && boxes_meet(other->frame_box(), r))
                return false;
    }
    return !rule_crosses(gap, _guide_refs);
}
