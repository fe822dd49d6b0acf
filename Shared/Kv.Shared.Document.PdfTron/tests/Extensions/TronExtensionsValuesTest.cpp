/*
 * Checks the value conversions between the kit's types and the portable ones, and the readers that
 * turn annotation entries into values. The conversions are called directly with plain values,
 * mostly in both directions or at the edge of their range. The reader tests fill a dictionary in a
 * new, unsaved document and change its entries step by step, so the order of the statements within
 * such a test matters. Bad enumeration values and colour components must throw, whereas missing or
 * unusable entries mostly yield a default.
 */
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "kit_page_labels.h"
#include "kit_pc_dictionary.h"
#include "pc_ink_entries.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <functional>

namespace tron_extensions_values_test {

namespace {

using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PageLabelStyle;
using Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::TextQuad2D;
namespace En = Kestrova::Shared::Types::Geometry::Enumerations;
namespace DocEn = Kestrova::Shared::Document::Enumerations;

TEST(TronExtensionsValuesTest, KitRectanglesComeBackNormalised)
{
    // Both pairs of corners are given in reverse, so x has to be sorted from 10, 5 and y from 50,
    // 20.
    const auto r = TronExtensions::ToPortable(std::optional<pc_rect>(pc_rect{10, 50, 5, 20}));
    EXPECT_EQ(r.MinX(), 5);
    EXPECT_EQ(r.MinY(), 20);
    EXPECT_EQ(r.MaxX(), 10);
    EXPECT_EQ(r.MaxY(), 50);
    // No rectangle at all becomes an empty one at zero instead of an error.
    const auto none = TronExtensions::ToPortable(std::optional<pc_rect>());
    EXPECT_EQ(none.MaxX(), 0);
}

TEST(TronExtensionsValuesTest, QuadCornersMapBothWays)
{
    // The points run counterclockwise from the lower left with y pointing up. The upper left
    // corner of the kit quad is therefore the fourth point, (0, 5), and not the first.
    const TextQuad2D q(Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(0, 5));
    const fz_quad k = TronExtensions::ToTron(q);
    EXPECT_EQ(k.ul.x, 0);
    EXPECT_EQ(k.ul.y, 5);
    EXPECT_EQ(k.ur.x, 10);
    EXPECT_EQ(k.ll.y, 0);
    EXPECT_EQ(k.lr.x, 10);
    const TextQuad2D back = TronExtensions::ToPortable(k);
    EXPECT_EQ(back.Point1(), q.Point1());
    EXPECT_EQ(back.Point2(), q.Point2());
    EXPECT_EQ(back.Point3(), q.Point3());
    EXPECT_EQ(back.Point4(), q.Point4());
}

TEST(TronExtensionsValuesTest, ColourComponentsOutsideOneFail)
{
    // The component 0.5 gives 127.5, which rounds up to 128. The opacity 50 is read as a
    // percentage and ends at the same 128.
    EXPECT_EQ(TronExtensions::ToPortable(std::array<double, 3>{1, 0.5, 0}, 50), ColorComponents(255, 128, 0, 128));
    try {
        // A component barely above 1 is refused and not clamped, unlike an opacity that is too
        // large.
        TronExtensions::ToPortable(std::array<double, 3>{1.0001, 0, 0}, 1);
        ADD_FAILURE();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "value");
        EXPECT_TRUE(e.Message().startsWith("Value must be between 0 and 1.")) << e.Message().toStdString();
    }
}

// A suite of its own is needed because GoogleTest doesn't allow TEST and TEST_F to share one suite
// name.
class TronExtensionsDates : public Kestrova::Shared::Diagnostics::Logging::Testing::LoggerFixture
{
};

TEST_F(TronExtensionsDates, AnInvalidDateIsLoggedAndBecomesNoDate)
{
    const auto sink = AttachSink();
    const struct
    {
        // The last field is the offset in minutes, so -210 stands for -03:30.
        pc_date date;
        bool valid;
    } cases[] = {
        {pc_date{2024, 1, 31, 17, 45, 0, true, -210}, true},
        {pc_date{2023, 4, 31, 0, 0, 0, true, 0}, false},  // day 31 of a 30-day month
        {pc_date{2023, 2, 29, 0, 0, 0, true, 0}, false},  // no leap year
        {pc_date{2024, 1, 1, 24, 0, 0, true, 0}, false},
    };
    for (const auto& c : cases) {
        // The sink is shared by all the rows, so it is emptied first to make the count below
        // belong to this row alone.
        sink->Entries.clear();
        EXPECT_EQ(TronExtensions::ToPortable(std::optional<pc_date>(c.date)).has_value(), c.valid) << c.date.month;
        ASSERT_EQ(sink->Entries.size(), c.valid ? 0u : 1u) << c.date.month;
        if (!c.valid) {
            EXPECT_EQ(sink->Entries[0].Level, Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Error);
            EXPECT_TRUE(sink->Entries[0].Message.startsWith(QStringLiteral("PDFNetException - ")));
            EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("Func")), QStringLiteral("ToPortable"));
        }
    }
    sink->Entries.clear();
    // No date to begin with is a normal case: the result is empty as for an invalid date, but
    // nothing is logged.
    EXPECT_FALSE(TronExtensions::ToPortable(std::optional<pc_date>()));
    EXPECT_TRUE(sink->Entries.empty());
}

