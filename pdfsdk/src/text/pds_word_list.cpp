#include "text/pds_word_list.h"

#include "api/pdf_exception.h"
#include "content/pdf_font.h"
#include "content/pds_content.h"
#include "content/pds_form.h"
#include "content/pds_text.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "sdk/pdf_geometry.h"
#include "sdk/pdf_utils.h"

#include <cmath>

namespace {

bool is_none(float value) noexcept
{
    return float_equal(value, -1.0f);
}

} // namespace

const std::vector<std::unique_ptr<CPdsWord>>& CPdsWordList::words() const noexcept
{
    return _extractor.get_words();
}

int CPdsWordList::GetNumWords()
{
    return num_cast<int>(words().size());
}

PdsWord* CPdsWordList::GetWord(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= words().size())
        KV_PDF_RAISE("CPdsWordList::GetWord", kPdfErrorMalformedInput);
    return words()[static_cast<size_t>(index)].get();
}

int CPdsWordList::Release()
{
    return _extractor.release();
}

CPdfWordExtractor::CPdfWordExtractor(CPdfPage& page, int key)
    : _page(page)
    , _key(key)
    , _params(default_extraction_params())
{
    _page.retain();
}

CPdfWordExtractor::~CPdfWordExtractor() = default;

int CPdfWordExtractor::release()
{
    if (_refs == 0)
        return 0;
    if (_refs > 1)
        return --_refs;
    _refs = 0;
    CPdfPage& page = _page;
    const int key = _key;
    if (page.ref_count() > 1) {
        page.release();
        page.remove_word_extractor(key); // destroys this extractor
        return 0;
    }
    // The page's last reference: the page goes and takes its extractors.
    page.release();
    return 0;
}

CPdsWordList* CPdfWordExtractor::extract()
{
    CPdsContent* content = _page.content();
    const fz_matrix m0 = _page.page_matrix();
    const fz_rect c0 = fz_transform_rect(to_fz_rect(_page.get_crop_box()), m0);
    _words.clear();
    _pending.clear();
    if (content)
        walk_content(*content, m0, c0);
    _list = std::make_unique<CPdsWordList>(*this);
    return _list.get();
}

void CPdfWordExtractor::walk_content(CPdsContent& content, const fz_matrix& matrix, const fz_rect& clip)
{
    for (int i = 0; i < content.size(); ++i) {
        CPdsPageObject& object = content.at(i);
        if (object.kind() == kPdsPageText) {
            process_text_object(static_cast<CPdsText&>(object), matrix, clip);
        } else if (object.kind() == kPdsPageForm) {
            auto& form = static_cast<CPdsForm&>(object);
            fz_rect form_clip = clip;
            fz_rect own;
            if (clip_box(form, own))
                form_clip = fz_intersect_rect(form_clip, fz_transform_rect(own, matrix));
            walk_content(form.form_content(), fz_concat(form.form_matrix(), matrix), form_clip);
        }
    }
    flush();
}

void CPdfWordExtractor::process_text_object(CPdsText& text, const fz_matrix& matrix, const fz_rect& clip)
{
    process_text_runs(cut_text_object(&_page, text, matrix, clip, _params));
}

void CPdfWordExtractor::process_text_runs(std::vector<std::unique_ptr<CPdsTextRun>> runs)
{
    const float tolerance = _params[kParamAngleTolerance];
    const float baseline = _params[kParamBaselineTolerance];
    if (!_pending.empty() && !runs.empty() &&
        std::fabs(_pending.front()->angle() - runs.front()->angle()) > tolerance)
        flush();
    for (auto& s : runs) {
        if (!_pending.empty()) {
            const CPdsTextRun& r = *_pending.back();
            if (std::fabs(s->angle() - r.angle()) > tolerance) {
                flush();
            } else {
                const float ys = turn_point(-s->angle(), s->origin()).y;
                const float yr = turn_point(-s->angle(), r.origin()).y;
                if (std::min(s->font_size(), r.font_size()) * baseline < std::fabs(ys - yr))
                    flush();
            }
        }
        size_t at = _pending.size();
        while (at > 0 && _pending[at - 1]->origin().x > s->origin().x)
            --at;
        _pending.insert(_pending.begin() + static_cast<std::ptrdiff_t>(at), std::move(s));
    }
}

void CPdfWordExtractor::flush()
{
    if (_pending.empty())
        return;
    build_words();
    _pending.clear();
}

float CPdfWordExtractor::run_end_x(const CPdsTextRun& run, float angle) const
{
    const int last = run.end() - 1;
    fz_point origin{0, 0};
    run.get_char_origin(last, origin);
    float width = 0.0f;
    if (const CPdfFont* font = run.font()) {
        const unsigned code = static_cast<unsigned>(run.get_char_code(last));
        const fz_matrix m = run.char_matrix();
        const float w = glyph_advance_1000(*font, code) * run.text_object().run().params.font_size / 1000.0f;
        width = w * (std::sqrt(m.a * m.a + m.b * m.b) + std::sqrt(m.c * m.c + m.d * m.d)) / 2.0f;
    }
    return turn_point(-angle, origin).x + width;
}

void CPdfWordExtractor::build_words()
{
    float common = -1.0f;
    for (const auto& run : _pending) {
        const float g = run->min_char_gap();
        if (!is_none(g))
            common = is_none(common) ? g : std::min(common, g);
    }
    const size_t first_new = _words.size();
    CPdsWord* w = nullptr;
    for (auto& r : _pending) {
        bool must_start = false;
        if (w) {
            const CPdsTextRun& l = w->last_run();
            must_start = ((l.flags() & kTextFlagUnicode) && !(r->flags() & kTextFlagUnicode)) ||
                         ((l.flags() & kTextFlagNoUnicode) && !(r->flags() & kTextFlagNoUnicode));
        }
        if (r->flags() & kTextFlagWhiteSpace) {
            if (w)
                w->add_trailing_space(std::move(r));
            else
                r.reset();
            continue;
        }
        if (!w || must_start) {
            _words.push_back(std::make_unique<CPdsWord>(std::move(r)));
            w = _words.back().get();
            continue;
        }
        const CPdsTextRun& l = w->last_run();
        const float e = run_end_x(l, w->angle());
        fz_point b{0, 0};
        r->get_char_origin(r->first(), b);
        const float gap = turn_point(-w->angle(), b).x - e;
        float t = _params[kParamWordSpaceFactor] * std::min(r->space_width(), l.space_width());
        if (!is_none(common))
            t = std::min(t, r->font_size() * _params[kParamWordGapFontFactor] + common);
        if (gap < t) {
            w->join(std::move(r));
        } else {
            _words.push_back(std::make_unique<CPdsWord>(std::move(r)));
            w = _words.back().get();
        }
    }
    for (auto& word : _words)
        word->set_page(&_page);
    for (size_t i = first_new; i < _words.size(); ++i)
        _words[i]->update_font_size();
}
