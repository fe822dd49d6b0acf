/*
 * Checks colours, colour spaces and colour states, above all which wrapper owns an engine colour.
 * CreateColor gives an owning wrapper, while colours read back through SetIntStruct are borrowed
 * ones that carry a lifetime token and free nothing when they go. The fixture paints one rectangle
 * per device colour space, and FillState reads an object's state through the engine's C functions
 * into a PdfColorState. Owned and borrowed wrappers may share one engine colour, so tests dispose
 * of one and then read through another.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"
#include "Kestrova.PDF.SDK.UWP/PdfColorState.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"
#include "kestrovapdfsdk.h"

#include <thread>

namespace Kestrova::Sdk::Testing {
namespace pdf_color_test {

namespace {

// A page whose objects are filled in DeviceGray, DeviceRGB and DeviceCMYK.
class PdfColorTest : public BindingTest
{
protected:
    // Each fill makes one page object in drawing order: index 0 is grey, 1 is RGB and 2 is CMYK.
    // Space and the tests rely on these indices.
    PdfDoc doc = OpenPages({"/MediaBox [0 0 100 100] /Contents 4 0 R"},
                           {StreamObject("0.5 g 0 0 10 10 re f 1 0.5 0 rg 10 10 10 10 re f "
                                         "0 0 0 1 k 20 20 10 10 re f")});
    // Must stay below doc: members are initialised in declaration order and destroyed in reverse,
    // so the page is taken from a live document and goes before it.
    PdfPage page = std::move(*doc.AcquirePage(0));

    // The fill state of the page's object index, read through the engine.
    PdfColorState FillState(int index) const
    {
        auto content = page.GetContent();
        if (!content)
            throw std::runtime_error("no content: " + LastError());
        auto* object = PdsContentGetObject(static_cast<::PdsContent*>(content->_obj()), index);
        ::PdfGraphicState raw{};
        if (!object || !PdsPageObjectGetGState(object, &raw))
            throw std::runtime_error("no graphic state: " + LastError());
        PdfColorState state;
        // The engine's struct holds bare pointers; the page's token is what ties the wrappers made
        // from them to the page's lifetime.
        state.SetIntStruct(raw.color_state, page.LifetimeToken());
        return state;
    }

    std::optional<PdfColorSpace> Space(PdfColorSpaceFamily family) const
    {
        auto made = doc.CreateColorSpace(family);
        if (made)
            return made;
        // Spaces the document cannot make yet come from the page's objects.
        const int index = family == kColorSpaceDeviceGray ? 0 : family == kColorSpaceDeviceRGB ? 1 : 2;
        // A family other than gray or RGB falls through to index 2, so this fallback fits just the
        // three device families painted above.
        return FillState(index).fill_color->GetColorSpace();
    }

    // Throws instead of returning null for a missing space, so that a setup failure is reported
    // with the engine's message.
    std::shared_ptr<PdfColor> NewColor(PdfColorSpaceFamily family) const
    {
        auto space = Space(family);
        if (!space)
            throw std::runtime_error("no colour space: " + LastError());
        return space->CreateColor();
    }
};

TEST_F(PdfColorTest, ComponentsConvertToEightBitRgb)
{
    auto color = NewColor(kColorSpaceDeviceRGB);
    ASSERT_NE(color, nullptr);
    color->SetValue(0, 1.0F);
    // 0.5 * 255 = 127.5, which rounds to the 128 expected below; cutting off the fraction would
    // give 127.
    color->SetValue(1, 0.5F);
    color->SetValue(2, 0.0F);
    const PdfRGB rgb = color->GetRGB();
    EXPECT_EQ(rgb.r, 255);
    EXPECT_EQ(rgb.g, 128);
    EXPECT_EQ(rgb.b, 0);
    EXPECT_FLOAT_EQ(color->GetValue(1), 0.5F);
}

TEST_F(PdfColorTest, OutOfRangeValuesAndIndicesAreRefused)
{
    auto color = NewColor(kColorSpaceDeviceRGB);
    ASSERT_NE(color, nullptr);
    // A valid value goes in first, so reading 0.25 later proves that 1.5 was refused and not
    // clamped to 1.0 or reset to 0.
    color->SetValue(1, 0.25F);
    color->SetValue(1, 1.5F);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_FLOAT_EQ(color->GetValue(1), 0.25F);
    // RGB has components 0 to 2, so index 3 is one past the end and reads as 0 with an error.
    EXPECT_FLOAT_EQ(color->GetValue(3), 0.0F);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdfColorTest, SpacesReportTheirNameAndComponents)
{
    struct Case { PdfColorSpaceFamily family; const char* name; int32_t comps; };
    const Case cases[] = {
        {kColorSpaceDeviceGray, "DeviceGray", 1},
        {kColorSpaceDeviceRGB, "DeviceRGB", 3},
        {kColorSpaceDeviceCMYK, "DeviceCMYK", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto space = Space(c.family);
        ASSERT_TRUE(space.has_value());
        EXPECT_EQ(space->GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(space->GetNumComps(), c.comps);
        EXPECT_EQ(space->GetFamilyType(), c.family);
        auto color = space->CreateColor();
        ASSERT_NE(color, nullptr);
        // Going through a colour and back checks that the colour reports the space it was made
        // from.
        auto back = color->GetColorSpace();
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->GetName(), QString::fromLatin1(c.name));
    }
}

TEST_F(PdfColorTest, ConversionsTheEngineLacksReadAsZeros)
{
    auto color = NewColor(kColorSpaceDeviceCMYK);
    ASSERT_NE(color, nullptr);
    // Component 3 is black. With it at full strength a real conversion could not give a zero sum,
    // so the zeros below show that none took place.
    color->SetValue(3, 1.0F);
    const PdfCMYK cmyk = color->GetCMYK();
    EXPECT_EQ(cmyk.c + cmyk.m + cmyk.y + cmyk.k, 0);
    EXPECT_EQ(color->GetGrayscale().gray, 0);
}

TEST_F(PdfColorTest, SetColorSpaceResetsAndNullIsRefused)
{
    auto color = NewColor(kColorSpaceDeviceRGB);
    auto gray = Space(kColorSpaceDeviceGray);
    ASSERT_TRUE(color && gray);
    color->SetColorSpace(&*gray);
    // The component count drops from 3 to 1, which proves the change of space; the refused null
    // below must leave it at 1.
    EXPECT_EQ(color->GetColorSpace()->GetNumComps(), 1);
    color->SetColorSpace(nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_EQ(color->GetColorSpace()->GetNumComps(), 1);
}

TEST_F(PdfColorTest, AnOwnedColourIsDestroyedOnce)
{
    auto color = NewColor(kColorSpaceDeviceRGB);
    ASSERT_NE(color, nullptr);
    color->Destroy();
    // The wrapper survives Destroy with a null handle. Further use throws, while Dispose stays
    // quiet.
    EXPECT_EQ(color->_obj(), nullptr);
    EXPECT_THROW(color->Destroy(), InvalidObjectException);
    EXPECT_THROW(color->GetValue(0), InvalidObjectException);
    color->Dispose();
}

TEST_F(PdfColorTest, ColourStateDefaultsAndTwin)
{
    const PdfColorState fresh;
    EXPECT_EQ(fresh.fill_opacity, 255);
    EXPECT_EQ(fresh.stroke_opacity, 255);
    EXPECT_EQ(fresh.fill_color, nullptr);
    // A state without colours must give null pointers in the engine struct and not fail.
    const PdfColorStateInt twin = fresh.GetIntStruct();
    EXPECT_EQ(twin.fill_color, nullptr);
    EXPECT_EQ(twin.stroke_color, nullptr);
    EXPECT_EQ(twin.fill_opacity, 255);
}

TEST_F(PdfColorTest, ColoursReadBackIntoAStateAreBorrowed)
{
    auto owned = NewColor(kColorSpaceDeviceRGB);
    ASSERT_NE(owned, nullptr);
    owned->SetValue(0, 1.0F);
    PdfColorState state(kFillTypeSolid, kFillTypeNone, owned, nullptr, 128, 255);
    const PdfColorStateInt twin = state.GetIntStruct();
    // The struct carries the engine pointer itself and no copy, so it is usable just as long as
    // the owning wrapper keeps the colour alive.
    EXPECT_EQ(twin.fill_color, owned->_obj());
    EXPECT_EQ(twin.fill_opacity, 128);

    PdfColorState read;
    read.SetIntStruct(twin, doc.LifetimeToken());
    ASSERT_NE(read.fill_color, nullptr);
    EXPECT_EQ(read.stroke_color, nullptr);
    // Reading back makes a new wrapper over the same engine colour instead of finding the existing
    // one.
    EXPECT_NE(read.fill_color.get(), owned.get());
    read.fill_color.reset();  // a borrowed wrapper going frees nothing
    EXPECT_EQ(owned->GetRGB().r, 255);

    // A destroyed colour cannot silently pass as "no colour".
    owned->Destroy();
    EXPECT_THROW(state.GetIntStruct(), InvalidObjectException);
}

TEST_F(PdfColorTest, ACopiedStateHoldsTheCallersColourAndCopiesBorrowedOnes)
{
    auto owned = NewColor(kColorSpaceDeviceRGB);
    ASSERT_NE(owned, nullptr);
    PdfColorState state(kFillTypeSolid, kFillTypeSolid, owned, nullptr, 255, 255);
    // Builds a borrowed wrapper over the colour that owned holds, so fill and stroke refer to one
    // engine colour through different ownership.
    state.stroke_color = PdfColorRef(static_cast<::PdfColor*>(owned->_obj()), doc.LifetimeToken());

    const PdfColorState copy = state;
    // The caller's colour is the same object in both; the borrowed one is a
    // wrapper of each record's own over the same engine colour.
    EXPECT_EQ(copy.fill_color.get(), owned.get());
    EXPECT_NE(copy.stroke_color.get(), state.stroke_color.get());
    EXPECT_EQ(copy.stroke_color->_obj(), owned->_obj());
    EXPECT_FALSE(copy.stroke_color->OwnsHandle());

    // Disposing of the original's borrowed wrapper must not reach the copy's. Red reads 0 there
    // because no component of the new colour was set.
    state.stroke_color->Dispose();
    EXPECT_THROW(state.stroke_color->GetRGB(), InvalidObjectException);
    EXPECT_EQ(copy.stroke_color->GetRGB().r, 0);
    // Taking the colour out as a plain shared pointer must not turn a borrowed wrapper into an
    // owning one.
    const std::shared_ptr<PdfColor> shared = copy.stroke_color;
    EXPECT_EQ(shared->_obj(), owned->_obj());
    EXPECT_FALSE(shared->OwnsHandle());
    EXPECT_EQ(std::shared_ptr<PdfColor>(copy.fill_color), owned);
}

TEST_F(PdfColorTest, AnObjectsColourReadsBackAndOutlivesItsWrapper)
{
    {
        PdfColorState state = FillState(1);
        EXPECT_EQ(state.fill_type, kFillTypeSolid);
        ASSERT_NE(state.fill_color, nullptr);
        const PdfRGB rgb = state.fill_color->GetRGB();
        EXPECT_EQ(rgb.r, 255);
        EXPECT_EQ(rgb.g, 128);
        EXPECT_EQ(rgb.b, 0);
        state.fill_color->Dispose();
    }  // scope exit of every borrowed wrapper
    // Reading the same object again shows that the disposed wrapper did not free the engine's
    // colour.
    EXPECT_EQ(FillState(1).fill_color->GetRGB().r, 255);
    // Grey 0.5 becomes 128 in each channel, so green serves as well as another.
    EXPECT_EQ(FillState(0).fill_color->GetRGB().g, 128);
}

TEST_F(PdfColorTest, EachColourOfAStateLivesOnAloneOnAnyThread)
{
    // The B operator fills and strokes the path in one go, so a single object carries both
    // colours: red for the stroke and blue for the fill.
    PdfDoc painted = OpenPages({"/MediaBox [0 0 100 100] /Contents 4 0 R"},
                               {StreamObject("1 0 0 RG 0 0 1 rg 0 0 10 10 re B")});
    auto painted_page = painted.AcquirePage(0);
    ASSERT_TRUE(painted_page);
    auto content = painted_page->GetContent();
    ASSERT_TRUE(content);
    std::shared_ptr<PdfColor> stroke;
    {
        PdfGraphicState state = content->GetObject(0)->GetGState();
        ASSERT_TRUE(state.color_state.fill_color && state.color_state.stroke_color);
        EXPECT_EQ(state.color_state.fill_color->GetRGB().b, 255);
        // The stroke colour is kept past the state it came from, while the fill colour beside it
        // is disposed of; neither step may affect the other.
        stroke = state.color_state.stroke_color;
        state.color_state.fill_color->Dispose();
        EXPECT_THROW(state.color_state.fill_color->GetRGB(), InvalidObjectException);
    }
    EXPECT_EQ(stroke->GetRGB().r, 255);
    // Moving the pointer into the lambda makes the release happen on the other thread, and mutable
    // is needed for reset. The join completes the release before the loop reads the colours again.
    std::thread([held = std::move(stroke)]() mutable { held.reset(); }).join();
    // Each pass makes and drops fresh wrappers, so a release that wrongly freed the engine's
    // colours would have many chances to show.
    for (int i = 0; i < 200; ++i) {
        const PdfGraphicState again = content->GetObject(0)->GetGState();
        ASSERT_EQ(again.color_state.stroke_color->GetRGB().r, 255);
        ASSERT_EQ(again.color_state.fill_color->GetRGB().b, 255);
    }
}

} // namespace

} // namespace pdf_color_test
} // namespace Kestrova::Sdk::Testing
