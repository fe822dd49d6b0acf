#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKConstants.h"
#include "Kestrova.PDF.SDK.UWP/PdsForm.h"
#include "Kestrova.PDF.SDK.UWP/PdsImage.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsSoftMask.h"
#include "Kestrova.PDF.SDK.UWP/PdsStream.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"

namespace Kestrova::Sdk::Testing {
namespace page_object_kinds_test {

namespace {

// A page drawing an image with a soft mask (object 5, its mask 6), one
// without (7), and an empty form (8).
class PageObjectKindsTest : public BindingTest
{
protected:
    static std::string Gray(const std::string& extra)
    {
        return "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
               "/BitsPerComponent 8 " + extra + "/Length 1 >>\nstream\n\x80\nendstream";
    }

    PdfDoc doc = OpenPages(
        {"/MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /XObject << /Im1 5 0 R /Im2 7 0 R /Fm1 8 0 R >> >>"},
        {StreamObject("q 10 0 0 10 0 0 cm /Im1 Do Q q 10 0 0 10 20 20 cm /Im2 Do Q /Fm1 Do"), Gray("/SMask 6 0 R "),
         Gray(""), Gray(""), "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream"});
    PdfPage page = std::move(*doc.AcquirePage(0));
    PdsContent content = *page.GetContent();

    std::shared_ptr<PdsPath> NewPath() const
    {
        auto path = content.AddNewPath(-1, PdfMatrix());
        return path ? std::make_shared<PdsPath>(*path) : nullptr;
    }
};

TEST_F(PageObjectKindsTest, ASoftMaskIsReadOnlyWhereTheImageHasOne)
{
    auto masked = std::dynamic_pointer_cast<PdsImage>(content.GetObject(0));
    auto plain = std::dynamic_pointer_cast<PdsImage>(content.GetObject(1));
    ASSERT_TRUE(masked && plain) << LastError();
    EXPECT_TRUE(masked->HasSMask());
    auto first = masked->GetSMask();
    auto second = masked->GetSMask();
    ASSERT_TRUE(first && second) << LastError();
    EXPECT_EQ(first->_obj(), second->_obj());
    auto maskData = first->GetDataStm();
    ASSERT_TRUE(maskData) << LastError();
    EXPECT_EQ(maskData->GetId(), 6);
    EXPECT_EQ(masked->GetDataStm()->GetId(), 5);
    EXPECT_FALSE(plain->HasSMask());
    EXPECT_FALSE(plain->GetSMask().has_value());
}

TEST_F(PageObjectKindsTest, AnEmptyFormHasNoObjectsAndANewFormIsTheStreamPassed)
{
    auto empty = std::dynamic_pointer_cast<PdsForm>(content.GetObject(2));
    ASSERT_TRUE(empty) << LastError();
    ASSERT_TRUE(empty->GetContent().has_value()) << LastError();
    EXPECT_EQ(empty->GetContent()->GetNumObjects(), 0);

    auto stream = empty->GetObject();
    ASSERT_TRUE(stream);
    const PdfMatrix placed(2, 0, 0, 2, 30, 40);
    auto added = content.AddNewForm(-1, stream.get(), placed);
    ASSERT_TRUE(added.has_value()) << LastError();
    EXPECT_EQ(added->GetObject()->_obj(), stream->_obj());
    const auto matrix = added->GetMatrix();
    ASSERT_TRUE(matrix.has_value());
    EXPECT_FLOAT_EQ(matrix->a, 2);
    EXPECT_FLOAT_EQ(matrix->e, 30);
    EXPECT_FLOAT_EQ(matrix->f, 40);
}

TEST_F(PageObjectKindsTest, AnImagesFillOpacityIsTheOnlyStateItTakes)
{
    auto image = content.GetObject(1);
    ASSERT_TRUE(image);
    PdfGraphicState state = image->GetGState();
    state.color_state.fill_opacity = 128;
    state.line_width = 7;
    ASSERT_TRUE(image->SetGState(state)) << LastError();
    const PdfGraphicState read = image->GetGState();
    EXPECT_EQ(read.color_state.fill_opacity, 128);
    EXPECT_FLOAT_EQ(read.line_width, 1);
}

TEST_F(PageObjectKindsTest, MatricesComposeAndMovesBeyondTheEndGoLast)
{
    auto path = NewPath();
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->MoveTo(PdfPoint(0, 0)));
    ASSERT_TRUE(path->LineTo(PdfPoint(10, 10)));
    ASSERT_TRUE(path->SetStroke(true));
    const float left = path->GetBBox().left;
    ASSERT_TRUE(path->SetMatrix(PdfMatrix(1, 0, 0, 1, 10, 0)));
    ASSERT_TRUE(path->SetMatrix(PdfMatrix(1, 0, 0, 1, 10, 0)));
    EXPECT_NEAR(path->GetBBox().left - left, 20, 1e-3);

