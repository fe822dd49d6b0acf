#include "text/pds_word.h"

#include "api/pdf_exception.h"
#include "content/pdf_font.h"
#include "content/pds_text.h"
#include "document/pdf_page.h"
#include "sdk/pdf_geometry.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool same_color_state(const PdfColorState& a, const PdfColorState& b) noexcept
{
    return a.fill_type == b.fill_type && a.stroke_type == b.stroke_type && a.fill_opacity == b.fill_opacity &&
           a.stroke_opacity == b.stroke_opacity && a.fill_color == b.fill_color && a.stroke_color == b.stroke_color;
}

bool same_font(PdfFont* a, PdfFont* b) noexcept
{
    if (a == b)
        return true;
    if (!b)
        return false;
    try {
        return static_cast<const CPdfFont*>(a)->equals(static_cast<const CPdfFont*>(b));
    } catch (...) {
        // A font whose stand-in cannot be looked up compares by identity.
        return false;
    }
}

// Truncated to two decimals.
float word_cut2(float value) noexcept
{
    return static_cast<float>(std::trunc(static_cast<double>(value) * 100.0)) / 100.0f;
}

} // namespace

bool equal_text_state(const PdfTextState& a, const PdfTextState& b, int mask) noexcept
{
    // A spacing set on one side only (a word that needs it) leaves the
    // states alike; two fonts alike by the font layer's rule are one font.
    const auto spacing_differs = [](float x, float y) { return x != 0 && y != 0 && !float_equal(x, y); };
    if ((mask & 0x01) && a.font && !same_font(a.font, b.font))
        return false;
    if ((mask & 0x02) && !float_equal(a.font_size, b.font_size))
        return false;
    if ((mask & 0x04) && spacing_differs(a.word_spacing, b.word_spacing))
        return false;
    if ((mask & 0x08) && spacing_differs(a.char_spacing, b.char_spacing))
        return false;
    if ((mask & 0x10) && !same_color_state(a.color_state, b.color_state))
        return false;
    if ((mask & 0x20) && a.flags != b.flags)
        return false;
    return true;
}

void element_bbox(const CPdsElement& element, PdfRect* bbox, const char* function)
{
    if (!bbox)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    element.get_user_bbox(*bbox);
}

void element_quad(const CPdsElement& element, PdfQuad* quad, const char* function)
{
    if (!quad)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    element.get_user_quad(*quad);
}

CPdsWord::CPdsWord(std::unique_ptr<CPdsTextRun> run)
{
    _text = run->text();
    _origin = run->origin();
    set_box(run->box());
    set_angle(run->angle());
    set_page(run->page());
    _flags = (run->flags() & kTextFlagNoUnicode) ? kWordFlagNoUnicode : 0;
    _runs.push_back(std::move(run));
    update_frame();
}

CPdsWord::CPdsWord(CPdfPage* page)
{
    set_page(page);
}

void CPdsWord::update_frame() noexcept
{
    _frame_box = turn_rect(-angle(), box());
    _frame_origin = turn_point(-angle(), _origin);
}

void CPdsWord::join(std::unique_ptr<CPdsTextRun> run)
{
    _text += run->text();
    set_box(union_box(box(), run->box()));
    _runs.push_back(std::move(run));
    _frame_box = turn_rect(-angle(), box());
}

void CPdsWord::update()
{
    if (_runs.empty())
        return;
    const CPdsTextRun& first = *_runs.front();
    _origin = first.origin();
    _text = first.text();
    set_box(first.box());
    set_angle(first.angle());
    if (first.flags() & kTextFlagNoUnicode)
        _flags |= kWordFlagNoUnicode;
    for (size_t i = 1; i < _runs.size(); ++i) {
        _text += _runs[i]->text();
        set_box(union_box(box(), _runs[i]->box()));
    }
    update_frame();
    update_font_size();
}

void CPdsWord::update_font_size()
{
    _font_size = 10.0f;
    if (has_uniform_text_state(2)) {
        PdfTextState s;
        get_text_state(s);
        _font_size = s.font_size;
        return;
    }
    struct Entry {
        float size;
        int count;
    };
    std::vector<Entry> entries;
    const int n = get_num_chars();
    for (int i = 0; i < n; ++i) {
        PdfTextState s{};
        get_char_text_state(i, s);
        const float f = s.font_size;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return std::fabs(word_cut2(e.size) - word_cut2(f)) <= 0.2f; });
        if (it != entries.end())
            ++it->count;
        else
            entries.push_back(Entry{f, 1});
    }
    if (entries.empty())
        return;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.count != b.count ? a.count > b.count : a.size > b.size;
    });
    _font_size = entries.front().size;
}

