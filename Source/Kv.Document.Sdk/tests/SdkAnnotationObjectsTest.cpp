// Engine annotation objects: which object each entry becomes, what they
// read, their appearance, and the page's cache of them.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkUnsupportedAnnotation.h"
#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

namespace sdk_annotation_objects_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkAnnotationBase;
using Kestrova::Sdk::SdkAppearance;
using Kestrova::Sdk::SdkMarkupBase;
using Kestrova::Sdk::SdkPageAnnotationCache;
using Kestrova::Sdk::SdkShapeBase;
using Kestrova::Sdk::SdkUnsupportedAnnotation;
using Kestrova::Shared::Document::AnnotationQuery;
using Kestrova::Shared::Document::Annotations::AnnotationType;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// A square annotation 50 units wide and high; with x 100 its /Rect is [100 100 150 150]. The name
// goes unescaped into a PDF string, so it must hold no backslash or unbalanced parenthesis.
std::string Square(const std::string& name, int x = 100)
{
    return "<< /Type /Annot /Subtype /Square /NM (" + name + ") /Rect [" + std::to_string(x) + " 100 " +
           std::to_string(x + 50) + " 150] >>";
}

class SdkAnnotationObjects : public SdkAnnotationTest
{
};

// Puts one annotation per case on a single page and checks the object made for each. The case's
// place in the table is also its place in /Annots, so the index is checked along the way.
TEST_F(SdkAnnotationObjects, EachSubtypeAndMarkBecomesItsKind)
{
    struct Case
    {
        std::string dict;
        AnnotationType type;
        // Whether the object derives from SdkMarkupBase; the next field asks the same for
        // SdkShapeBase. In the table every shape is a markup, but text marks, notes and links are
        // markups without being shapes.
        bool markup;
        bool shape;
    };
    // Every case needs a rectangle: an annotation without /Rect becomes an unsupported one,
    // whatever its subtype.
    const std::string r = " /Rect [0 0 10 10] ";
    // Some subtypes split on a second entry. /ExData turns a square or highlight into a preview,
    // /IT turns free text into a callout, and /Redact is known only with the subject EraseContent.
    // Button widgets split on /Ff: none gives a check box, 32768 a radio button, and 65536 an
    // unsupported annotation.
    const std::vector<Case> cases = {
        {"<< /Subtype /Square" + r + ">>", AnnotationType::Rectangle, true, true},
        {"<< /Subtype /Square /ExData << /Type /RedactionPreview >>" + r + ">>", AnnotationType::RedactionPreview, true, true},
        {"<< /Subtype /Circle" + r + ">>", AnnotationType::Ellipse, true, true},
        {"<< /Subtype /Line /L [0 0 10 10]" + r + ">>", AnnotationType::Line, true, true},
        {"<< /Subtype /Polygon" + r + ">>", AnnotationType::Polygon, true, true},
        {"<< /Subtype /PolyLine" + r + ">>", AnnotationType::PolyLine, true, true},
        {"<< /Subtype /Ink" + r + ">>", AnnotationType::Path, true, true},
        {"<< /Subtype /Highlight /QuadPoints [0 10 10 10 0 0 10 0]" + r + ">>", AnnotationType::TextHighlight, true, false},
        {"<< /Subtype /Highlight /ExData << /Type /TextRedactionPreview >> /QuadPoints [0 10 10 10 0 0 10 0]" + r + ">>", AnnotationType::TextRedactionPreview, true, false},
        {"<< /Subtype /Underline /QuadPoints [0 10 10 10 0 0 10 0]" + r + ">>", AnnotationType::TextUnderline, true, false},
        {"<< /Subtype /StrikeOut /QuadPoints [0 10 10 10 0 0 10 0]" + r + ">>", AnnotationType::TextStrikeout, true, false},
        {"<< /Subtype /Squiggly /QuadPoints [0 10 10 10 0 0 10 0]" + r + ">>", AnnotationType::TextSquiggly, true, false},
        {"<< /Subtype /FreeText" + r + ">>", AnnotationType::FreeText, true, false},
        {"<< /Subtype /FreeText /IT /FreeTextCallout" + r + ">>", AnnotationType::FreeTextCallout, true, false},
        {"<< /Subtype /Text" + r + ">>", AnnotationType::Note, true, false},
        {"<< /Subtype /Redact /Subj (EraseContent)" + r + ">>", AnnotationType::EraseContent, true, true},
        // A link is a markup that is never grouped.
        {"<< /Subtype /Link /Dest [3 0 R /FitH 0]" + r + ">>", AnnotationType::Link, true, false},
        {"<< /Subtype /Widget /T (f1) /FT /Tx" + r + ">>", AnnotationType::WidgetTextBox, false, false},
        {"<< /Subtype /Widget /T (f2) /FT /Btn" + r + ">>", AnnotationType::WidgetCheckBox, false, false},
        {"<< /Subtype /Widget /T (f3) /FT /Btn /Ff 32768" + r + ">>", AnnotationType::WidgetRadioButton, false, false},
        // Kinds this back-end does not model, stamps included.
        {"<< /Subtype /Stamp" + r + ">>", AnnotationType::Unknown, false, false},
        {"<< /Subtype /Stamp /Subj (Snapshot)" + r + ">>", AnnotationType::Unknown, false, false},
        {"<< /Subtype /Redact" + r + ">>", AnnotationType::Unknown, false, false},
        {"<< /Subtype /Caret" + r + ">>", AnnotationType::Unknown, false, false},
        {"<< /Subtype /RichMedia" + r + ">>", AnnotationType::Unknown, false, false},
        {"<< /Subtype /Widget /FT /Btn /Ff 65536" + r + ">>", AnnotationType::Unknown, false, false},
    };
    std::vector<std::string> entries;
    for (const Case& c : cases)
        entries.push_back(c.dict);
    auto document = Open(PageWithAnnotations(entries));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    // Stops the test if an entry was dropped, since the loop below indexes the list by case
    // number.
    ASSERT_EQ(all.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].dict);
        const auto made = At(all, static_cast<int>(i));
        EXPECT_EQ(made->Type(), cases[i].type);
        EXPECT_EQ(made->Index(), static_cast<int>(i));
        EXPECT_EQ(std::dynamic_pointer_cast<SdkMarkupBase>(made) != nullptr, cases[i].markup);
        EXPECT_EQ(std::dynamic_pointer_cast<SdkShapeBase>(made) != nullptr, cases[i].shape);
        // Three signs of an unsupported annotation must agree: the type Unknown, the class
        // SdkUnsupportedAnnotation, and IsValid being false.
        const bool unsupported = cases[i].type == AnnotationType::Unknown;
        EXPECT_EQ(std::dynamic_pointer_cast<SdkUnsupportedAnnotation>(made) != nullptr, unsupported);
        EXPECT_EQ(made->IsValid(), !unsupported);
    }
}