TEST(TronExtensionsValuesTest, DatesKeepTheirOffset)
{
    const auto d = TronExtensions::ToPortable(std::optional<pc_date>(pc_date{2024, 1, 31, 17, 45, 0, true, -210}));
    ASSERT_TRUE(d);
    // The kit counts the offset in minutes and Qt in seconds: -210 * 60 = -12600.
    EXPECT_EQ(d->offsetFromUtc(), -(3 * 3600 + 30 * 60));
    EXPECT_EQ(TronExtensions::ToTron(*d), (pc_date{2024, 1, 31, 17, 45, 0, true, -210}));
    // An offset of 15 hours is refused even though the day and time are valid.
    EXPECT_FALSE(TronExtensions::ToPortable(std::optional<pc_date>(pc_date{2024, 1, 31, 0, 0, 0, true, 15 * 60})));
    EXPECT_FALSE(TronExtensions::ToPortable(std::optional<pc_date>(pc_date{2023, 4, 31, 0, 0, 0, true, 0})));
}

// Runs f and expects an ArgumentOutOfRangeException that names the given argument. A call that
// throws nothing is recorded as a failure without ending the test, so the remaining calls still
// run. An exception of another type is not caught here.
template <typename F>
void expect_out_of_range(F f, const char* argument)
{
    try {
        f();
        ADD_FAILURE() << argument;
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), argument);
    }
}

// The names are those of the parameters of each overload, so renaming one in the exception breaks
// this test. The conversions from the kit use names with the prefix tron.
TEST(TronExtensionsValuesTest, EnumerationsOutsideTheirValuesNameTheArgument)
{
    expect_out_of_range([] { TronExtensions::ToTron(static_cast<En::LineEndStyle>(10)); }, "style");
    expect_out_of_range([] { TronExtensions::ToTron(static_cast<En::LineJoin>(3)); }, "join");
    expect_out_of_range([] { TronExtensions::ToTron(static_cast<En::CapStyle>(4)); }, "cap");
    // Rotations are counted in quarter turns from 0 to 3, so 4 is the first value outside the
    // range.
    expect_out_of_range([] { TronExtensions::ToDegrees(4); }, "rotation");
    expect_out_of_range([] { TronExtensions::ToTron(static_cast<PageRotation>(45), false); }, "rotation");
    expect_out_of_range([] { TronExtensions::ToTron(static_cast<DocEn::LinkHighLight>(4)); }, "highlight");
    expect_out_of_range([] { TronExtensions::ToTron(static_cast<DocEn::LinkAnnotationBorderStyle>(4)); }, "style");
    expect_out_of_range([] { TronExtensions::ToPortable(static_cast<fz_linejoin>(7)); }, "tronJoin");
    expect_out_of_range([] { TronExtensions::ToPortable(static_cast<fz_linecap>(3)); }, "tronCap");
    expect_out_of_range([] { TronExtensions::ToCharacterAlignment(3); }, "tronJustification");
    expect_out_of_range([] { TronExtensions::ToPageLabelStyle(std::string("x")); }, "style");
}

