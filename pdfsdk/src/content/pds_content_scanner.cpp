/*
 * Lexes a content stream and records each operator that is not in a fixed list, with its operands
 * as text and the number of known operators before it. Operand tokens gather in a buffer that is
 * emptied at each keyword, so a record holds just what came since the last operator. Inline image
 * data is passed over byte by byte, since binary data would lex as stray tokens. A C++ exception
 * while storing a record is held back as a flag until MuPDF's try block has ended.
 */
#include "content/pds_content_scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 73> kOperators = {
    "\"", "'",  "B",  "B*", "BDC", "BI", "BMC", "BT", "BX", "CS", "DP", "Do", "EMC", "ET", "EX",
    "F",  "G",  "J",  "K",  "M",   "MP", "Q",   "RG", "S",  "SC", "SCN", "T*", "TD",  "TJ", "TL",
    "Tc", "Td", "Tf", "Tj", "Tm",  "Tr", "Ts",  "Tw", "Tz", "W",  "W*",  "b",  "b*",  "c",  "cm",
    "cs", "d",  "d0", "d1", "f",   "f*", "g",   "gs", "h",  "i",  "j",   "k",  "l",   "m",  "n",
    "q",  "re", "rg", "ri", "s",   "sc", "scn", "sh", "v",  "w",  "y",   "EI", "ID"};

bool is_known(std::string_view keyword)
{
    return std::find(kOperators.begin(), kOperators.end(), keyword) != kOperators.end();
}

bool is_space(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

// After ID: one white-space byte, the data, then EI between white space
// (or the end).
void skip_inline_data(fz_context* ctx, fz_stream* stm)
{
    // The byte after ID counts as the one before the data, so an EI directly after it ends an
    // empty image.
    int previous = fz_read_byte(ctx, stm);
    for (;;) {
        const int c = fz_read_byte(ctx, stm);
        if (c == EOF)
            return;
        if (c == 'E' && is_space(previous) && fz_peek_byte(ctx, stm) == 'I') {
            fz_read_byte(ctx, stm);
            const int after = fz_peek_byte(ctx, stm);
            if (after == EOF || is_space(after))
                return;
        }
        previous = c;
    }
}

} // namespace

std::vector<PdsUnknownOperator> scan_unknown_operators(fz_context* ctx, pdf_document* doc, pdf_obj* contents)
{
    std::vector<PdsUnknownOperator> found;
    std::vector<PdsUnknownOperator>* out = &found;
    bool failed = false;
    bool* out_failed = &failed;
    fz_stream* stm = nullptr;
    fz_buffer* operands = nullptr;
    pdf_lexbuf buf;
    pdf_lexbuf_init(ctx, &buf, PDF_LEXBUF_SMALL);
    fz_var(stm);
    fz_var(operands);
    fz_try(ctx)
    {
        stm = pdf_open_contents_stream(ctx, doc, contents);
        operands = fz_new_buffer(ctx, 64);
        int known = 0;
        for (;;) {
            const pdf_token tok = pdf_lex(ctx, stm, &buf);
            if (tok == PDF_TOK_EOF)
                break;
            if (tok != PDF_TOK_KEYWORD) {
                // A bad token is dropped and the scan goes on; the operands already gathered stay.
                if (tok != PDF_TOK_ERROR) {
                    if (fz_buffer_storage(ctx, operands, nullptr) > 0)
                        fz_append_byte(ctx, operands, ' ');
                    pdf_append_token(ctx, operands, tok, &buf);
                }
                continue;
            }
            const std::string_view keyword(buf.scratch, std::strlen(buf.scratch));
            if (is_known(keyword)) {
                // An inline image counts once, at its BI. skip_inline_data also takes the closing
                // EI, so "q BI ... ID ... EI" leaves known at 2.
                if (keyword == "ID")
                    skip_inline_data(ctx, stm);
                else if (keyword != "EI")
                    ++known;
                fz_clear_buffer(ctx, operands);
                continue;
            }
            unsigned char* data = nullptr;
            const size_t len = fz_buffer_storage(ctx, operands, &data);
            // An exception leaving fz_try would skip the unwinding of MuPDF's own error stack, so
            // it must end here.
            try {
                std::string text(reinterpret_cast<const char*>(data), len);
                if (!text.empty())
                    text += ' ';
                text += keyword;
                // For "q 1 2 xx" this stores 1 and "1 2 xx".
                out->push_back(PdsUnknownOperator{known, std::move(text)});
            } catch (...) {
                *out_failed = true;
            }
            fz_clear_buffer(ctx, operands);
        }
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, operands);
        fz_drop_stream(ctx, stm);
        pdf_lexbuf_fin(ctx, &buf);
    }
    fz_catch(ctx)
    {
        // What was found before the damage stays.
    }
    if (failed)
        throw std::bad_alloc();
    return found;
}
