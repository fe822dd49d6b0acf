/*
 * Checks the geometry that kit::Page derives from a page dictionary: boxes, rotation, user unit
 * and the default matrix. The tests write entries into the dictionary, some of them values the
 * setters refuse, and read them back through a page handle taken earlier, so the accessors have to
 * look at the current entries. The matrix is compared with MuPDF's own.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kit_page_test {

namespace {

kit::Obj box(kit::Document& doc, double x1, double y1, double x2, double y2)
{
    kit::Obj array = doc.new_array();
    for (double v : {x1, y1, x2, y2})
        array.push(doc.new_real(v));
    return array;
}

TEST(KitPageTest, BoxesFallBackAndInherit)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(2)));
    kit::Page first = doc.page(0);
    EXPECT_EQ(first.box(kit::Box::Media), (kit::Rect{0, 0, 612, 792}));
    EXPECT_EQ(first.box(kit::Box::Crop), (kit::Rect{0, 0, 612, 792}));
    first.object().put("CropBox", box(doc, 10, 20, 300, 400));
    EXPECT_EQ(first.box(kit::Box::Crop), (kit::Rect{10, 20, 300, 400}));
    EXPECT_EQ(first.box(kit::Box::Trim), (kit::Rect{10, 20, 300, 400})) << "trim falls back to crop";
    first.object().put("ArtBox", box(doc, -50, -50, 100, 100));
    // The corner at -50, -50 moves to 0, 0. Clipping to the crop box set above would have given
    // 10, 20.
    EXPECT_EQ(first.box(kit::Box::Art), (kit::Rect{0, 0, 100, 100})) << "clipped to the media box";
    // Inherited from the page tree node.
    kit::Page second = doc.page(1);
    // The page's own entry must go, or it would hide the one on the tree node.
    second.object().erase("MediaBox");
    doc.catalog().get("Pages").put("MediaBox", box(doc, 0, 0, 200, 100));
    doc.catalog().get("Pages").put("Rotate", doc.new_int(-90));
    EXPECT_EQ(second.box(kit::Box::Media), (kit::Rect{0, 0, 200, 100}));
    // The inherited angle is normalised: -90 + 360 = 270.
    EXPECT_EQ(second.rotation(), 270);
}

TEST(KitPageTest, RotationAndUserUnit)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    kit::Page page = doc.page(0);
    EXPECT_EQ(page.rotation(), 0);
    EXPECT_DOUBLE_EQ(page.user_unit(), 1);
    // 450 - 360 = 90 and -90 + 360 = 270. The pairs run on one page, so each setting has to
    // replace the last.
    for (const auto& [set, read] : std::vector<std::pair<int, int>>{{90, 90}, {450, 90}, {-90, 270}, {180, 180}, {0, 0}}) {
        page.set_rotation(set);
        EXPECT_EQ(page.rotation(), read) << set;
    }
    EXPECT_THROW(page.set_rotation(45), kit::Error);
    // Written straight into the dictionary, since set_rotation refuses 45; the reader then falls
    // back to 0.
    page.object().put("Rotate", doc.new_int(45));
    EXPECT_EQ(page.rotation(), 0);
    page.object().put("UserUnit", doc.new_real(2.5));
    EXPECT_DOUBLE_EQ(page.user_unit(), 2.5);
    page.object().put("UserUnit", doc.new_int(-1));
    EXPECT_DOUBLE_EQ(page.user_unit(), 1);
}

TEST(KitPageTest, DefaultMatrixIsMuPdfsPageTransform)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    kit::Page page = doc.page(0);
    // The box starts off the origin and is 300 by 400, so a forgotten offset or a swap of width
    // and height shows in e and f.
    page.object().put("CropBox", box(doc, 10, 20, 310, 420));
    for (int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        page.set_rotation(rotation);
        const kit::Matrix m = page.default_matrix();
        fz_rect bounds;
        fz_matrix ctm;
        fz_context* ctx = doc.core()->ctx();
        pdf_page_obj_transform(ctx, page.object().handle(), &bounds, &ctm);
        EXPECT_NEAR(m.a, ctm.a, 1e-9);
        EXPECT_NEAR(m.b, ctm.b, 1e-9);
        EXPECT_NEAR(m.c, ctm.c, 1e-9);
        EXPECT_NEAR(m.d, ctm.d, 1e-9);
        // MuPDF's matrix holds floats. At quarter turns a to d are 0, 1 or -1, while e and f are
        // offsets in points, where rounding shows sooner.
        EXPECT_NEAR(m.e, ctm.e, 1e-6);
        EXPECT_NEAR(m.f, ctm.f, 1e-6);
        // The crop box's top left lands on the origin when unrotated.
        if (rotation == 0) {
            // The corner is x 10, y 420. With a = 1 and d = -1 this needs e = -10 and f = 420, so
            // y runs downwards.
            EXPECT_NEAR(m.a * 10 + m.c * 420 + m.e, 0, 1e-9);
            EXPECT_NEAR(m.b * 10 + m.d * 420 + m.f, 0, 1e-9);
        }
    }
}

} // namespace

} // namespace kit_page_test
