#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKConstants.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsShading.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"

#include <algorithm>
#include <typeinfo>

namespace Kestrova::Sdk::Testing {
namespace pds_content_test {

namespace {

// A page holding, in order, a text, a path, an image, a shading and a form.
class PdsContentTest : public BindingTest
{
protected:
    static std::string Image()
    {
        return "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
               "/BitsPerComponent 8 /Length 1 >>\nstream\n\x80\nendstream";
    }
    static std::string Form()
    {
        const std::string data = "0 0 5 5 re f";
        return "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length " + std::to_string(data.size()) +
               " >>\nstream\n" + data + "\nendstream";
    }

    PdfDoc doc = OpenPages(
        {"/MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
         "/BaseFont /Helvetica >> >> /XObject << /Im1 5 0 R /Fm1 6 0 R >> /Shading << /Sh1 << /ShadingType 2 "
         "/ColorSpace /DeviceGray /Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] "
         "/N 1 >> >> >> >>"},
        {StreamObject("BT /F1 12 Tf 10 10 Td (Hi) Tj ET 20 20 10 10 re f q 10 0 0 10 40 40 cm /Im1 Do Q "
                      "q 60 60 10 10 re W n /Sh1 sh Q /Fm1 Do"),
         Image(), Form()});
    PdfPage page = std::move(*doc.AcquirePage(0));
    PdsContent content = *page.GetContent();

