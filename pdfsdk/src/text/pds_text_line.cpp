/*
 * Keeps a text line's words in reading order and derives its origin, angle, boxes and font size
 * from them. add_word and split change the word list, and update recomputes the derived values, so
 * the two must stay in step. The text, the content index and the common text state are worked out
 * from the words on each call instead of being stored. The line holds plain pointers, and split
 * hands them on without copying the words.
 */
#include "text/pds_text_line.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "text/pds_word.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

CPdsTextLine::CPdsTextLine(CPdfPage* page)
{
    set_page(page);
}

void CPdsTextLine::add_word(CPdsWord* word, bool recompute)
{
    size_t at = 0;
    // Words stay sorted by frame origin x; <= puts a newcomer behind words of equal x, so ties
    // keep their order of arrival. With recompute false the derived values are stale until update
    // is called.
    while (at < _words.size() && _words[at]->frame_origin().x <= word->frame_origin().x)
        ++at;
    _words.insert(_words.begin() + static_cast<std::ptrdiff_t>(at), word);
    if (recompute)
        update();
}

void CPdsTextLine::update()
{
    set_box(fz_rect{0, 0, 0, 0});
    _origin = fz_point{0, 0};
    set_angle(0.0f);
    if (_words.empty())
        return;
    _origin.x = _words.front()->origin().x;
    set_angle(_words.front()->angle());
    // The baseline most characters stand on; the lowest on a tie.
    std::map<float, long> totals;
    // Baselines are matched as exact floats, so 100 and 100.01 are counted apart.
    for (const CPdsWord* w : _words)
        totals[w->origin().y] += w->get_num_chars();
    // Starting at -1 lets a baseline with no characters still be chosen. The map runs upward in y
    // and only a larger total replaces the best: with 8 characters at 100 and 8 at 102, 100 stays.
    long best = -1;
    for (const auto& [y, total] : totals)
        if (total > best) {
            best = total;
            _origin.y = y;
        }
    fz_rect box = _words.front()->box();
    for (const CPdsWord* w : _words)
        box = union_box(box, w->box());
    set_box(box);
    // Both turns use the angle taken from the first word above, so that has to be set before them.
    _frame_box = turn_rect(-angle(), box);
    _frame_origin = turn_point(-angle(), _origin);
    update_font_size();
}

void CPdsTextLine::update_font_size()
{
    // Stands when the words yield no entries to choose from.
    _font_size = 10.0f;
    if (has_common_text_state(2)) {
        PdfTextState s;
        _words.front()->get_text_state(s);
        _font_size = s.font_size;
        return;
    }
    struct Entry {
        double size;
        int weight;
    };
    std::vector<Entry> entries;
    for (const CPdsWord* w : _words) {
        const int n = w->get_num_chars();
        // A uniform word is one entry weighted by its length; in a mixed word every character is
        // an entry of weight 1.
        if (w->has_uniform_text_state(2)) {
            PdfTextState s{};
            w->get_char_text_state(0, s);
            entries.push_back(Entry{s.font_size, n});
            continue;
        }
        for (int i = 0; i < n; ++i) {
            PdfTextState s{};
            w->get_char_text_state(i, s);
            entries.push_back(Entry{s.font_size, 1});
        }
    }
    if (entries.empty())
        return;
    // The heaviest single entry wins, and equal sizes are not added up: 8 characters at 10 beat 5
    // at 12. At equal weight the larger size wins, so 4 at 9 against 4 at 12 gives 12.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.size > b.size;
    });
    _font_size = static_cast<float>(entries.front().size);
}

std::unique_ptr<CPdsTextLine> CPdsTextLine::split(size_t index)
{
    auto tail = std::make_unique<CPdsTextLine>(page());
    // index is the first word of the tail and must not exceed the word count. The tail is copied
    // before resize drops those pointers here, and both halves then need their own update.
    tail->_words.assign(_words.begin() + static_cast<std::ptrdiff_t>(index), _words.end());
    _words.resize(index);
    tail->update();
    update();
    return tail;
}

