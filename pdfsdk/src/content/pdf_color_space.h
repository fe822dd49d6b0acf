// CPdfColorSpace: a colour space as a PDF file names it. MuPDF's
// fz_colorspace forgets the PDF family (a CalRGB space loads as DeviceRGB,
// an ICCBased one as its alternate), so the space keeps the family, the
// PDF object it was read from and its own parts (base space, lookup
// table, tint transform) and converts to RGB itself down to a device or
// Lab space, where fz_convert_color does the rest.
//
// How page objects make and hold them:
//   std::shared_ptr<CPdfColorSpace> cs = CPdfColorSpace::load(obj);
// obj is what content names: a family name (DeviceRGB, the inline
// abbreviations G, RGB, CMYK) or a colour-space array, references
// followed; a /ColorSpace resource name must be looked up first. Spaces
// are shared: every CPdfColor holds its space by shared_ptr, and the
// PdfColorSpace* handed to the application stays valid while a colour or
// the page object holds it. A malformed space raises 151.
#ifndef KESTROVA_PDFSDK_PDF_COLOR_SPACE_H
#define KESTROVA_PDFSDK_PDF_COLOR_SPACE_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class CPsWalkGuard;

struct PdfFunctionDrop {
    void operator()(pdf_function* function) const noexcept;
};
using PdfFunctionPtr = std::unique_ptr<pdf_function, PdfFunctionDrop>;

class CPdfColorSpace final : public CPdfColorSpaceBase, public std::enable_shared_from_this<CPdfColorSpace> {
public:
    // Raises 151 from "CPdfColorSpace::load" for a space that cannot be
    // used: an unknown family, wrong array entries, a base or alternate of
    // a kind the family forbids, a cycle, too deep a nesting, an Indexed
    // table beyond 256 entries or a tint transform MuPDF cannot load.
    static std::shared_ptr<CPdfColorSpace> load(pdf_obj* obj);

    ~CPdfColorSpace();
    CPdfColorSpace(const CPdfColorSpace&) = delete;
    CPdfColorSpace& operator=(const CPdfColorSpace&) = delete;

    // The family's name as PdfColorSpaceGetName gives it; "Unknown" for a
    // value outside the table.
    static std::string_view family_name(PdfColorSpaceFamily family) noexcept;
    // The space behind an interface handle, null for anything else.
    static CPdfColorSpace* from_handle(PdfColorSpace* handle) noexcept;

    PdfColorSpaceFamily family() const noexcept { return _family; }
    // Components of a colour in the space: Indexed and Separation 1, a
    // coloured Pattern 1 (the pattern), an uncoloured one its base's + 1.
    int num_comps() const noexcept { return _n; }
    // The object the space was read from (a name or an array), kept.
    pdf_obj* obj() const noexcept { return _obj.get(); }
    // The base of Indexed and Pattern, the alternate of Separation,
    // DeviceN and ICCBased (a device space by /N when the file gives none);
    // null for the others and for a coloured Pattern.
    const std::shared_ptr<CPdfColorSpace>& base() const noexcept { return _base; }

    // The initial colour of the standard: 0 per component (CMYK black,
    // clipped to /Range for Lab and ICCBased), 1 per tint for Separation
    // and DeviceN; no values for a Pattern space.
    std::vector<float> default_color() const;
    // values through the space to red, green, blue in 0..1; missing
    // values count as 0. False for a Pattern space (its colours convert
    // through base()) and when MuPDF fails.
    bool to_rgb(std::span<const float> values, std::array<float, 3>& rgb) const;

    int GetName(char16_t* buffer, int len) override;
    PdfColorSpaceFamily GetFamilyType() override { return _family; }
    int GetNumComps() override { return _n; }
    PdfColor* CreateColor() override;

private:
    struct Parts;
    explicit CPdfColorSpace(Parts parts);
    static std::shared_ptr<CPdfColorSpace> load(pdf_obj* obj, CPsWalkGuard& guard);
    bool leaf_to_rgb(std::span<const float> values, std::array<float, 3>& rgb) const;
    // The range of component i: /Range of Lab (L 0..100) and ICCBased,
    // 0..1 otherwise.
    std::array<float, 2> component_range(int i) const noexcept;

    PdfObjPtr _obj;
    PdfColorSpaceFamily _family;
    int _n;
    fz_colorspace* _fz;       // borrowed device or Lab space; null above a leaf
    PdfFunctionPtr _tint;     // Separation and DeviceN
    std::shared_ptr<CPdfColorSpace> _base;
    std::vector<float> _range; // min, max per component (Lab, ICCBased)
    int _hival;               // Indexed
    std::vector<unsigned char> _lookup;
};

#endif // KESTROVA_PDFSDK_PDF_COLOR_SPACE_H