    static QByteArray NameOf(const PdsDictionary& dict, const char* key)
    {
        auto name = std::dynamic_pointer_cast<PdsName>(dict.Get(QString::fromLatin1(key)));
        return name ? name->GetValue() : QByteArray("(none)");
    }
};

TEST_F(PdsContentTest, GetObjectChoosesTheClassOfEachKind)
{
    ASSERT_EQ(content.GetNumObjects(), 5) << LastError();
    const std::vector<const std::type_info*> classes = {&typeid(PdsText), &typeid(PdsPath), &typeid(PdsImage),
                                                        &typeid(PdsShading), &typeid(PdsForm)};
    for (int i = 0; i < 5; ++i) {
        auto object = content.GetObject(i);
        ASSERT_TRUE(object) << i;
        EXPECT_EQ(object->GetObjectType(), i + 1);
        EXPECT_EQ(typeid(*object), *classes[i]) << i;
    }
    EXPECT_EQ(content.GetObject(-1), nullptr);
    EXPECT_EQ(content.GetObject(5), nullptr);
}

TEST_F(PdsContentTest, AddNewTakesMinusOneAsAppendAndRefusesPastTheEnd)
{
    const int n = content.GetNumObjects();
    auto appended = content.AddNewPath(-1, PdfMatrix());
    ASSERT_TRUE(appended) << LastError();
    ASSERT_EQ(content.GetNumObjects(), n + 1);
    EXPECT_EQ(content.GetObject(n)->_obj(), appended->_obj());
    EXPECT_NE(dynamic_cast<PdsPath*>(content.GetObject(n).get()), nullptr);

    void* formerFirst = content.GetObject(0)->_obj();
    auto first = content.AddNewPath(0, PdfMatrix());
    ASSERT_TRUE(first);
    EXPECT_EQ(content.GetObject(0)->_obj(), first->_obj());
    EXPECT_EQ(content.GetObject(1)->_obj(), formerFirst);

    const int now = content.GetNumObjects();
    EXPECT_FALSE(content.AddNewPath(now + 1, PdfMatrix()));
    EXPECT_FALSE(content.AddNewText(now + 1, nullptr, PdfMatrix()));
    EXPECT_EQ(content.GetNumObjects(), now);
}

TEST_F(PdsContentTest, MoveAndCopyTakeMinusOneAsFirst)
{
    auto form = std::dynamic_pointer_cast<PdsForm>(content.GetObject(4));
    ASSERT_TRUE(form);
    auto target = form->GetContent();
    ASSERT_TRUE(target) << LastError();
    ASSERT_EQ(target->GetNumObjects(), 1);
    auto image = content.GetObject(2);
    auto copy = image->CopyToContent(*target, -1);
    ASSERT_TRUE(copy) << LastError();
    EXPECT_NE(dynamic_cast<PdsImage*>(copy.get()), nullptr);
    EXPECT_NE(copy->_obj(), image->_obj());
    EXPECT_EQ(target->GetObject(0)->_obj(), copy->_obj());
    EXPECT_EQ(content.GetNumObjects(), 5);

    auto path = content.GetObject(1);
    ASSERT_TRUE(path->MoveToContent(*target, -1)) << LastError();
    EXPECT_EQ(target->GetObject(0)->_obj(), path->_obj());
    EXPECT_EQ(content.GetNumObjects(), 4);
}

TEST_F(PdsContentTest, NewTextTakesAndGivesBackItsCharacters)
{
    auto text = content.AddNewText(-1, nullptr, PdfMatrix(1, 0, 0, 1, 10, 100));
    ASSERT_TRUE(text) << LastError();
    text->SetText(QStringLiteral("Hello world"));
    EXPECT_EQ(text->GetText(), QStringLiteral("Hello world")) << LastError();
    EXPECT_EQ(text->GetNumChars(), 11);

    auto rest = text->SplitAtChar(0);
    ASSERT_TRUE(rest) << LastError();
    EXPECT_EQ(text->GetText(), QStringLiteral("H"));
    EXPECT_EQ(rest->GetText(), QStringLiteral("ello world"));
    EXPECT_EQ(content.GetObject(content.GetNumObjects() - 1)->_obj(), rest->_obj());
}

TEST_F(PdsContentTest, GraphicStateDefaultsByKind)
{
    auto text = content.GetObject(0)->GetGState();
    EXPECT_EQ(text.color_state.fill_type, kFillTypeNone);
    EXPECT_EQ(text.color_state.stroke_type, kFillTypeNone);
    EXPECT_EQ(text.color_state.fill_opacity, 255);
    EXPECT_EQ(text.color_state.stroke_opacity, 255);
    EXPECT_FLOAT_EQ(text.line_width, 1.0f);
    EXPECT_FLOAT_EQ(text.miter_limit, 10.0f);
    EXPECT_EQ(text.line_cap, 0);
    EXPECT_EQ(text.line_join, 0);
    EXPECT_EQ(text.blend_mode, 0);

    auto path = content.GetObject(1)->GetGState();
    EXPECT_EQ(path.color_state.fill_type, kFillTypeSolid);
    ASSERT_TRUE(path.color_state.fill_color);
    EXPECT_FALSE(path.color_state.fill_color->OwnsHandle());
    EXPECT_FLOAT_EQ(path.matrix.a, 1.0f);
    EXPECT_FLOAT_EQ(path.matrix.e, 0.0f);

    auto image = content.GetObject(2)->GetGState();
    EXPECT_EQ(image.color_state.stroke_type, kFillTypeNone);
    EXPECT_EQ(image.color_state.fill_opacity, 255);
    EXPECT_FLOAT_EQ(image.matrix.a, 1.0f);
    EXPECT_FLOAT_EQ(image.matrix.d, 1.0f);
}

TEST_F(PdsContentTest, ATextStatesFontAndColoursAreTheObjectsOwn)
{
    auto text = std::dynamic_pointer_cast<PdsText>(content.GetObject(0));
    ASSERT_TRUE(text);
    {
        PdfTextState state = text->GetTextState();
        EXPECT_FLOAT_EQ(state.font_size, 12);
        ASSERT_TRUE(state.font) << LastError();
        EXPECT_EQ(state.font->GetFontName(), QStringLiteral("Helvetica"));
        ASSERT_TRUE(state.color_state.fill_color);
        EXPECT_FALSE(state.color_state.fill_color->OwnsHandle());
        state.color_state.fill_color->Dispose();
        state.font->Dispose();
    }  // the borrowed wrappers go, the object keeps its font and colour
    const PdfTextState again = text->GetTextState();
    ASSERT_TRUE(again.font && again.color_state.fill_color);
    EXPECT_EQ(again.font->GetFontName(), QStringLiteral("Helvetica"));
    EXPECT_EQ(again.color_state.fill_color->GetRGB().r, 0);
    EXPECT_EQ(again.color_state.fill_color->GetColorSpace()->GetNumComps(), 1);
}

TEST_F(PdsContentTest, BorrowedPageAndDocumentReleaseNothing)
{
    const int refs = page.GetRefNum();
    {
        auto object = content.GetObject(1);
        auto back = object->GetPage();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->_obj(), page._obj());
        auto owner = object->GetDoc();
        ASSERT_TRUE(owner);
        EXPECT_EQ(owner->_obj(), doc._obj());
    }
    EXPECT_EQ(page.GetRefNum(), refs);
    EXPECT_EQ(doc.GetNumPages(), 1);
}

TEST_F(PdsContentTest, PathPointsRoundTrip)
{
    auto path = content.AddNewPath(-1, PdfMatrix());
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->MoveTo(PdfPoint(1, 2)));
    ASSERT_TRUE(path->LineTo(PdfPoint(3, 4)));
    ASSERT_TRUE(path->CurveTo(PdfPoint(5, 6), PdfPoint(7, 8), PdfPoint(9, 10)));
    ASSERT_TRUE(path->ClosePath());
    ASSERT_EQ(path->GetNumPathPoints(), 5);
    struct Expected { PdfPathPointType type; float x, y; };
    const Expected points[] = {{kPathMoveTo, 1, 2}, {kPathLineTo, 3, 4}, {kPathBezierTo, 5, 6},
                               {kPathBezierTo, 7, 8}, {kPathBezierTo, 9, 10}};
    for (int i = 0; i < 5; ++i) {
        auto point = path->GetPathPoint(i);
        ASSERT_TRUE(point) << i;
        EXPECT_EQ(point->GetType_(), points[i].type) << i;
        EXPECT_FLOAT_EQ(point->GetPoint().x, points[i].x) << i;
        EXPECT_FLOAT_EQ(point->GetPoint().y, points[i].y) << i;
    }
    EXPECT_TRUE(path->GetPathPoint(4)->IsClosed());
    EXPECT_FALSE(path->GetPathPoint(5));
}

TEST_F(PdsContentTest, ContentFlagsNameEveryKindThePageHolds)
{
    const int32_t flags = page.GetContentFlags();
    for (const int32_t kind : {PdfSDKConstants::kContentImage, PdfSDKConstants::kContentText,
                               PdfSDKConstants::kContentPath, PdfSDKConstants::kContentForm,
                               PdfSDKConstants::kContentShading, PdfSDKConstants::kContentTextFill})
        EXPECT_EQ(flags & kind, kind) << kind;
    EXPECT_EQ(flags & PdfSDKConstants::kContentTextStroke, 0);
    EXPECT_EQ(page.GetLogicalRotate(), kRotate0);
}

TEST_F(PdsContentTest, AFormIsFoundByItsStreamAndFlattenedIntoThePage)
{
    auto form = std::dynamic_pointer_cast<PdsForm>(content.GetObject(4));
    ASSERT_TRUE(form);
    auto stream = form->GetObject();
    ASSERT_TRUE(stream) << LastError();
    auto found = page.CreateFormFromObject(stream.get());
    ASSERT_TRUE(found.has_value()) << LastError();
    EXPECT_EQ(found->GetObjectType(), kPdsPageForm);

    ASSERT_TRUE(page.FlattenFormXObjects()) << LastError();
    ASSERT_EQ(content.GetNumObjects(), 5);  // the form gave way to its one path
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(content.GetObject(i)->GetObjectType(), kPdsPageForm) << i;
    EXPECT_EQ(content.GetObject(4)->GetObjectType(), kPdsPagePath);
    EXPECT_EQ(page.GetContentFlags() & PdfSDKConstants::kContentForm, 0);
}

TEST_F(PdsContentTest, SetContentWritesTheObjectsBackIntoThePage)
{
    ASSERT_TRUE(page.ClearFlags());
    auto path = content.AddNewPath(-1, PdfMatrix());
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->MoveTo(PdfPoint(0, 0)));
    ASSERT_TRUE(path->LineTo(PdfPoint(50, 50)));
    ASSERT_TRUE(path->SetStroke(true));
    EXPECT_EQ(page.GetFlags() & PdfSDKConstants::kPageContentIsModified, PdfSDKConstants::kPageContentIsModified);
    path.reset();
    ASSERT_TRUE(page.SetContent()) << LastError();

