// CPdfColor: a colour space plus component values, or, in a Pattern
// space, a pattern value (the pattern and, for an uncoloured pattern, the
// colour in the pattern space's base).
//
// How page objects make and hold them: a graphic state holds its fill and
// stroke colours by value and lends their addresses as PdfColor*:
//   CPdfColor fill(space, {0.2f, 0.4f, 0.6f});           // sc, scn, rg ...
//   CPdfColor fill = CPdfColor::pattern(space, pattern, {0.5f});  // /P0 scn
// where space is a std::shared_ptr<CPdfColorSpace> and pattern the pattern
// object (kept). Colours made through PdfColorSpaceCreateColor live in
// the process-wide colour list instead, until PdfColorDestroy.
#ifndef KESTROVA_PDFSDK_PDF_COLOR_H
#define KESTROVA_PDFSDK_PDF_COLOR_H

#include "content/pdf_color_space.h"
#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <memory>
#include <optional>
#include <vector>

class CPdfColor final : public CPdfColorBase {
public:
    struct PatternValue {
        PdfObjPtr pattern;              // may be none for a made colour
        std::vector<float> underlying;  // in the Pattern space's base
    };

    // An empty colour: no space, no values.
    CPdfColor() = default;
    // values as content gives them, whatever their count.
    CPdfColor(std::shared_ptr<CPdfColorSpace> space, std::vector<float> values);
    static CPdfColor pattern(std::shared_ptr<CPdfColorSpace> space, pdf_obj* pattern, std::vector<float> underlying);
    CPdfColor(const CPdfColor& other);
    CPdfColor& operator=(const CPdfColor& other);
    CPdfColor(CPdfColor&&) noexcept = default;
    CPdfColor& operator=(CPdfColor&&) noexcept = default;
    ~CPdfColor();

    // A new colour in the colour list with space set.
    static CPdfColor* create_listed(std::shared_ptr<CPdfColorSpace> space);
    // The colour behind an interface handle (type-checked), or null.
    static CPdfColor* from_handle(PdfColor* handle) noexcept;
    // Equal when the same, or both library colours with equal families,
    // counts and components (relative tolerance 0.00001).
    static bool equals(PdfColor* a, PdfColor* b);

    const std::shared_ptr<CPdfColorSpace>& space() const noexcept { return _space; }
    // Takes the space and resets the colour: a pattern value for a
    // Pattern space, the space's initial colour otherwise.
    void set_space(std::shared_ptr<CPdfColorSpace> space);
    const std::vector<float>& values() const noexcept { return _values; }
    const std::optional<PatternValue>& pattern_value() const noexcept { return _pattern; }

    // The space's component count (0 without one).
    int component_count() const;
    // The value at index, 0 outside the stored values.
    float component(int index) const noexcept;
    // Ignored outside the space's components; grows the values with 0
    // up to index first.
    void set_component(int index, float value);
    // False without values (or pattern value) and when conversion fails.
    bool to_rgb(PdfRGB& rgb) const;

    PdfColorSpace* GetColorSpace() override { return _space.get(); }
    bool SetColorSpace(PdfColorSpace* color_space) override;
    float GetValue(int index) override;
    bool SetValue(int index, float value) override;
    bool GetRGB(PdfRGB* rgb) override;
    bool GetCMYK(PdfCMYK* cmyk) override;
    bool GetGrayscale(PdfGray* gray) override;
    void Destroy() override;

private:
    std::vector<float> _values;
    std::optional<PatternValue> _pattern;
    std::shared_ptr<CPdfColorSpace> _space;
};

#endif // KESTROVA_PDFSDK_PDF_COLOR_H
