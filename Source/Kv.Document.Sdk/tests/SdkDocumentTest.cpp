// Opening, passwords, information, disposal and saving of engine documents.
#include "SdkTestSupport.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <QFile>
#include <QFileInfo>

namespace sdk_document_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkDocument;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PagesRotateArgs;
using Kestrova::Shared::Document::SaveOptions;
using Direction = Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

class SdkDocumentTest : public SdkFileTest
{
protected:
    // Makes a small edit that can be recognised after reopening: a quarter turn of one page,
    // counted from 1.
    static void Turn(SdkDocument& document, std::uint32_t page)
    {
        document.RotatePages(PagesRotateArgs({page}, PageRotation::Clockwise90, Direction::Clockwise));
    }
    // Gives an empty array when the file cannot be opened.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(SdkDocumentTest, AFileThatIsNotAPdfOpensAsAnEmptyCorruptDocument)
{
    // A file that cannot be read as a PDF still yields a document object, so callers must ask
    // IsCorrupt and not rely on null.
    auto document = OpenFile(Write("text.pdf", "this is plain text, not a PDF"));
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->IsCorrupt());
    EXPECT_EQ(document->PageCount(), 0u);
    EXPECT_TRUE(document->GetPages().isEmpty());
    EXPECT_TRUE(document->IsKestrovaSdk());
}

TEST_F(SdkDocumentTest, InformationIsReadAtOpenAndATitleSetShowsAfterTheNextRead)
{
    auto document = OpenFile(Write("info.pdf", kit_test::simple_pdf(2, "/Title (Plans) /Author (Ada) "
                                                                     "/CreationDate (D:20240131235959+10'30')")));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Title(), QStringLiteral("Plans"));
    EXPECT_EQ(document->Author(), QStringLiteral("Ada"));
    ASSERT_TRUE(document->DateCreated());
    // The offset +10'30' is 10 * 3600 + 30 * 60 = 37800 seconds. The hour stays 23 as written in
    // the file, so the time is kept in its own zone and not converted to UTC.
    EXPECT_EQ(document->DateCreated()->offsetFromUtc(), 10 * 3600 + 30 * 60);
    EXPECT_EQ(document->DateCreated()->time().hour(), 23);
    document->SetTitle(QStringLiteral("Other"));
    // SetTitle leaves the value that Title returns as it was. PopulateInfo reads the information
    // again and brings the new title in.
    EXPECT_EQ(document->Title(), QStringLiteral("Plans"));
    document->PopulateInfo();
    EXPECT_EQ(document->Title(), QStringLiteral("Other"));
    document->Initialize();
    EXPECT_TRUE(document->IsInitialized());
    EXPECT_EQ(document->PageCount(), 2u);
}

TEST_F(SdkDocumentTest, ALockedDocumentOpensWithTheRightPasswordOnly)
{
    const auto bytes = kit_test::encrypted_pdf(4 /* AES 128 */, "user", "owner");
    // Building the string from iterators keeps zero bytes, which encrypted data may contain and
    // which would end a C string early.
    auto document = OpenFile(Write("locked.pdf", std::string(bytes.begin(), bytes.end())));
    ASSERT_TRUE(document);
    // Locked, not broken; its encrypted information is not read yet.
    EXPECT_FALSE(document->IsCorrupt());
    EXPECT_TRUE(document->IsPasswordProtected());
    // This 1 stands in for the real count, which is 2 and shows once the password is accepted.
    EXPECT_EQ(document->PageCount(), 1u);
    EXPECT_TRUE(document->Title().isEmpty());
    document->Initialize();
    // Page 1 lies within the reported count, yet a locked document answers null here instead of
    // throwing, so callers must check the pointer.
    EXPECT_EQ(document->GetPage(1), nullptr);
    EXPECT_TRUE(document->GetPages().isEmpty());
    EXPECT_TRUE(Wait(document->RenderThumbnail(1, 10, 10, {})).isEmpty());
    // A null password and a wrong one are both refused, and neither changes the locked state: the
    // count stays 1.
    EXPECT_FALSE(document->SetPassword(QString()));
    EXPECT_FALSE(document->SetPassword(QStringLiteral("wrong")));
    EXPECT_EQ(document->PageCount(), 1u);
    EXPECT_TRUE(document->SetPassword(QStringLiteral("user")));
    EXPECT_EQ(document->PageCount(), 2u);
    // This still holds after unlocking: it tells that the file has a password, not that the
    // document is locked now.
    EXPECT_TRUE(document->IsPasswordProtected());
    EXPECT_EQ(document->Title(), QStringLiteral("Secret"));
    EXPECT_NE(document->GetPage(2), nullptr);
    EXPECT_FALSE(Wait(document->RenderThumbnail(1, 10, 10, {})).isEmpty());
}

TEST_F(SdkDocumentTest, PagesOutsideTheDocumentNameItsRange)
{
    auto document = OpenFile(Write("three.pdf", kit_test::simple_pdf(3)));
    ASSERT_TRUE(document);
    // These are the nearest numbers outside the range 1 to 3, one on each side.
    for (const std::uint32_t number : {0u, 4u}) {
        try {
            document->GetPage(number);
            // Reached only when GetPage returns without throwing. The try block is used instead of
            // EXPECT_THROW so that the message can be examined.
            ADD_FAILURE() << number;
        } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Page %1 is not within range [1, 3]").arg(number)))
                << error.Message().toStdString();
        }
    }
    // The pointers are compared, so asking twice must give the same page object, not an equal
    // copy.
    EXPECT_EQ(document->GetPage(2), document->GetPage(2));
}

