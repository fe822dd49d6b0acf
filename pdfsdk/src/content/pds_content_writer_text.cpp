// CPdsContentWriter's text objects: font, text state, position and the
// show operator of each run.
#include "content/pds_content_writer.h"

#include "content/pdf_font.h"
#include "content/pds_content_writer_compare.h"
#include "content/pds_text.h"

#include <cmath>

using pds_content_writer::float_eq;
using pds_content_writer::matrix_eq;

namespace {

constexpr const char* kWriterTextFunction = "CPdsContentWriter::write";
// Content-space distance under which two pen positions are the same.
constexpr float kAdvanceTolerance = 0.001f;

void append_literal(std::string& out, std::string_view bytes)
{
    out += '(';
    for (const char ch : bytes) {
        switch (ch) {
        case '(':
        case ')':
        case '\\':
            out += '\\';
            out += ch;
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += ch;
        }
    }
    out += ')';
}

void append_hex(std::string& out, std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '<';
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    out += '>';
}

} // namespace

std::string CPdsContentWriter::take_run()
{
    PendingRun& run = _run;
    if (!run.raw.empty()) {
        if (run.hex)
            append_hex(run.encoded, run.raw);
        else
            append_literal(run.encoded, run.raw);
        run.raw.clear();
    }
    std::string shown;
    if (!run.encoded.empty()) {
        if (run.array) {
            shown += '[';
            shown += run.encoded;
            shown += "]TJ\n";
        } else {
            shown = std::move(run.encoded);
            shown += "Tj\n";
        }
    }
    run = PendingRun{};
    return shown;
}

void CPdsContentWriter::flush_run()
{
    _out += take_run();
}

void CPdsContentWriter::append_run_number(double value)
{
    // Two numbers in a row need a space between them; a string does not.
    if (_run.last_was_number)
        _run.encoded += ' ';
    append_number(_run.encoded, value);
    _run.last_was_number = true;
}

void CPdsContentWriter::append_run_string(std::string_view bytes, bool hex)
{
    if (hex)
        append_hex(_run.encoded, bytes);
    else
        append_literal(_run.encoded, bytes);
    _run.last_was_number = false;
}

bool CPdsContentWriter::write_text_position(const fz_matrix& m, bool follows_previous)
{
    // A run the source left at the pen after the run before it goes on in
    // the same show operator, while that is still where the pen stands: a
    // move computed from MuPDF's widths would shift it in readers that
    // measure a little differently.
    if (follows_previous && _text_next && m.a == _text_next->a && m.b == _text_next->b && m.c == _text_next->c &&
        m.d == _text_next->d && std::fabs(m.e - _text_next->e) <= kAdvanceTolerance &&
        std::fabs(m.f - _text_next->f) <= kAdvanceTolerance)
        return true;
    flush_run();
    const fz_matrix& ctm = _state.ctm;
    if (ctm.a * ctm.d - ctm.b * ctm.c == 0.0f)
        KV_PDF_RAISE(kWriterTextFunction, kPdfErrorNotImplemented);
    const fz_matrix target = matrix_eq(ctm, fz_identity) ? m : relative_matrix(m, ctm);
    if (_line.a * _line.d - _line.b * _line.c != 0.0f) {
        const fz_matrix n = relative_matrix(target, _line);
        if (std::fabs(n.a - 1) < 1e-6f && std::fabs(n.d - 1) < 1e-6f && std::fabs(n.b) < 1e-6f &&
            std::fabs(n.c) < 1e-6f) {
            float tx = n.e;
            float ty = n.f;
            if (_line.b == 0 && _line.c == 0) {
                // The operands with which the reader's float arithmetic
                // (fz_pre_translate) lands on the target exactly.
                const fz_matrix line = _line;
                tx = static_cast<float>(shortest_reading_back(n.e, [&](float x) {
                    const float moved = x * line.a;
                    return line.e + moved == target.e;
                }));
                ty = static_cast<float>(shortest_reading_back(n.f, [&](float y) {
                    const float moved = y * line.d;
                    return line.f + moved == target.f;
                }));
            }
            // After a show the pen is no longer at the line: even 0 0 Td moves it.
            if (!_text_next && fz_pre_translate(_line, tx, ty).e == _line.e &&
                fz_pre_translate(_line, tx, ty).f == _line.f)
                return false;
            number(tx);
            _out += ' ';
            number(ty);
            _out += " Td\n";
            // As the reader moves the line matrix.
            _line = fz_pre_translate(_line, tx, ty);
            _text_next.reset();
            return false;
        }
    }
    matrix(target);
    _out += "Tm\n";
    _line = target;
    _text_next.reset();
    return false;
}