TEST(TronExtensionsValuesTest, EnumerationTables)
{
    // Going to the kit and back must give the same style for each of the ten values, which shows
    // that no two of them share a kit value.
    for (int i = 0; i <= 9; ++i) {
        const auto style = static_cast<En::LineEndStyle>(i);
        EXPECT_EQ(TronExtensions::ToPortable(TronExtensions::ToTron(style)), style) << i;
    }
    // The kit has no triangle cap, so it becomes a butt cap. This mapping therefore can't be
    // undone by the way back.
    EXPECT_EQ(TronExtensions::ToTron(En::CapStyle::Triangle), FZ_LINECAP_BUTT);
    EXPECT_EQ(TronExtensions::ToPortable(FZ_LINECAP_SQUARE), En::CapStyle::Square);
    // The flag reverses the direction: 90 degrees clockwise becomes 270 the other way, which is 3
    // quarter turns. Without the flag 270 degrees is 3 directly.
    EXPECT_EQ(TronExtensions::ToTron(PageRotation::Clockwise90, true), 3);
    EXPECT_EQ(TronExtensions::ToTron(PageRotation::Clockwise270, false), 3);
    EXPECT_EQ(TronExtensions::ToDegrees(3), 270);
    EXPECT_EQ(TronExtensions::ToPageLabelStyle(std::string("r")), PageLabelStyle::RomanLowercase);
    EXPECT_EQ(TronExtensions::ToPageLabelStyle(std::nullopt), PageLabelStyle::None);
    EXPECT_EQ(TronExtensions::ToCharacterAlignment(1), En::CharacterAlignment::Center);
    // A border style of None is still written as the solid style name S.
    EXPECT_EQ(TronExtensions::ToTron(DocEn::LinkAnnotationBorderStyle::None), "S");
}

TEST(TronExtensionsValuesTest, UriKeepsOnlyWebAddresses)
{
    kit::Document doc = kit::Document::create();
    kit::PcDictionary dict(doc, doc.new_dict());
    const std::vector<std::pair<const char*, std::optional<QString>>> rows = {
        {"example.com/a", QString("http://example.com/a")},
        {"https://example.com", QString("https://example.com")},
        {"http://example.com:8080/x", QString("http://example.com:8080/x")},
        {"example.com:8080", QString("http://example.com:8080")},
        {"ftp://example.com", std::nullopt},
        {"mailto:a@example.com", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : rows) {
        dict.put_string("URI", text);
        EXPECT_EQ(TronExtensions::GetUri(dict, "URI"), expected) << text;
    }
    // The same text stored as a name and not as a string is ignored.
    dict.put_name("URI", "example.com");
    EXPECT_EQ(TronExtensions::GetUri(dict, "URI"), std::nullopt);
}

TEST(TronExtensionsValuesTest, LookupsAndAnnotationEntries)
{
    kit::Document doc = kit::Document::create();
    kit::PcDictionary annot(doc, doc.new_dict());
    annot.put_number("N", 7.9);
    annot.put_name("Name", "x");
    annot.put_number("P", 3);
    // The fraction is cut off, not rounded, so 7.9 gives 7.
    EXPECT_EQ(TronExtensions::GetInt32(annot, "N", -1), 7);
    // An entry of the wrong type counts as missing and yields the default passed in.
    EXPECT_EQ(TronExtensions::GetInt32(annot, "Name", -1), -1);
    EXPECT_EQ(TronExtensions::GetDouble(annot, "Missing", 2.5), 2.5);
    // A proportion is limited to 1, so the stored 3 does not come through.
    EXPECT_EQ(TronExtensions::GetProportionF(annot, "P", 0.5), 1);
    // This handle refers to the dictionary inside the annotation, so later changes through it are
    // seen by the readers below.
    auto bs = annot.put_dictionary("BS");
    bs->put_number("W", -2);
    bs->put_name("S", "D");
    EXPECT_EQ(TronExtensions::GetStrokeThickness(annot), 0);
    // The style says dashed but no dash array is present, so the default pattern of 3 on and 3 off
    // applies.
    EXPECT_EQ(TronExtensions::GetDashedLineStyle(annot), (std::vector<double>{3, 3}));
    bs->put_name("S", "S"); // the engine's form of an empty dash
    EXPECT_TRUE(TronExtensions::GetDashedLineStyle(annot).empty());
    annot.put_dictionary("BE")->put_name("S", "C");
    EXPECT_TRUE(TronExtensions::IsCloudy(annot));
    EXPECT_EQ(TronExtensions::GetNameValueByKey(annot, "BE", "S"), "C");
    annot.put_string("CreationDate", "D:20240131174500-03'30'");
    // The day has a single digit, which makes the date unreadable, so the creation date and its
    // offset are used instead.
    annot.put_string("M", "D:2024013");
    const auto m = TronExtensions::GetModificationDate(annot);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->offsetFromUtc(), -(3 * 3600 + 30 * 60));
}