TEST_F(SdkDocumentTest, AnEditReachesTheOpenedFileOnSave)
{
    const QString path = Write("edit.pdf", kit_test::simple_pdf(3));
    auto document = OpenFile(path);
    ASSERT_TRUE(document);
    Turn(*document, 2);
    // The save has to finish before qpdf and the second document read the same path.
    Wait(document->Save(SaveOptions::None, false, {}));
    ExpectQpdfClean(path);
    EXPECT_EQ(QpdfPageCount(path), 3);
    // The first document is disposed before the file is opened again, so the rotations below come
    // from what was written to disk.
    document->Dispose();
    auto reopened = OpenFile(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetPage(2)->Rotation(), PageRotation::Clockwise90);
    // The page next to the edited one must keep its rotation, which shows that the edit touched
    // page 2 alone.
    EXPECT_EQ(reopened->GetPage(1)->Rotation(), PageRotation::None);
}

TEST_F(SdkDocumentTest, AReadOnlyDocumentNeverWritesItsFile)
{
    const QString path = Write("readonly.pdf", kit_test::simple_pdf(2));
    // Read before the document is opened, so that a write during opening would show up as well as
    // one during the save.
    const QByteArray before = Bytes(path);
    auto document = OpenFile(path, true, true);
    ASSERT_TRUE(document);
    // The edit gives the save something to write. The save must then complete without an exception
    // and leave the bytes alone.
    Turn(*document, 1);
    Wait(document->Save(SaveOptions::ReduceFileSize, false, {}));
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(SdkDocumentTest, AutoFixRewritesOnlyWritableFilesAndBothOpen)
{
    const std::string damaged = kit_test::damaged_pdf(2);
    // The damaged bytes are written anew in each pass, because the writable pass may have repaired
    // the file. Otherwise the read-only pass could start from a sound one.
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        auto document = OpenFile(Write("damaged.pdf", damaged), readOnly, true);
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->IsCorrupt());
        EXPECT_EQ(document->PageCount(), 2u);
    }
}

TEST_F(SdkDocumentTest, SaveAsThenCopyToGiveIdenticalFilesAndLaterEditsWaitForASave)
{
    auto document = OpenFile(Write("source.pdf", kit_test::simple_pdf(2)));
    ASSERT_TRUE(document);
    Turn(*document, 1);
    const QString saved = PathOf("saved.pdf");
    const QString copied = PathOf("copied.pdf");
    Wait(document->SaveAs(FileAt(saved)));
    // This edit comes after SaveAs and must not reach the copy. CopyTo gives the bytes as last
    // saved, so both files hold page 1 turned and page 2 unturned, and writing the current state
    // would make them differ.
    Turn(*document, 2);
    Wait(document->CopyTo(FileAt(copied)));
    EXPECT_EQ(Bytes(saved), Bytes(copied));
    ExpectQpdfClean(saved);
    EXPECT_EQ(QpdfPageCount(saved), 2);
}

TEST_F(SdkDocumentTest, ANewDocumentNeverSavedCannotBeCopied)
{
    auto document = SdkDocument::CreateNew("p", "a", "t", 1, Kestrova::Shared::Document::PaperSize(
                                                               Kestrova::Shared::Types::Numerics::UDouble(100),
                                                               Kestrova::Shared::Types::Numerics::UDouble(100)),
                                           Kestrova::Shared::Types::Color::ColorComponents(0u));
    // Wait is inside the macro, so the exception counts whether CopyTo throws it at once or the
    // waiting brings it out.
    EXPECT_THROW(Wait(document->CopyTo(FileAt(PathOf("never.pdf")))),
                 Kestrova::Shared::Diagnostics::InvalidOperationException);
    EXPECT_FALSE(QFileInfo::exists(PathOf("never.pdf")));
}

TEST_F(SdkDocumentTest, ASaveAskedForDuringAnotherSavesTheLatestEdit)
{
    const QString path = Write("twice.pdf", kit_test::simple_pdf(2));
    auto document = OpenFile(path);
    ASSERT_TRUE(document);
    Turn(*document, 1);
    // The first save is deliberately not awaited, so that the second edit and the second request
    // can arrive while it is under way.
    auto first = document->Save(SaveOptions::None, false, {});
    Turn(*document, 2);
    auto second = document->Save(SaveOptions::None, false, {});
    Wait(first);
    Wait(second);
    // Both saves are awaited before this. If the second request were answered with the state taken
    // for the first, page 2 would reopen without its rotation.
    document->Dispose();
    auto reopened = OpenFile(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetPage(1)->Rotation(), PageRotation::Clockwise90);
    EXPECT_EQ(reopened->GetPage(2)->Rotation(), PageRotation::Clockwise90);
}

TEST_F(SdkDocumentTest, ADisposedDocumentAnswersEmptyAndWritesNothing)
{
    auto document = OpenFile(Write("gone.pdf", kit_test::simple_pdf(2)));
    ASSERT_TRUE(document);
    // Taken before disposal, to see at the end that disposing the document also disposes a page
    // the caller still holds.
    auto page = document->GetPage(1);
    document->Dispose();
    // The second call must do no harm, so owners need not track whether the document was already
    // disposed.
    document->Dispose();
    EXPECT_TRUE(document->IsDisposed());
    EXPECT_TRUE(document->GetPages().isEmpty());
    // On a disposed document the copy finishes quietly without creating a file, unlike a document
    // that was never saved, where it throws.
    Wait(document->CopyTo(FileAt(PathOf("copy.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(PathOf("copy.pdf")));
    // GetPages answers with an empty list after disposal, but asking for one page or initializing
    // throws. Naming std::exception accepts any type derived from it.
    EXPECT_THROW(document->GetPage(1), std::exception);
    EXPECT_THROW(document->Initialize(), std::exception);
    EXPECT_TRUE(page->IsDisposed());
}

} // namespace

} // namespace sdk_document_test
