// A dashboard file's thumbnails: a loaded one kept per size, and the grid's
// and the list's sizes taken from it, each change raised once.
#include "Kv.App/Views/Dashboard/v2/Common/DashboardImageSizes.h"
#include "Kv.App/Views/Dashboard/v2/Files/DashboardThumbnailSlots.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::Files {
namespace dashboard_thumbnail_slots_test {

using Common::DashboardImageSizes;
using Slots = DashboardThumbnailSlots;

// One call to Store and what it should leave behind: Raised holds the property names in the order
// they are raised, Grid and List the two sizes afterwards.
struct StoreCase
{
    const char* Name;
    Slots::Size Size;
    QSize Image;
    QStringList Raised;
    QSizeF Grid, List;
};

TEST(DashboardThumbnailSlotsTest, AStoredThumbnailIsKeptAndTheGridAndListTakeItsSize)
{
    const QSizeF grid(DashboardImageSizes::GridImageWidth, DashboardImageSizes::GridImageHeight);
    const QSizeF list(DashboardImageSizes::ListImageWidth, DashboardImageSizes::ListImageHeight);
    // A side equal to its default raises nothing: the list's picture keeps the default width, so
    // ListThumbnailWidth is missing from its names. The details' picture raises no sizes and
    // leaves the other two at their defaults.
    const StoreCase cases[] = {
        {"the grid's", Slots::Grid, QSize(30, 40),
         {"GridThumbnail", "GridThumbnailWidth", "GridThumbnailHeight"}, QSizeF(30, 40), list},
        {"the list's, as wide as the default", Slots::List, QSize(int(list.width()), 7),
         {"ListThumbnail", "ListThumbnailHeight"}, grid, QSizeF(list.width(), 7)},
        {"the details'", Slots::Details, QSize(50, 60), {"DetailsThumbnail"}, grid, list},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // New for each case, so the sizes begin at the defaults.
        Slots thumbnails;
        QStringList raised;
        QImage image(c.Image, QImage::Format_ARGB32);
        image.fill(Qt::red);
        thumbnails.Store(c.Size, image, [&raised](const char* name) { raised << QString::fromLatin1(name); });
        EXPECT_EQ(raised, c.Raised);
        EXPECT_EQ(thumbnails.Image(c.Size), image);
        EXPECT_EQ(QSizeF(thumbnails.GridWidth(), thumbnails.GridHeight()), c.Grid);
        EXPECT_EQ(QSizeF(thumbnails.ListWidth(), thumbnails.ListHeight()), c.List);

        // The same size again raises only the picture.
        raised.clear();
        // Store does not hold back an equal picture, so the very same image still raises its own
        // name; unchanged sizes stay quiet.
        thumbnails.Store(c.Size, image, [&raised](const char* name) { raised << QString::fromLatin1(name); });
        EXPECT_EQ(raised, QStringList{QString::fromLatin1(Slots::PropertyName(c.Size))});
    }
}

TEST(DashboardThumbnailSlotsTest, LoadsAreMarkedPerSizeAndTheDetailsSetFromOutsideOnlyWhenNew)
{
    Slots thumbnails;
    thumbnails.SetLoading(Slots::List, true);
    EXPECT_TRUE(thumbnails.IsLoading(Slots::List));
    EXPECT_FALSE(thumbnails.IsLoading(Slots::Grid));
    EXPECT_FALSE(thumbnails.IsLoading(Slots::Details));

    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // SetDetails, unlike Store, tells a new picture from a held one: it returns true the first
    // time and false when the same one is given again. The grid's slot stays empty.
    EXPECT_TRUE(thumbnails.SetDetails(image));
    EXPECT_FALSE(thumbnails.SetDetails(image));
    EXPECT_EQ(thumbnails.Image(Slots::Details), image);
    EXPECT_TRUE(thumbnails.Image(Slots::Grid).isNull());
}

} // namespace dashboard_thumbnail_slots_test
} // namespace Kestrova::Views::Dashboard::v2::Files
