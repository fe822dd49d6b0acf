// The operators of a content stream that MuPDF's interpreter does not
// know, with their operands, found by lexing the stream once more. Only
// content that has such operators pays for the second pass (the parser
// notices them through MuPDF's warning and through BX).
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_SCANNER_H
#define KESTROVA_PDFSDK_PDS_CONTENT_SCANNER_H

#include <mupdf/pdf.h>

#include <string>
#include <vector>

struct PdsUnknownOperator {
    // How many known operators come before it.
    int after_known;
    // The operands and the operator as content text.
    std::string text;
};

// The unknown operators of contents (a stream, a reference to one or an
// array of them), in order. A stream MuPDF cannot read ends the list there.
std::vector<PdsUnknownOperator> scan_unknown_operators(fz_context* ctx, pdf_document* doc, pdf_obj* contents);

#endif // KESTROVA_PDFSDK_PDS_CONTENT_SCANNER_H