// The first four annotations differ only in /CA and share their other entries; the fifth carries
// the id and the dates.
TEST_F(SdkAnnotationObjects, CommonAndMarkupEntriesAreReadThroughTheConventions)
{
    struct Case
    {
        std::string extra;
        double opacity;
    };
    // 50 is taken as a percentage and gives 0.5, while 0.5 is taken as it stands. 150 is held to
    // the upper limit 1, and a missing entry means fully opaque.
    const std::vector<Case> cases = {{"/CA 50", 0.5}, {"/CA 0.5", 0.5}, {"/CA 150", 1.0}, {"", 1.0}};
    std::vector<std::string> entries;
    for (const Case& c : cases)
        entries.push_back("<< /Type /Annot /Subtype /Ink /Rect [10 20 110 220] /T (Ann) /Contents (Hello) " + c.extra + " >>");
    // The creation date has an offset of 10 hours 30 minutes, written in PDF's form with
    // apostrophes; the modification date is in UTC.
    entries.push_back("<< /Type /Annot /Subtype /Square /Rect [10 20 110 220] /NM (abc) /CreationDate "
                      "(D:20240131235959+10'30') /M (D:20240201000000Z) >>");
    auto document = Open(PageWithAnnotations(entries));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(all.size(), 5);
    // Runs over the four opacity cases only; the square at index 4 is checked after the loop.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto markup = std::dynamic_pointer_cast<SdkMarkupBase>(all[static_cast<int>(i)]);
        ASSERT_TRUE(markup);
        EXPECT_DOUBLE_EQ(markup->Opacity().Value(), cases[i].opacity) << cases[i].extra;
        EXPECT_EQ(markup->Author(), QStringLiteral("Ann"));
        EXPECT_EQ(markup->Contents(), QStringLiteral("Hello"));
        EXPECT_EQ(markup->Bounds(), Rectangle2D(10, 20, 110, 220));
        // No NM gives no id.
        EXPECT_TRUE(markup->Id().isNull());
    }
    const auto square = At(all, 4);
    EXPECT_EQ(square->Id(), QStringLiteral("abc"));
    // The dates are optional values, so each is asserted to be present before it is read.
    ASSERT_TRUE(square->DateCreated());
    // The offset of the file is kept and not converted to local time: 10 * 3600 + 30 * 60 = 37800
    // seconds.
    EXPECT_EQ(square->DateCreated()->offsetFromUtc(), 10 * 3600 + 30 * 60);
    ASSERT_TRUE(square->DateModified());
    // Compared in UTC, so the result does not depend on the time zone of the machine.
    EXPECT_EQ(square->DateModified()->toUTC(), QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC));
}

// The first annotation states its group with /GroupNesting, a label followed by member names. The
// second uses /RT /Group with /IRT pointing at its primary. Both forms must lead to the same
// group.
TEST_F(SdkAnnotationObjects, GroupsReadFromEitherForm)
{
    // Objects 1 to 3 are the catalog, the page tree and the page, so the first annotation is
    // object 4, which is what /IRT refers to.
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] /NM (p) /GroupNesting [(Group) /p /m] >>",
         "<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] /NM (m) /RT /Group /IRT 4 0 R >>"}));
    const auto page = FirstPage(*document);
    const auto all = page->GetAllAnnotations();
    const auto primary = std::dynamic_pointer_cast<SdkMarkupBase>(all[0]);
    const auto member = std::dynamic_pointer_cast<SdkMarkupBase>(all[1]);
    EXPECT_TRUE(primary->IsInGroup());
    // The label "Group" at the front of the array is not taken as a member id.
    EXPECT_EQ(primary->GroupMemberIds(), (QStringList{"p", "m"}));
    EXPECT_EQ(primary->PrimaryGroupMemberId(), QStringLiteral("p"));
    EXPECT_TRUE(member->IsInGroup());
    // The member has no list of its own; its primary's id comes from following /IRT to object 4
    // and reading the /NM there.
    EXPECT_EQ(member->PrimaryGroupMemberId(), QStringLiteral("p"));
    // Asking through the member, not the primary, still gives both, the member itself included.
    EXPECT_EQ(page->GetGroupMembers(member).size(), 2);
}

