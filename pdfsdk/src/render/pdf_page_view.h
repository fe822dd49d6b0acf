// CPdfPageView: how one page maps onto a device raster for one zoom and one
// extra rotation: the raster size, the page-to-device matrix (y down,
// origin at the raster's top-left corner) and conversions both ways.
//
// Views are cached by their page and reference counted: the page's list
// holds the first reference, each further acquisition one more. A view
// holds one reference on its page for its whole life.
#ifndef KESTROVA_PDFSDK_PDF_PAGE_VIEW_H
#define KESTROVA_PDFSDK_PDF_PAGE_VIEW_H

#include "api/pdf_interface_defaults.h"

class CPdfPage;

class CPdfPageView final : public CPdfPageViewBase {
public:
    // Raises 3 when the raster would have no pixels. Takes the page
    // reference last, so a failed construction holds none.
    CPdfPageView(CPdfPage& page, float zoom, PdfRotate rotate);

    float zoom() const noexcept { return _zoom; }
    PdfRotate rotate() const noexcept { return _rotate; }
    int ref_count() const noexcept { return _refs; }
    void retain() noexcept { ++_refs; }
    // The count left; at the last reference the view leaves its page's list
    // (which destroys it) and gives the page reference back.
    int release();
    // The raster size from the crop box under the device matrix.
    void get_device_size(int& width, int& height);
    const PdfMatrix& device_matrix() const noexcept { return _matrix; }

    int Release() override { return release(); }
    int GetDeviceWidth() override;
    int GetDeviceHeight() override;
    void GetDeviceMatrix(PdfMatrix* matrix) override;
    void RectToDevice(const PdfRect* rect, PdfDevRect* dev_rect) override;
    void PointToDevice(const PdfPoint* point, PdfDevPoint* dev_point) override;
    void RectToPage(const PdfDevRect* dev_rect, PdfRect* rect) override;
    void PointToPage(const PdfDevPoint* dev_point, PdfPoint* point) override;

private:
    // The inverse of the device matrix; raises 3 when it has none.
    PdfMatrix inverse_matrix() const;

    CPdfPage& _page;
    float _zoom;
    PdfRotate _rotate;
    PdfMatrix _matrix{1, 0, 0, 1, 0, 0};
    int _refs = 0;
};

// The page's display matrix for a device rectangle 0, 0, width, height and
// rotate / 90 extra quarter turns: the intersection of crop and media box,
// turned by the page's own rotation, mapped onto the rectangle with y down.
PdfMatrix page_display_matrix(CPdfPage& page, int width, int height, int rotate);
// The page's size in points under its own rotation, as the display matrix
// uses it.
void page_display_size(CPdfPage& page, float& width, float& height);

#endif // KESTROVA_PDFSDK_PDF_PAGE_VIEW_H
