#pragma once

#include <QImage>

#include <array>
#include <functional>

namespace Kestrova::Views::Dashboard::v2::Files {

// The thumbnails of one dashboard file, one per size, the loads under way
// and the sizes the grid and the list show: the same for a local and a
// cloud file. Lives on the UI thread.
class DashboardThumbnailSlots
{
public:
    enum Size
    {
        Grid,
        List,
        Details,
        SizeCount
    };
    // Told the name of each property a change touched.
    using Raise = std::function<void(const char* name)>;

    DashboardThumbnailSlots();

    const QImage& Image(Size size) const { return _images[size]; }
    bool IsLoading(Size size) const { return _loading[size]; }
    void SetLoading(Size size, bool value) { _loading[size] = value; }
    double GridWidth() const { return _gridWidth; }
    double GridHeight() const { return _gridHeight; }
    double ListWidth() const { return _listWidth; }
    double ListHeight() const { return _listHeight; }

    // A loaded thumbnail: kept and raised, and for the grid and the list its
    // width and height taken, each raised when it changed.
    void Store(Size size, const QImage& image, const Raise& raise);
    // The details thumbnail given from outside; false when it was that already.
    bool SetDetails(const QImage& image);

    static const char* PropertyName(Size size);

private:
    std::array<QImage, SizeCount> _images;
    // One load at a time per size: the views read a property on every
    // change they hear.
    std::array<bool, SizeCount> _loading{};
    double _gridWidth;
    double _gridHeight;
    double _listWidth;
    double _listHeight;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