// The point, line and circle lie within or across the stamp's rectangle and the tested rectangle
// equals it, so geometry alone would give a hit in all four forms.
TEST_F(SdkAnnotationObjects, UnsupportedAnnotationsAreNeverHit)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Stamp /Rect [0 0 100 100] >>"}));
    const auto stamp = At(FirstPage(*document)->GetAllAnnotations(), 0);
    EXPECT_FALSE(stamp->HitTest(Kestrova::Shared::Types::Geometry::Point2D(50, 50)));
    EXPECT_FALSE(stamp->HitTest(Rectangle2D(0, 0, 100, 100)));
    EXPECT_FALSE(stamp->HitTest(Kestrova::Shared::Types::Geometry::Line2D({0, 0}, {100, 100})));
    EXPECT_FALSE(stamp->HitTest(Kestrova::Shared::Types::Geometry::Circle2D({50, 50}, Kestrova::Shared::Types::Numerics::UDouble(10.0))));
}

TEST_F(SdkAnnotationObjects, RectangleHitsIncludeTheEdges)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Ink /Rect [10 10 20 20] >>"}));
    const auto ink = At(FirstPage(*document)->GetAllAnnotations(), 0);
    // The two rectangles share just the corner point 20, 20, and that counts as a hit. The next
    // check does the same at the corner 10, 10.
    EXPECT_TRUE(ink->HitTest(Rectangle2D(20, 20, 30, 30)));
    EXPECT_TRUE(ink->HitTest(Rectangle2D(0, 0, 10, 10)));
    // One unit further away there is no common point.
    EXPECT_FALSE(ink->HitTest(Rectangle2D(21, 21, 30, 30)));
    // The circle around 25, 15 with radius 5 reaches x = 20, so it touches the right edge in one
    // point.
    EXPECT_TRUE(ink->HitTest(Kestrova::Shared::Types::Geometry::Circle2D({25, 15}, Kestrova::Shared::Types::Numerics::UDouble(5.0))));
}

// The square sets nearly every entry the shape level reads; the ink carries the values that must
// be ignored or corrected.
TEST_F(SdkAnnotationObjects, ShapeLevelReadsBorderColoursAndMeasure)
{
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /BS << /W 3 /S /D /D [2 1] /CustomBorderStyle /Cloud >>"
         " /C [1 0 0] /CA 0.5 /IC [0 0 1] /FillOpacity 1 /BE << /S /C /I 2 >>"
         " /Measure << /Type /Measure /R (1 in = 1 ft) /X [<< /U (ft) /C 2 >>] >> >>",
         "<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] /BS << /W -4 >> /BE << /S /C /I 2 >> >>"}));
    const auto all = FirstPage(*document)->GetAllAnnotations();
    const auto square = std::dynamic_pointer_cast<SdkShapeBase>(all[0]);
    ASSERT_TRUE(square);
    EXPECT_FLOAT_EQ(square->StrokeThickness().Value(), 3);
    // The dashes are read even though the custom border style is Cloud; that style decides only
    // what BorderStyle returns below.
    EXPECT_EQ(square->DashedPattern(), (QList<double>{2, 1}));
    EXPECT_EQ(square->StrokeColor().Red(), 255);
    // The stroke's alpha comes from /CA: 0.5 * 255 = 127.5, rounded up to 128. The fill has its
    // own /FillOpacity.
    EXPECT_EQ(square->StrokeColor().Alpha(), 128);
    EXPECT_EQ(square->FillColor().Blue(), 255);
    EXPECT_TRUE(square->IsCloudy());
    EXPECT_DOUBLE_EQ(square->BorderEffectIntensity(), 2);
    EXPECT_EQ(square->BorderStyle(), Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle::Cloud);
    ASSERT_TRUE(square->Measure());
    // The file gives only /X, so the vertical scale has to take over the horizontal formats, here
    // with the unit ft.
    ASSERT_TRUE(square->Measure()->ScaleY());
    EXPECT_EQ(square->Measure()->ScaleY()->front().Units(), QStringLiteral("ft"));
    // A path is never cloudy; a negative width reads as 0.
    const auto ink = std::dynamic_pointer_cast<SdkShapeBase>(all[1]);
    EXPECT_FALSE(ink->IsCloudy());
    EXPECT_FLOAT_EQ(ink->StrokeThickness().Value(), 0);
}