float CPdsTextLine::gap_before(int index) const
{
    if (index <= 0 || static_cast<size_t>(index) >= _words.size())
        return 0.0f;
    const CPdsWord& wj = *_words[static_cast<size_t>(index)];
    const float xj = turn_point(-wj.angle(), wj.get_start_point()).x;
    float m = 0.0f;
    // Earlier words are all checked, since a long one may reach further right than the nearest.
    // With starts 0 and 60, widths 50 and 10, and this word at 75, the distances are 5 and 25,
    // giving 5. Were the first width 80, its distance of -5 would replace m.
    for (int k = index - 1; k >= 0; --k) {
        const CPdsWord& wk = *_words[static_cast<size_t>(k)];
        const float xk = turn_point(-wk.angle(), wk.get_start_point()).x;
        const float d = xj - xk - wk.advance_width();
        if (k == index - 1)
            m = d;
        else
            m = d < 0 ? d : std::min(m, d);
    }
    // The sign is dropped, so an overlap of 5 reads the same as a gap of 5.
    return std::fabs(m);
}

bool CPdsTextLine::has_common_text_state(int mask) const noexcept
{
    // False for an empty line, which lets update_font_size read the first word once this has
    // returned true.
    if (_words.empty() || !_words.front()->has_uniform_text_state(mask))
        return false;
    PdfTextState first;
    _words.front()->get_text_state(first);
    for (size_t i = 1; i < _words.size(); ++i) {
        if (!_words[i]->has_uniform_text_state(mask))
            return false;
        PdfTextState s;
        _words[i]->get_text_state(s);
        if (!equal_text_state(s, first, mask))
            return false;
    }
    return true;
}

std::u16string CPdsTextLine::text() const
{
    std::u16string out;
    for (const CPdsWord* w : _words) {
        // Skipping empty words avoids doubled spaces: "ab", "" and "c" give "ab c".
        if (w->text().empty())
            continue;
        if (!out.empty())
            out += u' ';
        out += w->text();
    }
    return out;
}

bool CPdsTextLine::is_small() const noexcept
{
    const float limit = params()[kParamPageFontSize] * params()[kParamLineExtentFactor];
    // A lone word is small whatever its extent. Otherwise only the extent along the text counts,
    // below 40 * 10 = 400 by default; a slanted line must stay below 200 both ways.
    if (_words.size() == 1)
        return true;
    const float width = box().x1 - box().x0;
    const float height = box().y1 - box().y0;
    if (is_horizontal())
        return limit > width;
    if (is_vertical())
        return limit > height;
    return limit / 2 > width && limit / 2 > height;
}

int CPdsTextLine::first_content_index() const noexcept
{
    // Words are ordered by position, not by content, so all of them are compared. A line without
    // words reports INT_MAX.
    int best = INT_MAX;
    for (const CPdsWord* w : _words)
        best = std::min(best, w->first_content_index());
    return best;
}

void CPdsTextLine::GetBBox(PdfRect* bbox)
{
    element_bbox(*this, bbox, "CPdsElement::GetBBox");
}

void CPdsTextLine::GetQuad(PdfQuad* quad)
{
    element_quad(*this, quad, "CPdsElement::GetQuad");
}

int CPdsTextLine::GetText(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(text(), buffer, len);
}

void CPdsTextLine::GetTextState(PdfTextState* text_state)
{
    if (!text_state)
        KV_PDF_RAISE("CPdsTextLine::GetTextState", kPdfErrorMalformedInput);
    if (_words.empty()) {
        *text_state = PdfTextState{};
        return;
    }
    // The first word speaks for the line, even where later words differ.
    _words.front()->get_text_state(*text_state);
}

int CPdsTextLine::GetNumWords()
{
    return num_cast<int>(_words.size());
}

PdsWord* CPdsTextLine::GetWord(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= _words.size())
        KV_PDF_RAISE("CPdsTextLine::GetWord", kPdfErrorIndexOutOfBounds);
    return _words[static_cast<size_t>(index)];
}
