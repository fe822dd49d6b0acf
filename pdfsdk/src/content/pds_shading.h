// CPdsShading: a shading painted by the sh operator over the clip in
// force, placed by the matrix in force.
#ifndef KESTROVA_PDFSDK_PDS_SHADING_H
#define KESTROVA_PDFSDK_PDS_SHADING_H

#include "content/pds_page_object.h"

class CPdsShading final : public CPdsPageObjectOf<CPdsShadingBase> {
public:
    // box: the painted area in shading space.
    CPdsShading(CPdfDoc& doc, pdf_obj* shading, const fz_matrix& matrix, const fz_rect& box);
    ~CPdsShading();

    pdf_obj* shading() const noexcept { return _shading; }

    fz_rect local_box() const override { return _box; }
    fz_matrix object_matrix() const override { return _matrix; }
    void transform(const fz_matrix& m) override { _matrix = fz_concat(_matrix, m); }

private:
    pdf_obj* _shading;
    fz_matrix _matrix;
    fz_rect _box;
};

#endif // KESTROVA_PDFSDK_PDS_SHADING_H