// CreateShapeChangeData compares the wanted thickness with the one in the record and fills the
// undo arguments only when they differ by more than a small tolerance.
TEST_F(SdkAnnotationObjects, ShapeChangesRecordOnlyRealDifferences)
{
    using PdfShapeBaseEditArgs = Kestrova::Shared::Document::EditArgs::PdfRectangleEditArgs;
    struct Case
    {
        double thickness;
        bool recorded;
    };
    // The record holds 2.0. A wish for 2.0005 is off by 0.0005 and counts as no change, while 2.5
    // is a change and must leave something to undo.
    for (const Case c : {Case{2.0005, false}, Case{2.5, true}}) {
        Kestrova::Shared::Document::Data::DataRectangle data;
        data.SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(2.0f));
        // Starts without a thickness, so a value found in it after the call was put there by the
        // call.
        PdfShapeBaseEditArgs undo(1, 0, QString());
        PdfShapeBaseEditArgs args(1, 0, QString());
        args.Thickness = c.thickness;
        SdkShapeBase::CreateShapeChangeData(undo, args, data);
        EXPECT_EQ(undo.Thickness.has_value(), c.recorded) << c.thickness;
    }
    // The second part needs fresh objects: a negative thickness must be refused with an exception,
    // not clamped to 0 as it is when read from a file.
    Kestrova::Shared::Document::Data::DataRectangle data;
    data.SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(2.0f));
    PdfShapeBaseEditArgs undo(1, 0, QString());
    PdfShapeBaseEditArgs args(1, 0, QString());
    args.Thickness = -1;
    try {
        SdkShapeBase::CreateShapeChangeData(undo, args, data);
        ADD_FAILURE() << "a negative thickness was taken";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        // The parameter is called "value", not "Thickness"; the test pins that name.
        EXPECT_EQ(error.ParamName(), QStringLiteral("value"));
    }
}

// A square over 100 100 200 200 whose normal appearance is the stream body.
std::string WithAppearance(const std::string& streamDict, const std::string& content)
{
    // The annotation is object 4 and its appearance stream object 5. Object 6 is a one-pixel grey
    // image and object 7 a form that draws this image twice. The last two are in every file but
    // matter only when the stream's resources refer to them.
    return PageWithAnnotations({"<< /Type /Annot /Subtype /Square /Rect [100 100 200 200] /AP << /N 5 0 R >> >>"},
                               {kit_test::stream_object(streamDict, content),
                                kit_test::stream_object("/Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                        "/ColorSpace /DeviceGray /BitsPerComponent 8",
                                                        std::string(1, '\x80')),
                                kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10] "
                                                        "/Resources << /XObject << /Im0 6 0 R >> >>",
                                                        "q 10 0 0 10 0 0 cm /Im0 Do Q q 5 0 0 5 0 0 cm /Im0 Do Q")});
}

// Each case puts another stream behind the same square and compares what the appearance object
// counted in it.
TEST_F(SdkAnnotationObjects, AppearanceCountsItsContent)
{
    struct Case
    {
        std::string dict;
        std::string content;
        std::uint32_t paths;
        std::uint32_t images;
        bool highlight;
    };
    // In the first case a Multiply blend mode in use switches highlight mode on. In the second,
    // one stroked line and one filled rectangle make two paths. In the third, the stream draws
    // only a nested form, so the two images are found by going into it.
    const std::vector<Case> cases = {
        {"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /ExtGState << /G0 << /BM /Multiply >> >> >>",
         "/G0 gs 0 0 m 10 10 l S", 1, 0, true},
        {"/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S 0 0 5 5 re f", 2, 0, false},
        {"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /Fm0 7 0 R >> >>", "/Fm0 Do", 0,
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto document = Open(WithAppearance(c.dict, c.content));
        const auto square = At(FirstPage(*document)->GetAllAnnotations(), 0);
        const auto appearance = square->SdkAppearanceRef();
        // Asserted first, because the checks below go through the pointer.
        ASSERT_TRUE(appearance);
        EXPECT_EQ(appearance->Index(), -1);
        // The appearance leads back to the very annotation object it was asked from, not to a
        // second one for the same entry.
        EXPECT_EQ(appearance->Annotation(), square);
        EXPECT_EQ(appearance->PathCount(), c.paths);
        EXPECT_EQ(appearance->ImageCount(), c.images);
        EXPECT_EQ(appearance->UseHighlightMode(), c.highlight);
        // The bounds are the stream's /BBox in its own space, not the annotation's /Rect of 100 to
        // 200.
        EXPECT_EQ(appearance->Bounds(), Rectangle2D(0, 0, 10, 10));
        // Each case writes and opens the same file name, so the document is closed before the next
        // one begins.
        document->Dispose();
    }
}

// Fitting the box to the rectangle divides by the box's width and height. With both 0 there is no
// scale to compute, so the identity stands in and a message is logged.
TEST_F(SdkAnnotationObjects, AZeroBoxMapsWithTheIdentityAndIsLogged)
{
    auto document = Open(WithAppearance("/Type /XObject /Subtype /Form /BBox [0 0 0 0]", "0 0 m 1 1 l S"));
    const auto appearance = At(FirstPage(*document)->GetAllAnnotations(), 0)->SdkAppearanceRef();
    ASSERT_TRUE(appearance);
    EXPECT_TRUE(appearance->AnnotationTransform().IsIdentity());
    // Logged compares the whole message, so a change of its wording fails here.
    EXPECT_TRUE(Logged(QStringLiteral("Invalid Transform Appearance Box")));
}

// The box 0 to 10 has to fill the rectangle 100 to 200, which takes a scale of 10 and an offset of
// 100. The corner 10, 10 therefore lands at 10 * 10 + 100 = 200 on both axes.
TEST_F(SdkAnnotationObjects, AppearanceMapsOntoTheRectangleAndTransformWritesTheMatrix)
{
    auto document = Open(WithAppearance("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S"));
    const auto square = At(FirstPage(*document)->GetAllAnnotations(), 0);
    const auto appearance = square->SdkAppearanceRef();
    const auto corner = Kestrova::Shared::Types::Geometry::Point2D(10, 10).Transform(
        appearance->ComputeAppearanceSpaceToAnnotSpaceTransform());
    EXPECT_NEAR(corner.X(), 200, 1e-6);
    EXPECT_NEAR(corner.Y(), 200, 1e-6);
    // The shift applies after the mapping, in the page's units, so the offset becomes 100 + 5 =
    // 105. Applied before it, the shift would be scaled as well and give 150.
    appearance->Transform(Matrix2D::CreateTranslation(5, 0));
    const auto dict = appearance->Stream().GetStreamDict();
    ASSERT_TRUE(dict);
    // Read from the stream's dictionary, which shows that the change reached the file's object and
    // not just the wrapper.
    const Matrix2D written = Kestrova::Sdk::SdkExtensions::GetMatrix(*dict, QStringLiteral("Matrix"));
    // The scale of 10 is now part of the written matrix, together with the shift.
    EXPECT_NEAR(written.M11(), 10, 1e-4);
    EXPECT_NEAR(written.M31(), 105, 1e-3);
    EXPECT_EQ(written, appearance->Matrix());
}

// The annotation's own dictionary is handed over in place of a stream. The constructor has to
// throw, and both the message and the parameter name are pinned.
TEST_F(SdkAnnotationObjects, AnAppearanceOverAnObjectThatIsNoStreamIsRefused)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"}));
    const auto square = At(FirstPage(*document)->GetAllAnnotations(), 0);
    try {
        SdkAppearance appearance(square->Dictionary(), square, *document->Doc());
        ADD_FAILURE() << "a dictionary was taken as a stream";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Objects must be of type e_stream"));
        EXPECT_EQ(error.ParamName(), QStringLiteral("appearanceStream"));
    }
}

