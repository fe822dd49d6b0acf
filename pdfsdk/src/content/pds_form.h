// CPdsForm: a placed form XObject. It owns the content parsed from the
// form's stream; its form matrix is the matrix in force where the form is
// drawn followed by the form's own /Matrix.
#ifndef KESTROVA_PDFSDK_PDS_FORM_H
#define KESTROVA_PDFSDK_PDS_FORM_H

#include "content/pds_page_object.h"

#include <memory>
#include <vector>

class CPdsForm final : public CPdsPageObjectOf<CPdsFormBase> {
public:
    // Keeps the stream; resources are the ones its content is parsed with.
    CPdsForm(CPdfDoc& doc, pdf_obj* stream, pdf_obj* resources, const fz_matrix& form_matrix);
    ~CPdsForm();

    pdf_obj* stream() const noexcept { return _stream; }
    const fz_matrix& form_matrix() const noexcept { return _matrix; }
    CPdsContent& form_content() noexcept { return *_content; }
    const CPdsContent& form_content() const noexcept { return *_content; }

    fz_rect local_box() const override { return _bbox; }
    fz_matrix object_matrix() const override { return _matrix; }
    void transform(const fz_matrix& m) override { _matrix = fz_concat(_matrix, m); }

    // Replaces the form by a deep copy of it: a new XObject stream, nested
    // forms copied too, and with clone_images the images they draw. Handles
    // of the old inner objects stay valid while this object lives.
    void replace_with_copy(bool clone_images);

    PdsContent* GetContent() override;
    bool GetMatrix(PdfMatrix* matrix) override;
    PdsStream* GetObject() override;

private:
    pdf_obj* _stream;
    fz_matrix _matrix;
    fz_rect _bbox;
    std::unique_ptr<CPdsContent> _content;
    std::vector<std::unique_ptr<CPdsContent>> _replaced;
};

#endif // KESTROVA_PDFSDK_PDS_FORM_H