TEST(TronExtensionsValuesTest, AnnotationEntryReaders)
{
    kit::Document doc = kit::Document::create();
    kit::PcDictionary annot(doc, doc.new_dict());
    // On an empty dictionary the readers give their defaults. The stroke thickness is the one that
    // is not empty or None: it defaults to 1.
    EXPECT_EQ(TronExtensions::GetCustomBorderStyle(annot), En::BorderStyle::None);
    EXPECT_EQ(TronExtensions::GetLinePattern(annot), DocEn::LinePattern::None);
    EXPECT_FALSE(TronExtensions::GetDefaultTextStyle(annot));
    EXPECT_EQ(TronExtensions::GetStrokeThickness(annot), 1);

    // Names must match exactly, including case, and an unknown name reads as None without an
    // error.
    const std::vector<std::pair<const char*, En::BorderStyle>> borders = {
        {"Cloud", En::BorderStyle::Cloud}, {"cloud", En::BorderStyle::None}, {"Undefined", En::BorderStyle::None}};
    for (const auto& [name, expected] : borders) {
        annot.put_dictionary("BS")->put_name("CustomBorderStyle", name);
        EXPECT_EQ(TronExtensions::GetCustomBorderStyle(annot), expected) << name;
    }

    // Neither a number in text form nor a qualified name is accepted, although both could be taken
    // to denote an enumerator.
    const std::vector<std::pair<const char*, DocEn::LinePattern>> patterns = {
        {"ArrowRightClosed", DocEn::LinePattern::ArrowRightClosed},
        {"StarClosed", DocEn::LinePattern::StarClosed},
        {"arrowrightclosed", DocEn::LinePattern::None},
        {"7", DocEn::LinePattern::None},
        {"LinePattern::ArrowLeft", DocEn::LinePattern::None},
    };
    for (const auto& [name, expected] : patterns) {
        annot.put_string("LinePatternName", name);
        EXPECT_EQ(TronExtensions::GetLinePattern(annot), expected) << name;
    }

    // The first name is the family that callers see and the second the one written in style text,
    // so KestrovaSans below reads back with its space.
    Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"),
                                                                QStringLiteral("KestrovaSans"));
    annot.put_text("DS", "font-family: KestrovaSans; font-size: 14pt; text-align: right");
    const auto style = TronExtensions::GetDefaultTextStyle(annot);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->FontFamily(), QStringLiteral("Kestrova Sans"));
    EXPECT_EQ(style->FontSize(), 14);
    EXPECT_EQ(style->TextAlignment(), En::HorizontalAlignment::Right);
}