// An identity transform moves nothing, yet it counts as an edit and sets /M.
TEST_F(SdkAnnotationObjects, TransformByTheIdentityStillTouchesTheModificationDate)
{
    auto document = Open(WithAppearance("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S"));
    const auto square = At(FirstPage(*document)->GetAllAnnotations(), 0);
    // The file has no /M, so any date found later comes from the transform.
    EXPECT_FALSE(square->DateModified());
    {
        // The write lock covers just the edit; the inner block releases it before the results are
        // read.
        auto scope = document->GetWriteLock();
        square->Transform(Matrix2D());
    }
    ASSERT_TRUE(square->DateModified());
    // Five seconds either way allow for a slow run and for a stored date without fractions of a
    // second.
    EXPECT_LE(std::abs(square->DateModified()->secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(square->Dictionary().Known(QStringLiteral("M")));
}

class SdkPageAnnotationCacheTest : public SdkAnnotationTest
{
};

// The second entry has no /Rect and the third is null. Both become unsupported objects and are not
// skipped, since skipping would shift the square "b" to index 2 while it stays at 3 in /Annots.
TEST_F(SdkPageAnnotationCacheTest, AnInvalidEntryKeepsItsPlaceAndIsNotWritten)
{
    auto document = Open(PageWithAnnotations({Square("a"), "<< /Type /Annot /Subtype /Square /NM (bad) >>", "null",
                                              Square("b")}));
    const auto page = FirstPage(*document);
    const auto all = page->GetAllAnnotations();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(At(all, 0)->Id(), QStringLiteral("a"));
    EXPECT_TRUE(std::dynamic_pointer_cast<SdkUnsupportedAnnotation>(all[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<SdkUnsupportedAnnotation>(all[2]));
    EXPECT_EQ(At(all, 3)->Id(), QStringLiteral("b"));
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->Index(), i);
    // Reading changed nothing in the page.
    EXPECT_EQ(page->EnginePage()->GetNumAnnots(), 4);
}

// Creates a square from a record with index 0 and checks that the object list, the engine's
// /Annots and the by-type list all take it at the front.
TEST_F(SdkPageAnnotationCacheTest, AddAtTheFrontRenumbersTheOthers)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b"), Square("c")}));
    const auto page = FirstPage(*document);
    // Held for the rest of the test, as the edit and the reads after it belong together.
    auto scope = document->GetWriteLock();
    Kestrova::Shared::Document::Data::DataRectangle record;
    record.SetBounds(Rectangle2D(10, 10, 60, 60));
    record.SetId(QStringLiteral("new"));
    record.SetIndex(0);
    const auto made = std::dynamic_pointer_cast<SdkAnnotationBase>(page->Create(record));
    ASSERT_TRUE(made);
    const auto all = page->AnnotationCache()->Annotations();
    ASSERT_EQ(all.size(), 4);
    // The list holds the object that Create returned, not another wrapper around the same entry.
    EXPECT_EQ(all[0], made);
    QStringList ids;
    for (int i = 0; i < all.size(); ++i) {
        // The old squares had indices 0 to 2 and must now have 1 to 3, or later edits by index
        // would reach the wrong annotation.
        EXPECT_EQ(all[i]->Index(), i);
        ids.append(all[i]->Id());
    }
    EXPECT_EQ(ids, (QStringList{"new", "a", "b", "c"}));
    EXPECT_EQ(page->EnginePage()->GetNumAnnots(), 4);
    // The by-type list keeps /Annots order.
    const auto squares = page->AnnotationCache()->AnnotationsByType().value(AnnotationType::Rectangle);
    ASSERT_EQ(squares.size(), 4);
    EXPECT_EQ(squares.front(), made);
}

// Index 5 on a page with one annotation is no error: the new one goes to the end and gets the
// index it really has, 1.
TEST_F(SdkPageAnnotationCacheTest, AddPastTheEndAppends)
{
    auto document = Open(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    Kestrova::Shared::Document::Data::DataRectangle record;
    record.SetBounds(Rectangle2D(10, 10, 60, 60));
    record.SetIndex(5);
    const auto made = page->Create(record);
    EXPECT_EQ(made->Index(), 1);
    EXPECT_EQ(page->EnginePage()->GetNumAnnots(), 2);
}

// An annotation is removed only if one in the cache has the same id and the same index.
TEST_F(SdkPageAnnotationCacheTest, RemoveRangeMatchesIdAndIndexBoth)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b")}));
    const auto page = FirstPage(*document);
    const auto cache = page->AnnotationCache();
    auto all = cache->Annotations();
    // A stand-in with b's id but a's index.
    const auto other = Open(PageWithAnnotations({Square("b")}), "other.pdf");
    const auto stranger = At(FirstPage(*other)->GetAllAnnotations(), 0);
    // The stranger has the id "b" and index 0. In the first document index 0 is "a" and "b" is at
    // 1, so neither matches on both counts and nothing may go.
    ASSERT_EQ(stranger->Index(), 0);
    cache->RemoveRange({stranger});
    EXPECT_EQ(cache->Count(), 2);
    // The page's own object for "b" matches on both and is removed.
    cache->RemoveRange({all[1]});
    EXPECT_EQ(cache->Count(), 1);
    EXPECT_EQ(cache->Annotations().front()->Id(), QStringLiteral("a"));
}

// The kept and the removed kinds alternate, so a removal that loses its place in the list would
// show in the results.
TEST_F(SdkPageAnnotationCacheTest, ClearingKeepsLinksAndFields)
{
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] /NM (i1) >>",
         "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /NM (l) >>",
         "<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] /NM (i2) >>",
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /Rect [0 0 10 10] /NM (w) >>"}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    const auto removed = page->ClearAnnotations();
    // ClearAnnotations returns only what it removed, in the order of /Annots.
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0]->Id(), QStringLiteral("i1"));
    EXPECT_EQ(removed[1]->Id(), QStringLiteral("i2"));
    const auto kept = page->AnnotationCache()->Annotations();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0]->Type(), AnnotationType::Link);
    EXPECT_EQ(kept[1]->Type(), AnnotationType::WidgetTextBox);
    ASSERT_EQ(page->EnginePage()->GetNumAnnots(), 2);
    // The link moves from 1 to 0 and the field from 3 to 1. The subtypes are compared place by
    // place to show that the list and the engine's page still line up.
    for (int i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]->Index(), i);
        EXPECT_EQ(page->EnginePage()->GetAnnot(i)->GetSubtype(), kept[i]->Annot()->GetSubtype());
    }
}

