// Rich media: the wrapper over the kit annotation and its media files
// written into a folder.
#include "../PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronRichMedia.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pdf_tron_rich_media_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::Markup::IDocumentRichMedia;
using Kestrova::Shared::Document::PdfTron::PdfTronAnnotationBase;
using Kestrova::Shared::Document::PdfTron::PdfTronRichMedia;
using Kestrova::Shared::Services::Storage::DirectoryWrapper;
using Kestrova::Shared::Services::Storage::StorageType;

// A rich media annotation (object 4) whose assets are a video named
// clip.MP4, a poster.png and one named ../evil.mp4; a square (object 9).
std::string MediaPdf()
{
    // A file specification does not hold the bytes itself. Its /EF entry refers to the embedded
    // stream by object number, which the caller passes in.
    auto file = [](const std::string& name, int stream) {
        return "<< /Type /Filespec /F (" + name + ") /EF << /F " + std::to_string(stream) + " 0 R >> >>";
    };
    // Object numbers follow from the position in this list, counted from 1: the annotation is
    // fourth and the square ninth. Inserting or moving an entry would break the references written
    // into the others.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R 9 0 R] >>",
        "<< /Type /Annot /Subtype /RichMedia /Rect [100 100 300 250] /P 3 0 R /T (someone) /CA 0.5 "
        "/RichMediaContent << /Assets << /Names [(../evil.mp4) 11 0 R (clip.MP4) 5 0 R (poster.png) 7 0 R] >> >> >>",
        file("clip.MP4", 6),
        kit_test::stream_object("/Type /EmbeddedFile", "VIDEO-BYTES"),
        file("poster.png", 8),
        kit_test::stream_object("/Type /EmbeddedFile", "PNG-BYTES"),
        "<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /P 3 0 R >>",
        kit_test::stream_object("/Type /EmbeddedFile", "EVIL"),
        file("evil.mp4", 10),
    });
}

// Keeps the document together with its annotation, so the document stays alive while a test uses
// the media.
struct Opened {
    std::shared_ptr<PdfTronDocument> document;
    std::shared_ptr<IDocumentRichMedia> media;
};

// Picks the rich media annotation out of page 1 by cast, passing over the square. The media
// pointer stays null if none is found, so callers assert it first.
Opened Open()
{
    Opened out;
    out.document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(MediaPdf())));
    for (const auto& annotation : out.document->GetPage(1)->GetAllAnnotations())
        if (auto media = std::dynamic_pointer_cast<IDocumentRichMedia>(annotation))
            out.media = media;
    return out;
}

TEST(PdfTronRichMediaTest, HasNoAuthorIsOpaqueAndUngrouped)
{
    const Opened opened = Open();
    ASSERT_NE(opened.media, nullptr);
    // The dictionary does carry an author, "someone", and an opacity of 0.5. The wrapper is
    // expected to report neither.
    EXPECT_EQ(opened.media->Author(), QString());
    EXPECT_DOUBLE_EQ(static_cast<double>(opened.media->Opacity()), 1.0);
    EXPECT_FALSE(opened.media->IsInGroup());
}

TEST(PdfTronRichMediaTest, OnlySupportedAssetsWithPlainNamesAreWritten)
{
    const Opened opened = Open();
    ASSERT_NE(opened.media, nullptr);
    QTemporaryDir root;
    // The target is a folder inside the temporary one, so a name starting with ../ would land in
    // the root, where the test can look for it.
    ASSERT_TRUE(QDir(root.path()).mkdir("media"));
    const QString folder = root.filePath("media");
    auto directory = std::make_shared<DirectoryWrapper>(folder, StorageType::External);

    // The filter is lower case and still matches clip.MP4. The asset named ../evil.mp4 has a
    // matching extension too and comes first in the name list, so it has to be passed over for the
    // clip to be returned.
    const auto file = Wait(opened.media->ExtractMediaFile(directory, QStringList{".mp4"}));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(QFileInfo(file->Path()).fileName(), "clip.MP4");
    QFile written(file->Path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "VIDEO-BYTES");
    // The poster must not appear here either, since its extension was not asked for.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"clip.MP4"});
    EXPECT_FALSE(QFile::exists(root.filePath("evil.mp4")));

    // Nothing matching: none, and nothing written.
    EXPECT_EQ(Wait(opened.media->ExtractMediaFile(directory, QStringList{".mov"})), nullptr);
    // The one file is the clip left by the first extraction.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST(PdfTronRichMediaTest, AssetNamesThatAreNotFileNamesAreRefused)
{
    // An empty result stands for refusal. The refused names contain either kind of slash or a
    // drive prefix, or are ".." or empty. For a kept name the test asks just that the result is
    // not empty.
    const struct {
        const char* name;
        bool kept;
    } cases[] = {{"clip.mp4", true}, {"../evil.mp4", false}, {"/etc/evil.mp4", false}, {"a\\b.mp4", false},
                 {"..", false},      {"", false},            {"C:evil.mp4", false}};
    for (const auto& c : cases)
        EXPECT_EQ(PdfTronRichMedia::SafeFileName(c.name).isEmpty(), !c.kept) << c.name;
}

TEST(PdfTronRichMediaTest, OnlyARichMediaAnnotationCanBeWrapped)
{
    const Opened opened = Open();
    // GetPageWithoutLock takes no lock itself, so the read lock is held in this scope while the
    // page is fetched and used.
    auto scope = opened.document->GetReadLock();
    const auto page = opened.document->GetPageWithoutLock(1);
    // Object 9 is the square. Passing the RichMedia type does not help, as the annotation's own
    // dictionary decides and the wrapper throws.
    EXPECT_THROW(PdfTronAnnotationBase::Make<PdfTronRichMedia>(opened.document->TronDocument()->object(9),
                                                               PdfTronAnnotationBase::AnnotationType::RichMedia, page, 1),
                 Kestrova::Shared::Diagnostics::ArgumentException);
}

} // namespace

} // namespace pdf_tron_rich_media_test
