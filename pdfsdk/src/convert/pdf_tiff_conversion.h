// CPdfTiffConversion: chosen pages of a document drawn into one TIFF, one
// directory per page, 8-bit RGBA with straight alpha at a chosen
// resolution.
#ifndef KESTROVA_PDFSDK_PDF_TIFF_CONVERSION_H
#define KESTROVA_PDFSDK_PDF_TIFF_CONVERSION_H

#include "convert/pdf_conversion.h"

class CPdfTiffConversion final : public CPdfConversionOf<CPdfTiffConversionBase> {
public:
    explicit CPdfTiffConversion(CPdfDoc* doc) noexcept : CPdfConversionOf(doc) {}

    bool SetParams(const PdfTiffParams* params) override;
    int dpi() const noexcept { return _dpi; }
    int render_flags() const noexcept { return _render_flags; }

protected:
    void save(const std::string* path, CPsStream& stream, CPdfSDKProgressControl& progress) override;

private:
    int _dpi = 72;
    int _render_flags = kRenderAnnot;
};

#endif // KESTROVA_PDFSDK_PDF_TIFF_CONVERSION_H