// Runs the same three annotations twice. The square is always drawn into the page and removed, the
// note always stays, and the text field goes only when forms are included.
TEST_F(SdkPageAnnotationCacheTest, FlatteningLeavesNotesAndFormFieldsUnlessAsked)
{
    struct Case
    {
        bool includeForms;
        std::vector<AnnotationType> left;
    };
    for (const Case& c : {Case{false, {AnnotationType::Note, AnnotationType::WidgetTextBox}},
                          Case{true, {AnnotationType::Note}}}) {
        auto document = Open(PageWithAnnotations(
            {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /C [1 0 0] >>",
             "<< /Type /Annot /Subtype /Text /Rect [0 0 10 10] >>",
             "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /Rect [0 0 10 10] >>"}));
        const auto page = FirstPage(*document);
        auto scope = document->GetWriteLock();
        page->FlattenAnnotations(c.includeForms);
        const auto left = page->AnnotationCache()->Annotations();
        ASSERT_EQ(left.size(), static_cast<qsizetype>(c.left.size()));
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(left[static_cast<int>(i)]->Type(), c.left[i]);
            // What stays is renumbered from 0: in the first case the note moves from 1 to 0 and
            // the field from 2 to 1.
            EXPECT_EQ(left[static_cast<int>(i)]->Index(), static_cast<int>(i));
        }
        EXPECT_EQ(page->EnginePage()->GetNumAnnots(), static_cast<int>(c.left.size()));
        // Released by hand, because the scope's destructor would run only at the end of the loop
        // body, after the document was disposed.
        scope.Dispose();
        document->Dispose();
    }
}