void CPdsContentWriter::write_text(const CPdsText& text)
{
    const PdsTextRunData& run = text.run();
    const PdsTextParams& params = run.params;
    const CPdfFont* font = params.font;
    if (font && font->dict() && font->font_type() == kFontUnknownType) {
        log_skipped("text in a font of unknown type");
        return;
    }
    // What the object's marks, clip and state wrote since it began comes
    // after the run collected before it.
    if (_run_mark != std::string::npos && _run_mark <= _out.size() && _run_mark != _out.size())
        _out.insert(_run_mark, take_run());
    _run_mark = std::string::npos;
    const bool clipping = params.render_mode >= 4 && params.render_mode <= 7;
    if (clipping && !_text_clip_saved) {
        // The clip the text makes at ET needs a level of its own to end.
        push();
        _text_clip_saved = true;
    }
    begin_text();
    if (clipping)
        _text_clip_saved = true;

    // The run's strings between its adjustments, hex when a code needs it.
    bool hex = false;
    std::vector<std::string> strings(1);
    std::vector<double> kernings;
    const float size = params.font_size;
    for (const PdsTextRunData::Item& item : run.items) {
        if (item.code == PdsTextRunData::kKerning) {
            const double k = size == 0 ? 0.0 : -static_cast<double>(item.position) * 1000.0 / size;
            // The number the parse turns into this adjustment again.
            kernings.push_back(
                shortest_reading_back(k, [&](float v) { return -v * size / 1000.0f == item.position; }));
            strings.emplace_back();
            continue;
        }
        std::string& bytes = strings.back();
        const std::size_t before = bytes.size();
        if (font)
            font->append_code(bytes, item.code);
        else
            bytes.push_back(static_cast<char>(item.code & 0xFF));
        if (bytes.size() - before > 1 || item.code < 32 || item.code > 126)
            hex = true;
    }
    const bool has_kerning = !kernings.empty();

    if (hex != _run.hex)
        flush_run();
    PdsTextParams& s = _state.text;
    if (!_state.font_set || s.font != font || !float_eq(s.font_size, params.font_size)) {
        flush_run();
        _out += '/';
        _out += pdf_name_syntax(realise_font(font));
        _out += ' ';
        number(params.font_size);
        _out += " Tf\n";
        s.font = params.font;
        s.font_size = params.font_size;
        _state.font_set = true;
    }
    if (!float_eq(params.char_spacing, s.char_spacing)) {
        flush_run();
        s.char_spacing = params.char_spacing;
        number(params.char_spacing);
        _out += " Tc ";
    }
    if (!float_eq(params.word_spacing, s.word_spacing)) {
        flush_run();
        s.word_spacing = params.word_spacing;
        number(params.word_spacing);
        _out += " Tw ";
    }
    if (params.render_mode != s.render_mode) {
        flush_run();
        s.render_mode = params.render_mode;
        number(params.render_mode);
        _out += " Tr ";
    }
    write_text_position(run.matrix, run.follows_previous);

    _run.hex = hex;
    _run.array = _run.array || has_kerning;
    if (_run.array) {
        if (!_run.raw.empty()) {
            append_run_string(_run.raw, _run.hex);
            _run.raw.clear();
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            if (i > 0)
                append_run_number(kernings[i - 1]);
            if (!strings[i].empty())
                append_run_string(strings[i], hex);
        }
    } else {
        _run.raw += strings.front();
    }
    const float advance = text_run_advance(run);
    const bool vertical = font && font->is_vertical();
    _text_next = vertical ? fz_pre_translate(run.matrix, 0, advance) : fz_pre_translate(run.matrix, advance, 0);
    if (clipping)
        _pending_clip_text.push_back(text.shared_run());
}
