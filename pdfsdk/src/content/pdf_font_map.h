// CPdfFontMap: a document's engine fonts, one per font dictionary, made
// on first request and kept until the document goes.
#ifndef KESTROVA_PDFSDK_PDF_FONT_MAP_H
#define KESTROVA_PDFSDK_PDF_FONT_MAP_H

#include <mupdf/pdf.h>

#include <memory>
#include <unordered_map>

class CPdfDoc;
class CPdfFont;

class CPdfFontMap {
public:
    explicit CPdfFontMap(CPdfDoc& doc);
    ~CPdfFontMap();

    // The font of dict, made over desc (MuPDF's load of dict) the first
    // time; dict may be null, then desc itself is the key.
    CPdfFont& get_or_create(pdf_obj* dict, pdf_font_desc* desc);
    // The font of dict, loaded with resources; raises 240 when MuPDF
    // cannot load it.
    CPdfFont& get_or_load(pdf_obj* dict, pdf_obj* resources);
    // The document's standard "Helvetica", made on first use.
    CPdfFont& standard_font();

private:
    CPdfDoc& _doc;
    std::unordered_map<const void*, std::unique_ptr<CPdfFont>> _fonts;
    CPdfFont* _standard = nullptr;
};

#endif // KESTROVA_PDFSDK_PDF_FONT_MAP_H
