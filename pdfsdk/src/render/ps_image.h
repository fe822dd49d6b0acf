// CPsImage: a raster image the caller creates from the root, has pages
// drawn into and saves as PNG, JPEG, BMP or TIFF. Pixels are 32-bit, bytes
// blue, green, red, alpha, rows top down `stride` bytes apart. Saving never
// changes the pixels: writers read the rows, or the part of them inside a
// rectangle, in place.
#ifndef KESTROVA_PDFSDK_PS_IMAGE_H
#define KESTROVA_PDFSDK_PS_IMAGE_H

#include "api/pdf_interface_defaults.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

class CPsStream;

class CPsImage final : public CPsImageBase {
public:
    // Raises 3 for a size that is not positive, 275 for a format other than
    // the two 32-bit ones, 2 when the pixels cannot be had (also when their
    // byte count would not fit 32 bits).
    static std::unique_ptr<CPsImage> create(int width, int height, PsImageDIBFormat format);

    void Destroy() override;
    bool Save(const char16_t* path, const PdfImageParams* params) override;
    bool SaveRect(const char16_t* path, const PdfImageParams* params, const PdfDevRect* dev_rect) override;
    bool SaveToStream(PsStream* stream, const PdfImageParams* params) override;
    bool SaveRectToStream(PsStream* stream, const PdfImageParams* params, const PdfDevRect* dev_rect) override;
    void GetPointColor(const PdfDevPoint* point, PdfRGB* color) override;
    bool SaveDataToStream(PsStream* stream) override;

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    PsImageDIBFormat format() const noexcept { return _format; }
    bool has_alpha() const noexcept { return (_format & kImageDIBFormatAlpha) != 0; }
    // Raise 275 when the image has no pixels.
    std::uint8_t* get_buffer();
    int get_stride();

    // Fills the rectangle (clipped to the image) with colour (alpha in the
    // top byte, forced opaque without alpha).
    void fill_rect(int x, int y, int width, int height, std::uint32_t color);
    // A one-pixel line, each end clamped to the image.
    void draw_line(float x1, float y1, float x2, float y2, std::uint32_t color);

    // The common body of the saves; rect null for the whole image.
    void save_to_stream(CPsStream& stream, const PdfImageParams& params, const PdfDevRect* rect);
    void save_data_to_stream(CPsStream& stream);

private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const noexcept { std::free(p); }
    };

    CPsImage(int width, int height, PsImageDIBFormat format, std::uint8_t* pixels) noexcept;
    // Written to a temporary file beside path, renamed over it when
    // complete; 12 when the file cannot be made or replaced.
    void save_to_file(const std::string& path, const PdfImageParams& params, const PdfDevRect* rect);
    void put_pixel(int x, int y, std::uint32_t color) noexcept;

    int _width;
    int _height;
    PsImageDIBFormat _format;
    std::unique_ptr<std::uint8_t, FreeDeleter> _pixels;
};

#endif // KESTROVA_PDFSDK_PS_IMAGE_H
