/*
 * Exercises handlers that take over copying, pasting and destruction for one annotation type name.
 * A test registers a handler through the fixture's sdk, installs lambdas as its procedures and
 * then triggers most of them indirectly, by calling annotations taken from an opened page. The
 * lambdas that record calls capture test locals by reference, so those locals must outlive the
 * calls. The slot count is read through a static function, so tests compare it with an earlier
 * reading, not with a fixed number.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <stdexcept>

namespace Kestrova::Sdk::Testing {
namespace pdf_annot_handler_test {


namespace {

class PdfAnnotHandlerTest : public BindingTest
{
protected:
    // A page with a square and an ink annotation.
    PdfDoc OpenTwoAnnots()
    {
        // The objects in the second list are numbered from 4 in list order, so the /Annots
        // references must follow that order. Index 0 is then the Square and index 1 the Ink.
        return OpenPages({"/MediaBox [0 0 600 800] /Annots [4 0 R 5 0 R]"},
                         {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>",
                          "<< /Type /Annot /Subtype /Ink /Rect [20 20 40 40] >>"});
    }

    std::optional<PdfAnnotHandler> Register(const QString& type)
    {
        return sdk.RegisterAnnotHandler(type);
    }
};

} // namespace

TEST_F(PdfAnnotHandlerTest, RegistrationFailureReadsFromTheRoot)
{
    auto handler = sdk.RegisterAnnotHandler(QString());
    EXPECT_FALSE(handler);
    // A failed registration leaves no handler to ask, so the error is read from sdk.
    EXPECT_NE(sdk.GetErrorType(), 0);
}

TEST_F(PdfAnnotHandlerTest, DestroyRunsTheDestroyProcedureOnceAndFreesTheSlot)
{
    // Read before registration, so the later +1 covers the handler and its destroy procedure
    // together.
    const std::size_t before = PdfAnnotHandler::SlotsInUse();
    auto handler = Register(QStringLiteral("Square"));
    ASSERT_TRUE(handler) << LastError();
    EXPECT_EQ(handler->GetType_(), QStringLiteral("Square"));
    int destroyed = 0;
    handler->SetDestroyProc([&] { ++destroyed; });
    EXPECT_EQ(PdfAnnotHandler::SlotsInUse(), before + 1);
    handler->Destroy();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(PdfAnnotHandler::SlotsInUse(), before);
    EXPECT_THROW(handler->Destroy(), InvalidObjectException);
    // Dispose after Destroy must neither throw nor run the procedure again, unlike a second
    // Destroy.
    handler->Dispose();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PdfAnnotHandlerTest, SecondRegistrationRunsTheFirstHandlersDestroyProcedure)
{
    auto first = Register(QStringLiteral("Square"));
    ASSERT_TRUE(first) << LastError();
    int destroyed = 0;
    first->SetDestroyProc([&] { ++destroyed; });
    auto second = Register(QStringLiteral("Square"));
    ASSERT_TRUE(second) << LastError();
    EXPECT_EQ(destroyed, 1);
    // The first wrapper's handle is dead; forgetting it must not run anything.
    first->Dispose();
    // The second handler was given no destroy procedure, so the count stays at 1.
    second->Destroy();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(PdfAnnotHandlerTest, CanCopyRefusalFailsCopyOfItsTypeOnly)
{
    auto handler = Register(QStringLiteral("Ink"));
    ASSERT_TRUE(handler) << LastError();
    handler->SetCanCopyProc([](::PdfAnnot*) { return false; });
    PdfDoc doc = OpenTwoAnnots();
    auto page = doc.AcquirePage(0);
    auto ink = page->GetAnnot(1);
    EXPECT_FALSE(ink->CanCopy());
    EXPECT_EQ(ink->Copy(), nullptr);
    EXPECT_EQ(sdk.GetError(), QStringLiteral("Annotation cannot be copied."));
    // No handler is registered for Square, so this copy takes the default path. The data goes back
    // through DestroyClipboardData.
    void* square = page->GetAnnot(0)->Copy();
    EXPECT_NE(square, nullptr) << LastError();
    page->GetAnnot(0)->DestroyClipboardData(square);
}

TEST_F(PdfAnnotHandlerTest, ClipboardDataPassesUnchangedThroughEverySteps)
{
    auto handler = Register(QStringLiteral("Ink"));
    ASSERT_TRUE(handler) << LastError();
    // Only the address of token matters: it stands as opaque clipboard data and its value is not
    // read.
    int token = 0;
    void* seenCanPaste = nullptr;
    void* seenPaste = nullptr;
    void* seenDestroy = nullptr;
    int destroyData = 0;
    handler->SetCopyProc([&](::PdfAnnot*) -> void* { return &token; });
    // Accepting a single point makes a true answer prove that the coordinates arrived as well as
    // the data.
    handler->SetCanPasteProc([&](::PdfPage*, const PdfPoint& center, void* data) {
        seenCanPaste = data;
        return center.x == 100 && center.y == 200;
    });
    // Returning null makes Paste come back empty, so seenPaste is what shows that the procedure
    // ran.
    handler->SetPasteProc([&](::PdfPage*, const PdfPoint&, void* data) -> std::shared_ptr<PdfAnnot> {
        seenPaste = data;
        return nullptr;
    });
    handler->SetDestroyDataProc([&](void* data) {
        seenDestroy = data;
        ++destroyData;
        return true;
    });
    PdfDoc doc = OpenTwoAnnots();
    auto page = doc.AcquirePage(0);
    auto ink = page->GetAnnot(1);
    void* data = ink->Copy();
    ASSERT_EQ(data, &token) << LastError();
    EXPECT_TRUE(ink->CanPaste(&*page, PdfPoint(100, 200), data));
    EXPECT_EQ(seenCanPaste, &token);
    EXPECT_FALSE(ink->Paste(&*page, PdfPoint(100, 200), data));
    EXPECT_EQ(seenPaste, &token);
    // Null data must be dropped before it reaches the procedure, hence the count of 0.
    ink->DestroyClipboardData(nullptr);
    EXPECT_EQ(destroyData, 0);
    ink->DestroyClipboardData(data);
    EXPECT_EQ(seenDestroy, &token);
    EXPECT_EQ(destroyData, 1);
}

TEST_F(PdfAnnotHandlerTest, ThrowingProcedureFailsTheCallNotTheProcess)
{
    auto handler = Register(QStringLiteral("Ink"));
    ASSERT_TRUE(handler) << LastError();
    // The explicit bool is needed: a body that just throws would deduce void.
    handler->SetCanCopyProc([](::PdfAnnot*) -> bool { throw std::runtime_error("refused"); });
    PdfDoc doc = OpenTwoAnnots();
    auto page = doc.AcquirePage(0);
    EXPECT_FALSE(page->GetAnnot(1)->CanCopy());
    EXPECT_EQ(page->GetAnnot(1)->Copy(), nullptr);
}

TEST_F(PdfAnnotHandlerTest, AnEmptyProcedureIsPassedAsNullAndRefused)
{
    auto handler = Register(QStringLiteral("Circle"));
    ASSERT_TRUE(handler) << LastError();
    // Read after registration, so the comparison isolates SetCopyProc: a refused procedure must
    // not take a slot.
    const std::size_t before = PdfAnnotHandler::SlotsInUse();
    handler->SetCopyProc({});
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfAnnotHandler::SlotsInUse(), before);
}

} // namespace pdf_annot_handler_test
} // namespace Kestrova::Sdk::Testing
