// Appearance generation: a new normal appearance (and a redaction's
// overlay) written from the annotation dictionary, through the object
// layer. FreeText, Line, Polygon, PolyLine and Redact have generators of
// their own; Text, Square, Circle, Ink and the text markups take MuPDF's
// synthesis, run on a copy in a scratch document.
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_GENERATE_H
#define KESTROVA_PDFSDK_PDF_ANNOT_GENERATE_H

#include "api/pdf_interface_defaults.h"

#include <mupdf/pdf.h>

#include <string>
#include <vector>

class CPdfDoc;
class CPdsDictionary;
class CPdsStream;

// True when an appearance was written; false for subtypes without a
// generator and for dictionaries missing what the generator needs.
bool generate_annot_appearance(CPdfDoc& doc, pdf_obj* dict, PdfAnnotSubtype subtype);

// MuPDF's own appearance of the annotation, copied in as AP/N.
bool synthesize_annot_appearance(CPdfDoc& doc, pdf_obj* dict);

// Shared by the generators and the synthesis.
namespace appearance {

// The annotation's AP, made empty when missing or no dictionary.
CPdsDictionary& take_ap(CPdfDoc& doc, CPdsDictionary& annot);
// The stream under key when there is one, else a new indirect stream.
CPdsStream& take_stream(CPdfDoc& doc, CPdsDictionary& holder, const char* key);
// The stream gets content, BBox the Rect as stored, FormType 1, Type
// XObject, Subtype Form and the identity Matrix.
void finish_stream(CPdfDoc& doc, CPdsDictionary& annot, CPdsStream& stream, const std::string& content);
// holder's key refers to the stream.
void set_stream_ref(CPdfDoc& doc, CPdsDictionary& holder, const char* key, CPdsStream& stream);
// A new graphics state {CA, ca} under a free "G<n>" name of the stream's
// ExtGState; the name.
std::string add_ext_gstate_resource(CPdfDoc& doc, CPdsStream& stream, float stroke_alpha, float fill_alpha);
// The font key (name decoded, "Helv" when empty) in the stream's
// Resources/Font, with a Helvetica font made when the key is free.
std::string add_default_font_resource(CPdfDoc& doc, const std::string& name, CPdsStream& stream);

} // namespace appearance

#endif // KESTROVA_PDFSDK_PDF_ANNOT_GENERATE_H
