// kit::ContentWriter: form XObjects of a kit document from content text
// (pc_content_builder) with the resources it names: fonts found through
// fontconfig and embedded once per document and family, images decoded
// within a pixel limit, the opacities' ExtGStates. A failure raises before
// the form exists, so no half-written stream is left: at most complete
// images nothing refers to, which a full save drops.
#ifndef KESTROVA_PDFSDK_KIT_CONTENT_WRITER_H
#define KESTROVA_PDFSDK_KIT_CONTENT_WRITER_H

#include "kit_document.h"

#include "pc_content_builder.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The largest image, in pixels, an appearance takes (a 64-megapixel photo
// still fits; a bomb claiming more is refused before it is decoded).
inline constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;

// The family used when the asked one is not installed.
inline constexpr const char* kFallbackFontFamily = "Liberation Sans";

struct ImageResource {
    std::string name;
    int width = 0;
    int height = 0;
};

struct FontResource {
    std::string name;
    std::string family; // the family that was embedded
};

class ContentWriter {
public:
    explicit ContentWriter(Document& document);
    ~ContentWriter();
    ContentWriter(const ContentWriter&) = delete;
    ContentWriter& operator=(const ContentWriter&) = delete;

    // An image from encoded bytes (PNG, JPEG, ...), with an optional soft
    // mask whose luminance becomes the alpha. Raises kit::Error for bytes
    // that are no image or an image above kMaxImagePixels.
    ImageResource add_image(const std::vector<unsigned char>& bytes, const std::vector<unsigned char>* soft_mask);
    // The pictures an image file holds: a TIFF's pages, 1 for any other.
    // Raises kit::Error for a TIFF whose directory cannot be read.
    int image_frame_count(const std::vector<unsigned char>& bytes);
    // Picture `frame` (0-based) of an image file, as add_image without a
    // mask; frame 0 of any image is add_image's.
    ImageResource add_image_frame(const std::vector<unsigned char>& bytes, int frame);

    // A font of `family` (or of the first installed one of a comma list)
    // for the UTF-8 `text`, or of the fallback family when fontconfig has
    // none of them. Raises kit::Error when no face
    // at all can be loaded.
    FontResource add_font(const std::string& family, std::string_view text);
    // The font's glyph codes (two bytes each) for UTF-8 text.
    std::string encode(const std::string& font, std::string_view text) const;

    // A form XObject: BBox, Matrix, FormType 1 and the resources the
    // content names. The objects the writer made become the form's.
    Obj finish(const pc_content& content, const Rect& bbox, const Matrix& matrix);

    // A form XObject showing a page of another document (copied into this
    // one), its BBox the page's crop box.
    Obj finish_with_page(const Document& source, int page_index, const Matrix& matrix);

private:
    struct LoadedFont;

    Document& _document;
    std::map<std::string, Obj> _images;
    std::map<std::string, Obj> _fonts;
    std::map<std::string, std::shared_ptr<LoadedFont>> _faces;
};

// An image XObject of the document from encoded bytes (PNG, JPEG, ...),
// JPEG and JPX kept as they are. Raises kit::Error for bytes MuPDF cannot
// read as an image or an image above kMaxImagePixels.
Obj new_image(Document& document, const std::vector<unsigned char>& bytes);

// The face fontconfig gives for a family covering UTF-8 text: its file and
// index; false when the family is not installed.
bool find_font_face(const std::string& family, std::string_view text, std::string& path, int& index);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_CONTENT_WRITER_H
