/*
 * Keeps one picture for each thumbnail size, plus the dimensions of the grid and list pictures,
 * and reports property names to the caller's callback when they change.
 */
#include "Kv.App/Views/Dashboard/v2/Files/DashboardThumbnailSlots.h"

#include "Kv.App/Views/Dashboard/v2/Common/DashboardImageSizes.h"

namespace Kestrova::Views::Dashboard::v2::Files {

using Common::DashboardImageSizes;

namespace {
// With a slot at 200, a picture 320 wide stores 320 and raises the name; a second one of that
// width raises nothing.
void Take(double& slot, int value, const char* name, const DashboardThumbnailSlots::Raise& raise)
{
    if (slot == static_cast<double>(value))
        return;
    slot = static_cast<double>(value);
    raise(name);
}
} // namespace

DashboardThumbnailSlots::DashboardThumbnailSlots()
    : _gridWidth(DashboardImageSizes::GridImageWidth)
    , _gridHeight(DashboardImageSizes::GridImageHeight)
    , _listWidth(DashboardImageSizes::ListImageWidth)
    , _listHeight(DashboardImageSizes::ListImageHeight)
{
}

void DashboardThumbnailSlots::Store(Size size, const QImage& image, const Raise& raise)
{
    // Stored before the raise, so a listener that reads the property at once gets the new picture.
    _images[size] = image;
    raise(PropertyName(size));
    if (size == Grid) {
        Take(_gridWidth, image.width(), "GridThumbnailWidth", raise);
        Take(_gridHeight, image.height(), "GridThumbnailHeight", raise);
    } else if (size == List) {
        Take(_listWidth, image.width(), "ListThumbnailWidth", raise);
        Take(_listHeight, image.height(), "ListThumbnailHeight", raise);
    }
}

bool DashboardThumbnailSlots::SetDetails(const QImage& image)
{
    // Raises nothing itself; true tells the caller that there is a change to announce.
    if (image == _images[Details])
        return false;
    _images[Details] = image;
    return true;
}

const char* DashboardThumbnailSlots::PropertyName(Size size)
{
    // The order must match the Size values, which index this array. Anything outside the range
    // gives an empty name.
    static const char* const names[] = {"GridThumbnail", "ListThumbnail", "DetailsThumbnail"};
    return size >= Grid && size < SizeCount ? names[size] : "";
}

} // namespace Kestrova::Views::Dashboard::v2::Files
