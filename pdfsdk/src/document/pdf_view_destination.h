// CPdfViewDestination: one explicit destination of a document, an array of
// a page, a fit name and the fit's numbers. The document makes one per
// destination object and keeps it for its life; every read looks at the
// array's current content.
#ifndef KESTROVA_PDFSDK_PDF_VIEW_DESTINATION_H
#define KESTROVA_PDFSDK_PDF_VIEW_DESTINATION_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

class CPdfDoc;

class CPdfViewDestination final : public CPdfViewDestinationBase {
public:
    // Keeps array (resolved) for the life of the wrapper.
    CPdfViewDestination(CPdfDoc& doc, pdf_obj* array);

    CPdfDoc& doc() const noexcept { return _doc; }
    pdf_obj* obj() const noexcept { return _array.get(); }

    int GetPageNum(PdfDoc* doc) override;
    PdfDestFitType GetFitType() override;
    void GetBBox(PdfRect* bbox) override;
    float GetZoom() override;
    PdsArray* GetObject() override;

    // The fit name of types 1 to 8, null for any other value.
    static const char* fit_name(PdfDestFitType type) noexcept;
    // How many numbers follow the fit name of a type.
    static int fit_number_count(PdfDestFitType type) noexcept;

private:
    float number_at(int index) const;

    CPdfDoc& _doc;
    PdfObjPtr _array;
};

// The engine's view destination behind a handle, or null.
CPdfViewDestination* view_destination_from_handle(PdfViewDestination* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDF_VIEW_DESTINATION_H