TEST(TronExtensionsValuesTest, GeometryEntryReaders)
{
    kit::Document doc = kit::Document::create();
    kit::PcDictionary annot(doc, doc.new_dict());
    const TextQuad2D region(Point2D(1, 2), Point2D(3, 4), Point2D(5, 6), Point2D(7, 8));
    pc_write_quads(annot, {pc_quad{{1, 2}, {3, 4}, {5, 6}, {7, 8}}});
    // A quad takes eight numbers, so the ninth starts a second one that can't be completed and is
    // dropped.
    annot.get_array("QuadPoints")->push_number(9); // an incomplete second quad
    const auto regions = TronExtensions::ExtractRegions(annot);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].Point1(), region.Point1());
    EXPECT_EQ(regions[0].Point2(), region.Point2());
    EXPECT_EQ(regions[0].Point3(), region.Point3());
    EXPECT_EQ(regions[0].Point4(), region.Point4());

    auto vertices = annot.put_array("Vertices");
    // Seven numbers make three points, and the unpaired 99 is left out.
    for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 5.0, 99.0})
        vertices->push_number(v);
    EXPECT_EQ(TronExtensions::GetVertices(annot), (std::vector<Point2D>{{0, 0}, {10, 0}, {10, 5}}));

    // Three strokes go in but two figures come out, because the empty stroke in the middle is
    // skipped.
    pc_write_ink_list(annot, {{{1, 1}, {2, 3}, {4, 2}}, {}, {{5, 5}}});
    const auto paths = TronExtensions::GetInkPaths(annot);
    ASSERT_EQ(paths->Figures().size(), 2u);
    const auto& first = *paths->Figures()[0];
    // An ink stroke is a bare line, so its figure must be neither closed nor filled.
    EXPECT_FALSE(first.IsClosed());
    EXPECT_FALSE(first.IsFilled());
    EXPECT_EQ(first.StartPoint(), Point2D(1, 1));
    ASSERT_EQ(first.Segments().size(), 2u);
    EXPECT_EQ(first.Segments()[1]->Point(), Point2D(4, 2));
    // A stroke of one point is kept as a figure that has a start point and no segments.
    EXPECT_TRUE(paths->Figures()[1]->Segments().empty());

    // Written back, the strokes read the same.
    TronExtensions::SetInkPaths(doc, annot.obj(), paths.get());
    // The stored list is replaced by what the reader delivered, so the empty stroke is now gone
    // from the entry as well.
    EXPECT_EQ(pc_read_ink_list(annot), (std::vector<pc_ink_stroke>{{{1, 1}, {2, 3}, {4, 2}}, {{5, 5}}}));
}

TEST(TronExtensionsValuesTest, ContentColoursTakeOpacityPercentages)
{
    // Values up to 1 are fractions and larger ones percentages: 0.5 and 50 both give 127.5,
    // rounded to 128, while 1 means fully opaque and not one percent. Results outside the range
    // are clamped, so 250 ends at 255 and -1 at 0.
    const std::vector<std::pair<double, std::uint8_t>> rows = {{0.5, 128}, {50, 128}, {1, 255}, {250, 255}, {-1, 0}};
    for (const auto& [opacity, alpha] : rows)
        EXPECT_EQ(TronExtensions::ToPortable(std::string("DeviceRGB"), {1, 0, 0}, opacity),
                  ColorComponents(255, 0, 0, alpha))
            << opacity;
}

TEST(TronExtensionsValuesTest, PageLabelsOfAKitRange)
{
    const kit::PageLabelRange range{2, 'r', "p-", 3};
    // The range begins at page index 2 with number 3, so page index 4 gets 3 + (4 - 2) = 5, which
    // is v in lowercase Roman numerals.
    const auto label = TronExtensions::ToPortable(range, 4);
    EXPECT_EQ(label.Style, PageLabelStyle::RomanLowercase);
    EXPECT_EQ(label.LabelTitle, QStringLiteral("p-v"));
    EXPECT_EQ(label.Prefix, QStringLiteral("p-"));
    // StartAt stays the first number of the range and is not the number of the page asked for.
    EXPECT_EQ(label.StartAt, 3);
    // A range without a numbering style has 0 in that field and maps to None.
    EXPECT_EQ(TronExtensions::ToPortable(kit::PageLabelRange{0, 0, "Cover", 1}, 0).Style, PageLabelStyle::None);
}

} // namespace

} // namespace tron_extensions_values_test