// A query limited to fast lookup never starts a build: it gives an empty result until the list
// exists. The order of the calls matters, as GetAllAnnotations is what builds the list.
TEST_F(SdkPageAnnotationCacheTest, AFastLookupYieldsNothingBeforeTheBuildEnds)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b")}));
    const auto page = FirstPage(*document);
    AnnotationQuery fast;
    fast.SetIsFastLookupOnly(true);
    EXPECT_FALSE(page->IsFastSearchAnnotationsAvailable());
    EXPECT_TRUE(page->SearchAnnotations(fast, std::source_location::current()).isEmpty());
    // -1 means the number is not known yet, as opposed to 0 for a page without annotations.
    EXPECT_EQ(page->GetAnnotationCount(), -1);
    EXPECT_EQ(page->GetAllAnnotations().size(), 2);
    EXPECT_TRUE(page->IsFastSearchAnnotationsAvailable());
    // The same query object now finds both squares, so only the state of the page has changed.
    EXPECT_EQ(page->SearchAnnotations(fast, std::source_location::current()).size(), 2);
    EXPECT_EQ(page->GetAnnotationCount(), 2);
}

// The two squares are returned in page order with their places in /Annots, 0 and 2, not renumbered
// within the result.
TEST_F(SdkPageAnnotationCacheTest, ATypeFilterAnswersFromTheMap)
{
    auto document = Open(PageWithAnnotations({Square("a"), "<< /Type /Annot /Subtype /Ink /Rect [0 0 10 10] >>",
                                              Square("b")}));
    AnnotationQuery query;
    query.DoFilterForAnnotationTypes({AnnotationType::Rectangle});
    const auto found = FirstPage(*document)->SearchAnnotations(query, std::source_location::current());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->Index(), 0);
    EXPECT_EQ(found[1]->Index(), 2);
}

// Starts a background build and stops it at once. Whether it was cut short or had already ended
// depends on timing, and the reader must get all 300 annotations either way.
TEST_F(SdkPageAnnotationCacheTest, ABuildCancelledIsRedoneByTheNextReader)
{
    std::vector<std::string> entries;
    // Many entries give the stop a chance to arrive during the build. With 300 of them i % 400 is
    // simply i.
    for (int i = 0; i < 300; ++i)
        entries.push_back(Square("s" + std::to_string(i), i % 400));
    auto document = Open(PageWithAnnotations(entries));
    const auto page = FirstPage(*document);
    auto listening = page->StartListening();
    Wait(std::move(listening));
    auto stopping = page->StopListening();
    Wait(std::move(stopping));
    // A list left half built by the stop would show here as a smaller count.
    EXPECT_EQ(page->GetAllAnnotations().size(), 300);
    // Built inline while a background build may still run: one list wins.
    auto again = page->StartListening();
    Wait(std::move(again));
    EXPECT_EQ(page->GetAllAnnotations().size(), 300);
}