    const QString saved = QString::fromStdString(dir.file("written.pdf").string());
    ASSERT_TRUE(doc.Save(saved, 0)) << LastError();
    auto reopened = sdk.OpenDoc(saved);
    ASSERT_TRUE(reopened.has_value()) << LastError();
    auto again = reopened->AcquirePage(0);
    ASSERT_TRUE(again.has_value());
    auto written = again->GetContent();
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->GetNumObjects(), 6);
    EXPECT_EQ(written->GetObject(5)->GetObjectType(), kPdsPagePath);
}

TEST_F(PdsContentTest, ToObjectWritesTheFormEntriesAsked)
{
    auto plain = content.ToObject(doc, PdsContentParams());
    ASSERT_TRUE(plain) << LastError();
    auto dict = plain->GetStreamDict();
    ASSERT_TRUE(dict);
    EXPECT_FALSE(dict->Known(QStringLiteral("Type")));
    EXPECT_FALSE(dict->Known(QStringLiteral("Subtype")));

    PdsContentParams form(PdfSDKConstants::kContentToForm, 1, PdfRect(0, 0, 200, 200), PdfMatrix());
    auto written = content.ToObject(doc, form);
    ASSERT_TRUE(written) << LastError();
    auto formDict = written->GetStreamDict();
    ASSERT_TRUE(formDict);
    EXPECT_EQ(NameOf(*formDict, "Subtype"), "Form");
    EXPECT_EQ(NameOf(*formDict, "Type"), "XObject");
    EXPECT_EQ(formDict->GetInteger(QStringLiteral("FormType"), 0), 1);
    EXPECT_EQ(formDict->GetRect(QStringLiteral("BBox"))->right, 200);
    EXPECT_FALSE(content.ToObject(doc, PdsContentParams(PdfSDKConstants::kContentToPage, 1, PdfRect(), PdfMatrix())));
}

} // namespace

} // namespace pds_content_test
} // namespace Kestrova::Sdk::Testing