std::unique_ptr<CPdsWord> CPdsWord::split(int position)
{
    if (position <= 0 || static_cast<size_t>(position) >= _text.size())
        return nullptr;
    size_t total = 0;
    size_t run_index = 0;
    int split_char = -1;
    bool first_char = true;
    for (size_t r = 0; r < _runs.size() && split_char < 0; ++r) {
        for (int i = _runs[r]->first(); i < _runs[r]->end(); ++i) {
            total += _runs[r]->get_char_text(i).size();
            if (total > static_cast<size_t>(position)) {
                if (first_char)
                    return nullptr;
                split_char = i;
                run_index = r;
                break;
            }
            first_char = false;
        }
    }
    if (split_char < 0)
        return nullptr;
    auto tail = std::make_unique<CPdsWord>(page());
    size_t move_from = run_index;
    if (split_char != _runs[run_index]->first()) {
        tail->_runs.push_back(_runs[run_index]->split(split_char));
        move_from = run_index + 1;
    }
    for (size_t r = move_from; r < _runs.size(); ++r)
        tail->_runs.push_back(std::move(_runs[r]));
    _runs.resize(move_from);
    for (auto& t : _trailing)
        tail->_trailing.push_back(std::move(t));
    _trailing.clear();
    tail->update();
    update();
    return tail;
}

int CPdsWord::get_num_chars() const noexcept
{
    int n = 0;
    for (const auto& r : _runs)
        n += r->num_chars();
    return n;
}

const CPdsTextRun* CPdsWord::run_of_char(int index, int& object_index) const noexcept
{
    if (index < 0)
        return nullptr;
    int before = 0;
    for (const auto& r : _runs) {
        if (index < before + r->num_chars()) {
            object_index = r->first() + index - before;
            return r.get();
        }
        before += r->num_chars();
    }
    return nullptr;
}

bool CPdsWord::get_char_text_state(int index, PdfTextState& out) const noexcept
{
    int object_index = 0;
    const CPdsTextRun* run = run_of_char(index, object_index);
    if (!run)
        return false;
    out = run->text_state();
    return true;
}

void CPdsWord::get_text_state(PdfTextState& out) const noexcept
{
    out = PdfTextState{};
    if (!_runs.empty())
        out = _runs.front()->text_state();
}

bool CPdsWord::has_uniform_text_state(int mask) const noexcept
{
    if (_runs.empty())
        return false;
    const PdfTextState& first = _runs.front()->text_state();
    for (size_t i = 1; i < _runs.size(); ++i)
        if (!equal_text_state(_runs[i]->text_state(), first, mask))
            return false;
    return true;
}

fz_point CPdsWord::get_start_point() const noexcept
{
    fz_point p{box().x0, box().y1};
    if (!_runs.empty())
        _runs.front()->get_char_origin(_runs.front()->first(), p);
    return p;
}

float CPdsWord::advance_width() const
{
    if (_runs.empty())
        return box().x1 - box().x0;
    const CPdsTextRun& last = *_runs.back();
    fz_point end_origin{0, 0};
    last.get_char_origin(last.end() - 1, end_origin);
    const float end_x = turn_point(-angle(), end_origin).x + last.char_advance(last.end() - 1);
    return end_x - turn_point(-angle(), get_start_point()).x;
}

int CPdsWord::first_content_index() const noexcept
{
    int best = INT_MAX;
    for (const auto& r : _runs)
        best = std::min(best, r->first_content_index());
    return best;
}

void CPdsWord::GetBBox(PdfRect* bbox)
{
    element_bbox(*this, bbox, "CPdsElement::GetBBox");
}

void CPdsWord::GetQuad(PdfQuad* quad)
{
    element_quad(*this, quad, "CPdsElement::GetQuad");
}

int CPdsWord::GetText(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(_text, buffer, len);
}

int CPdsWord::GetCharCode(int index)
{
    int object_index = 0;
    const CPdsTextRun* run = run_of_char(index, object_index);
    return run ? run->get_char_code(object_index) : 0;
}

int CPdsWord::GetCharText(int index, char16_t* buffer, int len)
{
    int object_index = 0;
    const CPdsTextRun* run = run_of_char(index, object_index);
    if (!run)
        return 0;
    return copy_wstring_to_buffer(run->get_char_text(object_index), buffer, len);
}

void CPdsWord::GetCharTextState(int index, PdfTextState* text_state)
{
    if (!text_state)
        KV_PDF_RAISE("CPdsWord::GetCharTextState", kPdfErrorMalformedInput);
    get_char_text_state(index, *text_state);
}

void CPdsWord::GetCharBBox(int index, PdfRect* bbox)
{
    if (!bbox)
        KV_PDF_RAISE("CPdsWord::GetCharBBox", kPdfErrorMalformedInput);
    int object_index = 0;
    const CPdsTextRun* run = run_of_char(index, object_index);
    fz_rect box;
    if (!run || !run->get_char_bbox(object_index, box)) {
        *bbox = PdfRect{0, 0, 0, 0};
        return;
    }
    // Reported in user space, like the word's own box.
    const fz_matrix to_user = page() ? fz_invert_matrix(page()->page_matrix()) : fz_identity;
    *bbox = to_pdf_rect(fz_transform_rect(box, to_user));
}

int CPdsWord::GetNumTextRuns()
{
    return num_cast<int>(_runs.size());
}

PdsTextRun* CPdsWord::GetTextRun(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= _runs.size())
        KV_PDF_RAISE("CPdsWord::GetTextRun", kPdfErrorIndexOutOfBounds);
    return _runs[static_cast<size_t>(index)].get();
}