// The writer must be able to build the list itself. If it waited for the background build, which
// in turn waits for the writer's lock, neither could go on.
TEST_F(SdkPageAnnotationCacheTest, AnInlineBuildUnderTheWriteScopeDoesNotWaitForTheBackground)
{
    auto document = Open(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    // Taken before StartListening, so the background build cannot get its read scope first.
    auto scope = document->GetWriteLock();
    // The background build waits for the read scope the writer holds.
    auto listening = page->StartListening();
    Wait(std::move(listening));
    // Called on the thread that holds the write lock; returning at all is half of what is tested.
    EXPECT_TRUE(page->AnnotationCache()->EnsureCacheIsConstructedSynchronously());
    EXPECT_EQ(page->AnnotationCache()->Count(), 1);
}

// The test still holds the square after the cache is gone. The object lives on but no longer leads
// to a page, so code that keeps annotations must expect a null Page.
TEST_F(SdkPageAnnotationCacheTest, DisposingDetachesTheObjects)
{
    auto document = Open(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    const auto square = At(page->GetAllAnnotations(), 0);
    EXPECT_EQ(square->Page(), page);
    page->AnnotationCache()->Dispose();
    EXPECT_EQ(square->Page(), nullptr);
}

} // namespace

namespace {

using namespace SdkTest;

class SdkAnnotationAppearances : public SdkAnnotationTest
{
};

// Gives a square without an appearance a drawn one, then takes it away again.
TEST_F(SdkAnnotationAppearances, ApplyingAnAppearanceReplacesTheStreamAndCanMoveTheBounds)
{
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>"}));
    const auto square = SdkAnnotationTest::At(FirstPage(*document)->GetAllAnnotations(), 0);
    auto scope = document->GetWriteLock();
    auto path = std::make_shared<Kestrova::Shared::Document::Geometry::Elements::Path2D>();
    // The line runs from 20, 20 to 80, 60, the same box as the appearance's bounds and well
    // outside the square's old rectangle of 0 to 10.
    path->SetData(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(QStringLiteral("M 20 20 L 80 60")));
    Kestrova::Shared::Document::Data::DataAppearance appearance(Kestrova::Shared::Types::Geometry::Rectangle2D(20, 20, 80, 60), path);
    // With true as second argument the annotation takes over the appearance's bounds.
    square->ApplyAppearance(&appearance, true);
    EXPECT_EQ(square->Bounds(), Kestrova::Shared::Types::Geometry::Rectangle2D(20, 20, 80, 60));
    ASSERT_TRUE(square->SdkAppearanceRef());
    // One path in the stream shows that the given line was written.
    EXPECT_EQ(square->SdkAppearanceRef()->PathCount(), 1u);
    EXPECT_TRUE(square->Annot()->GetAppearanceXObject(kAppearanceNormal));
    // None given removes the appearance.
    square->ApplyAppearance(nullptr, false);
    // The removal has to reach both the object and the file, so the wrapper and the /AP entry are
    // checked.
    EXPECT_FALSE(square->Appearance());
    EXPECT_FALSE(square->Dictionary().Known(QStringLiteral("AP")));
}

// The polygon comes with a ready stream, object 5. Changing the measure would normally call for a
// new drawing; where none can be made, the old stream must stay and not be lost.
TEST_F(SdkAnnotationAppearances, AMeasurementChangeKeepsAnAppearanceTheKindCannotDraw)
{
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Polygon /Vertices [100 100 200 100 150 200] /Rect [100 100 200 200] "
         "/AP << /N 5 0 R >> >>"},
        {kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 m 10 10 l S")}));
    const auto square = std::dynamic_pointer_cast<SdkShapeBase>(FirstPage(*document)->GetAllAnnotations().front());
    auto scope = document->GetWriteLock();
    Kestrova::Shared::Document::Data::DataMeasure measure;
    // One number format with default values is enough to make the measure non-empty.
    measure.SetScaleX(Kestrova::Shared::Document::Data::DataMeasure::Formats{Kestrova::Shared::Document::Data::DataNumberFormat()});
    square->ModifyMeasurement(measure);
    ASSERT_TRUE(square->Measure());
    EXPECT_TRUE(square->Dictionary().Known(QStringLiteral("Measure")));
    ASSERT_TRUE(square->SdkAppearanceRef());
    // The stream from the file holds one line, so a count of 1 fits the old appearance still being
    // in place.
    EXPECT_EQ(square->SdkAppearanceRef()->PathCount(), 1u);
}

} // namespace

namespace {

using namespace SdkTest;

class SdkAnnotationStore : public SdkAnnotationTest
{
};

// Two annotations share an id, which makes lookups by id ambiguous. Both get a new one, so not
// even the first keeps "same".
TEST_F(SdkAnnotationStore, CleanUpGivesEveryAnnotationANewIdInTheFile)
{
    auto document = Open(PageWithAnnotations({Square("same"), Square("same")}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    page->CleanUpAnnotations();
    const auto all = page->AnnotationCache()->Annotations();
    ASSERT_EQ(all.size(), 2);
    EXPECT_NE(all[0]->Id(), all[1]->Id());
    for (const auto& annotation : all) {
        EXPECT_NE(annotation->Id(), QStringLiteral("same"));
        // The new id must also stand in /NM, or the old one would return when the file is read
        // again.
        EXPECT_EQ(annotation->Dictionary().GetText(QStringLiteral("NM")), annotation->Id());
    }
}

// Changes the entry behind the object's back and then asks for a refresh, which has to read the
// new text and raise Modified once.
TEST_F(SdkAnnotationStore, ARefreshReadsTheFileAgainAndTellsListeners)
{
    auto document = Open(PageWithAnnotations({Square("a")}));
    const auto square = At(FirstPage(*document)->GetAllAnnotations(), 0);
    int raised = 0;
    const auto connection = square->Modified.Subscribe(
        [&](const std::shared_ptr<Kestrova::Shared::Document::Annotations::IDocumentAnnotation>& annotation) {
            // Listeners get the same object they subscribed on, so the refresh does not replace
            // it.
            EXPECT_EQ(annotation, square);
            ++raised;
        });
    auto scope = document->GetWriteLock();
    // Written straight into the dictionary, past the annotation object, so only the refresh can
    // bring the text into it.
    square->Dictionary().PutString(QStringLiteral("Contents"), QStringLiteral("changed"));
    square->RefreshAnnotationWrapper();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(square->Contents(), QStringLiteral("changed"));
}

// Takes the middle one of three squares out and puts it back, checking the list and the engine's
// page after each step.
TEST_F(SdkAnnotationStore, RemovingAndAttachingPutTheSameObjectBackInTheFile)
{
    auto document = Open(PageWithAnnotations({Square("a"), Square("b"), Square("c")}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    const auto middle = page->Find(1);
    page->Remove(middle);
    EXPECT_EQ(page->EnginePage()->GetNumAnnots(), 2);
    EXPECT_EQ(page->Find(1)->Id(), QStringLiteral("c"));
    // "c" moves up from 2 to 1 when "b" leaves, and back to 2 once "b" is attached again.
    EXPECT_EQ(page->Find(1)->Index(), 1);
    // Attach is given no position. The removed object returns to index 1, where it was, and pushes
    // "c" back.
    page->Attach(middle);
    EXPECT_EQ(page->Find(1), middle);
    EXPECT_EQ(page->Find(2)->Index(), 2);
    ASSERT_EQ(page->EnginePage()->GetNumAnnots(), 3);
    // Read from the engine's page, to show that the entry is in its old place in /Annots too.
    EXPECT_EQ(page->EnginePage()->GetAnnot(1)->GetObject()->GetText(QStringLiteral("NM")), QStringLiteral("b"));
    EXPECT_EQ(middle->Page(), page);
    // An index past the end gives null and does not throw.
    EXPECT_EQ(page->Find(7), nullptr);
}

} // namespace

} // namespace sdk_annotation_objects_test
