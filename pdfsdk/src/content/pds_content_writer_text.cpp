// CPdsContentWriter's text objects: font, text state, position and the
// show operator of each run.
#include "content/pds_content_writer.h"

#include "content/pdf_font.h"
#include "content/pds_content_writer_compare.h"
#include "content/pds_text.h"

#include <cmath>

using pds_content_writer::float_eq;

namespace {

constexpr const char* kFunction = "CPdsContentWriter::write";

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

void CPdsContentWriter::write_text_position(const fz_matrix& m)
{
    const fz_matrix& ctm = _state.ctm;
    if (ctm.a * ctm.d - ctm.b * ctm.c == 0.0f)
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    const fz_matrix target = fz_concat(m, fz_invert_matrix(ctm));
    if (_line.a * _line.d - _line.b * _line.c != 0.0f) {
        const fz_matrix n = fz_concat(target, fz_invert_matrix(_line));
        if (std::fabs(n.a - 1) < 1e-6f && std::fabs(n.d - 1) < 1e-6f && std::fabs(n.b) < 1e-6f &&
            std::fabs(n.c) < 1e-6f) {
            if (std::fabs(n.e) < 1e-6f && std::fabs(n.f) < 1e-6f)
                return;
            number(n.e);
            _out += ' ';
            number(n.f);
            _out += " Td\n";
            _line = fz_pre_translate(_line, n.e, n.f);
            return;
        }
    }
    matrix(target);
    _out += "Tm\n";
    _line = target;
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
    const bool clipping = params.render_mode >= 4 && params.render_mode <= 7;
    if (clipping && !_text_clip_saved) {
        // The clip the text makes at ET needs a level of its own to end.
        push();
        _text_clip_saved = true;
    }
    begin_text();
    if (clipping)
        _text_clip_saved = true;
    PdsTextParams& s = _state.text;
    if (!_state.font_set || s.font != font || !float_eq(s.font_size, params.font_size)) {
        _out += '/';
        _out += pdf_name_syntax(realise_font(font));
        _out += ' ';
        number(params.font_size);
        _out += " Tf\n";
        s.font = params.font;
        s.font_size = params.font_size;
        _state.font_set = true;
    }
    write_text_position(run.matrix);
    if (!float_eq(params.char_spacing, s.char_spacing)) {
        s.char_spacing = params.char_spacing;
        number(params.char_spacing);
        _out += " Tc ";
    }
    if (!float_eq(params.word_spacing, s.word_spacing)) {
        s.word_spacing = params.word_spacing;
        number(params.word_spacing);
        _out += " Tw ";
    }
    if (params.render_mode != s.render_mode) {
        s.render_mode = params.render_mode;
        number(params.render_mode);
        _out += " Tr ";
    }
    // The strings between adjustments, each in hex when a code needs it.
    std::string bytes;
    bool hex = false;
    std::string shown;
    const auto flush = [&]() {
        if (bytes.empty())
            return;
        if (hex)
            append_hex(shown, bytes);
        else
            append_literal(shown, bytes);
        bytes.clear();
    };
    for (const PdsTextRunData::Item& item : run.items) {
        if (item.code != PdsTextRunData::kKerning) {
            const std::size_t before = bytes.size();
            if (font)
                font->append_code(bytes, item.code);
            else
                bytes.push_back(static_cast<char>(item.code & 0xFF));
            if (bytes.size() - before > 1 || item.code < 32 || item.code > 126)
                hex = true;
        }
    }
    bytes.clear();
    for (const PdsTextRunData::Item& item : run.items) {
        if (item.code == PdsTextRunData::kKerning) {
            flush();
            shown += ' ';
            const double k = params.font_size == 0 ? 0.0 : -static_cast<double>(item.position) * 1000.0 / params.font_size;
            append_number(shown, k);
            shown += ' ';
            continue;
        }
        if (font)
            font->append_code(bytes, item.code);
        else
            bytes.push_back(static_cast<char>(item.code & 0xFF));
    }
    flush();
    if (run.has_adjustments) {
        _out += '[';
        _out += shown;
        _out += "]TJ\n";
    } else {
        _out += shown.empty() ? "()" : shown;
        _out += "Tj\n";
    }
    if (clipping)
        _pending_clip_text.push_back(text.shared_run());
}
