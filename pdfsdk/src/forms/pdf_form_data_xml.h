// The engine's side of XFDF: guarded reads and writes of MuPDF objects that
// the writer and the reader share. The vocabulary is pc_xfdf's.
#ifndef KESTROVA_PDFSDK_PDF_FORM_DATA_XML_H
#define KESTROVA_PDFSDK_PDF_FORM_DATA_XML_H

#include "objects/pds_object.h"

#include <mupdf/pdf.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xfdf_objects {

enum class Kind { none, boolean, integer, real, string, name, array, dict, stream };

// An object with references followed: its kind, the resolved object and
// the number of the indirect object it came through (0 for a direct one).
struct Value {
    Kind kind = Kind::none;
    pdf_obj* obj = nullptr;
    int num = 0;
};

Value inspect(fz_context* ctx, pdf_obj* raw, const char* function);
pdf_obj* get(fz_context* ctx, pdf_obj* dict, const char* key, const char* function);
int length(fz_context* ctx, pdf_obj* array, const char* function);
pdf_obj* raw_at(fz_context* ctx, pdf_obj* array, int index, const char* function);
// Entries of a dictionary in byte order of their keys.
std::vector<std::pair<std::string, pdf_obj*>> sorted_entries(fz_context* ctx, pdf_obj* dict, const char* function);

std::string string_bytes(fz_context* ctx, pdf_obj* obj, const char* function);
std::string name_text(fz_context* ctx, pdf_obj* obj, const char* function);
long long integer_value(fz_context* ctx, pdf_obj* obj, const char* function);
double number_value(fz_context* ctx, pdf_obj* obj, const char* function);
bool bool_value(fz_context* ctx, pdf_obj* obj, const char* function);
// A stream's data with its filters decoded.
std::string stream_data(fz_context* ctx, pdf_obj* stream, const char* function);

// The text of a real as the writer prints it: at most six decimals, the
// magnitude scaled until it rounds to six significant digits.
std::string real_text(double value);
// The text form of a value: a string as UTF-8 (decoded as PDF text), a
// name's bytes, a number, true or false; empty for the other kinds.
std::string text_form(fz_context* ctx, pdf_obj* raw, const char* function);
// A string or a name as UTF-8 (a name's bytes as they are).
std::string utf8_text(fz_context* ctx, pdf_obj* obj, const char* function);

// New objects; UTF-8 text is stored as a PDF text string.
PdfObjPtr new_text(fz_context* ctx, std::string_view utf8);
PdfObjPtr new_bytes(fz_context* ctx, std::string_view bytes);
PdfObjPtr new_name(fz_context* ctx, std::string_view name);
PdfObjPtr new_real(fz_context* ctx, double value);
PdfObjPtr new_int(fz_context* ctx, long long value);
PdfObjPtr new_bool(fz_context* ctx, bool value);

} // namespace xfdf_objects

#endif // KESTROVA_PDFSDK_PDF_FORM_DATA_XML_H