    auto form = std::dynamic_pointer_cast<PdsForm>(content.GetObject(2));
    auto target = form->GetContent();
    ASSERT_TRUE(target);
    auto image = content.GetObject(0);
    auto copy = image->CopyToContent(*target, 99);
    ASSERT_TRUE(copy) << LastError();
    ASSERT_TRUE(path->MoveToContent(*target, 99)) << LastError();
    ASSERT_EQ(target->GetNumObjects(), 2);
    EXPECT_EQ(target->GetObject(0)->_obj(), copy->_obj());
    EXPECT_EQ(target->GetObject(1)->_obj(), path->_obj());
}

TEST_F(PageObjectKindsTest, ArcsEndAtTheirEndPointInBezierPoints)
{
    auto fresh = NewPath();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->ArcTo(PdfPoint(10, 0), PdfPoint(5, 5), 0, false, false));
    EXPECT_EQ(fresh->GetNumPathPoints(), 0);

    auto path = NewPath();
    ASSERT_TRUE(path->MoveTo(PdfPoint(0, 0)));
    EXPECT_TRUE(path->ArcTo(PdfPoint(0, 0), PdfPoint(50, 50), 0, false, false));
    EXPECT_EQ(path->GetNumPathPoints(), 1);
    ASSERT_TRUE(path->ArcTo(PdfPoint(100, 0), PdfPoint(50, 50), 0, false, false));
    const int n = path->GetNumPathPoints();
    ASSERT_GT(n, 1);
    for (int i = 1; i < n; ++i)
        EXPECT_EQ(path->GetPathPoint(i)->GetType_(), kPathBezierTo) << i;
    EXPECT_NEAR(path->GetPathPoint(n - 1)->GetPoint().x, 100, 1e-3);
    EXPECT_NEAR(path->GetPathPoint(n - 1)->GetPoint().y, 0, 1e-3);

    ASSERT_TRUE(path->ArcTo(PdfPoint(120, 0), PdfPoint(0, 0), 0, false, false));
    ASSERT_EQ(path->GetNumPathPoints(), n + 1);
    EXPECT_EQ(path->GetPathPoint(n)->GetType_(), kPathLineTo);
    EXPECT_FALSE(path->GetPathPoint(-1).has_value());
}

TEST_F(PageObjectKindsTest, FillAndStrokeShowInTheGraphicState)
{
    auto path = NewPath();
    ASSERT_TRUE(path);
    ASSERT_TRUE(path->MoveTo(PdfPoint(0, 0)));
    ASSERT_TRUE(path->LineTo(PdfPoint(100, 0)));
    ASSERT_TRUE(path->LineTo(PdfPoint(100, 100)));
    ASSERT_TRUE(path->ClosePath());
    ASSERT_EQ(path->GetNumPathPoints(), 3);
    EXPECT_FALSE(path->GetPathPoint(1)->IsClosed());
    EXPECT_TRUE(path->GetPathPoint(2)->IsClosed());

    ASSERT_TRUE(path->SetFillType(kFillRuleWinding));
    EXPECT_NE(path->GetGState().color_state.fill_type, kFillTypeNone);
    ASSERT_TRUE(path->SetFillType(kFillRuleNone));
    EXPECT_EQ(path->GetGState().color_state.fill_type, kFillTypeNone);
    ASSERT_TRUE(path->SetStroke(false));
    EXPECT_EQ(path->GetGState().color_state.stroke_type, kFillTypeNone);
}

TEST_F(PageObjectKindsTest, CharactersOutsideAreEmptyAndStateFlagsStayPerCharacter)
{
    auto text = content.AddNewText(-1, nullptr, PdfMatrix(1, 0, 0, 1, 10, 50));
    ASSERT_TRUE(text) << LastError();
    EXPECT_EQ(text->GetText(), QStringLiteral(""));
    EXPECT_EQ(text->GetNumChars(), 0);
    text->SetText(QStringLiteral("abc"));
    ASSERT_EQ(text->GetNumChars(), 3);
    for (const int index : {-1, 3}) {
        EXPECT_EQ(text->GetCharText(index), QStringLiteral("")) << index;
        const auto box = text->GetCharBBox(index);
        if (box) {
            EXPECT_EQ(box->left + box->top + box->right + box->bottom, 0) << index;
        }
    }
    ASSERT_TRUE(text->SetCharStateFlags(1, PdfSDKConstants::kStateExclude)) << LastError();
    EXPECT_EQ(text->GetCharStateFlags(1), PdfSDKConstants::kStateExclude);
    EXPECT_EQ(text->GetCharStateFlags(0), 0);
    EXPECT_EQ(text->GetCharStateFlags(2), 0);

    const PdfTextState before = text->GetTextState();
    text->SetTextState(before);
    const PdfTextState after = text->GetTextState();
    ASSERT_TRUE(before.font && after.font);
    EXPECT_EQ(after.font->_obj(), before.font->_obj());
    EXPECT_FLOAT_EQ(after.font_size, before.font_size);
    EXPECT_FLOAT_EQ(after.char_spacing, before.char_spacing);
    EXPECT_FLOAT_EQ(after.word_spacing, before.word_spacing);
}

} // namespace

} // namespace page_object_kinds_test
} // namespace Kestrova::Sdk::Testing