namespace Kestrova::Sdk::Testing {
namespace pds_content_test {

namespace {

extern "C" void NoteContentEvent(::PdsContent*, PdfEventType, void*) {}
extern "C" void NoteObjectEvent(::PdsPageObject*, PdfEventType, void*) {}

TEST_F(PdsContentTest, AnEventIsRegisteredOnceForEachKindProcAndData)
{
    int data = 0;
    EXPECT_TRUE(content.RegisterEvent(kEventPageContentDidChange, &NoteContentEvent, &data)) << LastError();
    EXPECT_FALSE(content.RegisterEvent(kEventPageContentDidChange, &NoteContentEvent, &data));
    EXPECT_TRUE(content.UnregisterEvent(kEventPageContentDidChange, &NoteContentEvent, &data));
    EXPECT_FALSE(content.UnregisterEvent(kEventPageContentDidChange, &NoteContentEvent, &data));
    EXPECT_FALSE(content.RegisterEvent(kEventPageContentDidChange, nullptr, &data));

    auto path = content.GetObject(1);
    EXPECT_TRUE(path->RegisterEvent(kEventObjectDidChange, &NoteObjectEvent, &data)) << LastError();
    EXPECT_FALSE(path->RegisterEvent(kEventObjectDidChange, &NoteObjectEvent, &data));
    EXPECT_TRUE(path->UnregisterEvent(kEventObjectDidChange, &NoteObjectEvent, &data));

    {
        auto registration = content.RegisterEvent(kEventPageContentDidChange, [](auto*, auto) {});
        EXPECT_TRUE(static_cast<bool>(registration));
    }
}

TEST_F(PdsContentTest, AnImageIsAddedAndObjectsAreRemovedOrPlacedBesideAnother)
{
    auto xobject = std::dynamic_pointer_cast<PdsStream>(doc.GetObjectById(5));
    ASSERT_TRUE(xobject);
    auto image = content.AddNewImage(-1, xobject.get(), PdfMatrix(20, 0, 0, 20, 100, 100));
    ASSERT_TRUE(image) << LastError();
    ASSERT_EQ(content.GetNumObjects(), 6);
    EXPECT_EQ(content.GetObject(5)->_obj(), image->_obj());
    EXPECT_NEAR(image->GetBBox().right - image->GetBBox().left, 20, 0.01);
    EXPECT_FALSE(content.AddNewImage(-1, nullptr, PdfMatrix()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_FALSE(content.AddNewImage(7, xobject.get(), PdfMatrix()));

    auto parent = image->GetParentContent();
    ASSERT_TRUE(parent) << LastError();
    EXPECT_EQ(parent->_obj(), content._obj());
    auto form = std::dynamic_pointer_cast<PdsForm>(content.GetObject(4));
    ASSERT_TRUE(form);
    auto inner = form->GetContent();
    ASSERT_TRUE(inner && inner->GetNumObjects() == 1);
    auto innerPath = inner->GetObject(0);
    EXPECT_EQ(innerPath->GetParentContent()->_obj(), inner->_obj());

    // Placed just before the text, the new image comes first.
    auto text = content.GetObject(0);
    ASSERT_TRUE(image->MoveToObject(*text, false, -1, -1)) << LastError();
    EXPECT_EQ(content.GetObject(0)->_obj(), image->_obj());
    EXPECT_EQ(content.GetObject(1)->_obj(), text->_obj());
    ASSERT_TRUE(image->MoveToObject(*text, true, -1, -1)) << LastError();
    EXPECT_EQ(content.GetObject(0)->_obj(), text->_obj());
    EXPECT_EQ(content.GetObject(1)->_obj(), image->_obj());
    EXPECT_FALSE(image->MoveToObject(*innerPath, true, -1, -1));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorObjectNotFound);

    ASSERT_TRUE(content.RemoveObject(&*image)) << LastError();
    EXPECT_EQ(content.GetNumObjects(), 5);
    EXPECT_TRUE(content.RemoveObject(innerPath.get()));  // not in this content: nothing goes
    EXPECT_EQ(content.GetNumObjects(), 5);
    EXPECT_EQ(inner->GetNumObjects(), 1);
    EXPECT_TRUE(content.RemoveObject(nullptr));
    EXPECT_EQ(content.GetNumObjects(), 5);
}

TEST_F(PdsContentTest, ATextReportsItsMatrixAndEachCharactersQuadAndAdvance)
{
    auto text = std::dynamic_pointer_cast<PdsText>(content.GetObject(0));
    ASSERT_TRUE(text);
    auto matrix = text->GetTextMatrix();
    ASSERT_TRUE(matrix) << LastError();
    EXPECT_FLOAT_EQ(matrix->e, 10);
    EXPECT_FLOAT_EQ(matrix->f, 10);
    EXPECT_FLOAT_EQ(matrix->a, 1);

    auto quad = text->GetCharQuad(0);
    ASSERT_TRUE(quad) << LastError();
    const PdfRect box = text->GetCharBBox(0).value_or(PdfRect());
    EXPECT_NEAR(std::min({quad->tl->x, quad->bl->x}), box.left, 0.01);
    EXPECT_NEAR(std::max({quad->tr->x, quad->br->x}), box.right, 0.01);
    EXPECT_FALSE(text->GetCharQuad(2));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);

    // "H" of Helvetica is 722 units wide, at 12 points.
    EXPECT_NEAR(text->GetCharAdvanceWidth(0), 0.722f * 12, 0.01);
    EXPECT_FLOAT_EQ(text->GetCharAdvanceWidth(2), 0);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
}

} // namespace

} // namespace pds_content_test
} // namespace Kestrova::Sdk::Testing
