#pragma once

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

struct ImagePreview;

// A placeholder made from the viewer's template that shows the preview
// record itself (sized, turned with its page, following its service), so
// the viewer hands it the record rather than setting its parts one by one.
class IImagePreviewPresenter
{
public:
    virtual ~IImagePreviewPresenter() = default;
    virtual void Display(const ImagePreview& preview) = 0;
    // Stops following the record's service.
    virtual void Dispose() = 0;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
