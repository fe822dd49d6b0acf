// CPdsImage: an image XObject or an inline image placed by its matrix
// (the unit square to the containing content). An inline image keeps its
// decoded parameters and compressed data in MuPDF's image.
#ifndef KESTROVA_PDFSDK_PDS_IMAGE_H
#define KESTROVA_PDFSDK_PDS_IMAGE_H

#include "content/pds_page_object.h"

#include <memory>

class CPdsSoftMask;
class CPdsStream;

class CPdsImage final : public CPdsPageObjectOf<CPdsImageBase> {
public:
    // xobject: the image stream, null for an inline image; image: MuPDF's
    // image of either (kept).
    CPdsImage(CPdfDoc& doc, pdf_obj* xobject, fz_image* image, const fz_matrix& matrix);
    ~CPdsImage();

    pdf_obj* xobject() const noexcept { return _xobject; }
    fz_image* image() const noexcept { return _image; }
    bool is_inline() const noexcept { return _xobject == nullptr; }

    fz_rect local_box() const override { return fz_unit_rect; }
    fz_matrix object_matrix() const override { return _matrix; }
    void transform(const fz_matrix& m) override { _matrix = fz_concat(_matrix, m); }
    void get_gstate(PdfGraphicState& out) const override;
    void set_gstate(const PdfGraphicState& in) override;

    // Gives the object a copy of its image XObject, added to the document
    // of target's page (the object's own page without target); raises 3
    // without a page there, 120 for an inline image (pds_page_object_edit.cpp).
    void clone_image(const CPdsPageObject* target);
    // Gives the object a copy of its image XObject in its own document;
    // raises 120 for an inline image.
    void take_image_copy();
    // Draws stream (an image XObject of the object's document, its data
    // new or changed) from now on; an inline image becomes that XObject.
    void set_image(CPdsStream& stream);

    PdsStream* GetDataStm() override;
    PdsSoftMask* GetSMask() override;
    bool HasSMask() override;

private:
    pdf_obj* _xobject;
    fz_image* _image;
    fz_matrix _matrix;
    std::unique_ptr<CPdsSoftMask> _soft_mask;
};

#endif // KESTROVA_PDFSDK_PDS_IMAGE_H
