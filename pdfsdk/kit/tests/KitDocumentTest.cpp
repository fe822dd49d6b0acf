/*
 * Checks the life of a kit::Document from opening to closing: where it comes from, how damage and
 * locks are reported, how its information entries read and change, and what passwords and saving
 * do to it. The tests build their inputs in memory or in a scratch directory, so none depends on
 * another. Where a file is saved, it is read both as raw bytes and through a newly opened
 * document, since only the first shows what is really on disk. An encrypted document must be
 * authenticated before its contents are used.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <mupdf/pdf.h>

#include <optional>
#include <string>

namespace kit_document_test {

namespace {

using kit_test::encrypted_pdf;
using kit_test::read_file;
using kit_test::ScratchDir;
using kit_test::simple_pdf;
using kit_test::write_file;

TEST(KitDocumentTest, OpensFromAPathFromBytesAndNew)
{
    ScratchDir dir;
    write_file(dir.file("a.pdf"), simple_pdf(3));
    kit::Document from_file = kit::Document::open(dir.file("a.pdf").string());
    EXPECT_EQ(from_file.page_count(), 3);
    EXPECT_TRUE(from_file.has_file());
    EXPECT_FALSE(from_file.was_repaired());
    kit::Document from_bytes = kit::Document::open_bytes(kit_test::to_bytes(simple_pdf(2)));
    EXPECT_EQ(from_bytes.page_count(), 2);
    EXPECT_FALSE(from_bytes.has_file());
    kit::Document fresh = kit::Document::create();
    EXPECT_EQ(fresh.page_count(), 0);
    EXPECT_FALSE(fresh.needs_password());
    EXPECT_TRUE(fresh.is_unlocked());
}

TEST(KitDocumentTest, ADamagedFileIsRepairedInMemoryOnly)
{
    ScratchDir dir;
    const auto path = dir.file("damaged.pdf");
    write_file(path, kit_test::damaged_pdf(2));
    // The bytes are taken before the open, so that a repair written back to the file would show in
    // the comparison at the end.
    const std::string before = read_file(path);
    kit::Document doc = kit::Document::open(path.string());
    EXPECT_TRUE(doc.was_repaired());
    EXPECT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.info_text("Title"), "Damaged");
    EXPECT_EQ(read_file(path), before);
}

TEST(KitDocumentTest, AFileLockedToACertificateIsToldFromADamagedOne)
{
    ScratchDir dir;
    const auto path = dir.file("locked.pdf");
    write_file(path, kit_test::certificate_locked_pdf());
    // Turns the outcome of an open into a value: the code of the kit::Error, or nullopt when
    // nothing was thrown. An open that wrongly succeeds thus fails the comparison with a code.
    const auto code_of = [](auto open) -> std::optional<int> {
        try {
            open();
        } catch (const kit::Error& error) {
            return error.code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(code_of([&] { kit::Document::open(path.string()); }), kit::Error::kLockedToCertificate);
    EXPECT_EQ(code_of([&] { kit::Document::open_bytes(kit_test::to_bytes(kit_test::certificate_locked_pdf())); }),
              kit::Error::kLockedToCertificate);
    write_file(path, "just some text, not a PDF");
    const std::optional<int> damaged = code_of([&] { kit::Document::open(path.string()); });
    // This has to come first: nullopt also differs from kLockedToCertificate, and the next line
    // reads the value.
    ASSERT_TRUE(damaged.has_value());
    EXPECT_NE(*damaged, kit::Error::kLockedToCertificate);
}

TEST(KitDocumentTest, InfoEntriesAreTextStrings)
{
    kit::Document doc = kit::Document::open_bytes(
        kit_test::to_bytes(simple_pdf(1, "/Title (Plain) /Author <FEFF00DF004D00FC006C006C0065007200DF> /Count 3")));
    EXPECT_TRUE(doc.has_info());
    EXPECT_EQ(doc.info_text("Title"), "Plain");
    // The author is stored as UTF-16, marked by the leading FEFF, and comes back as UTF-8: 00DF
    // becomes the two bytes C3 9F.
    EXPECT_EQ(doc.info_text("Author"), "\xC3\x9FM\xC3\xBCller\xC3\x9F");
    // A missing entry gives nullopt, which a caller can tell from an entry with an empty text.
    EXPECT_EQ(doc.info_text("Subject"), std::nullopt);
    EXPECT_EQ(doc.info_text("Count"), std::nullopt) << "not a string";
    doc.set_info_text("Title", "Überschrift");
    EXPECT_EQ(doc.info_text("Title"), "Überschrift");

    kit::Document fresh = kit::Document::create();
    EXPECT_FALSE(fresh.has_info());
    // A new document has no information dictionary; setting the first entry makes it.
    fresh.set_info_text("Author", "Someone");
    EXPECT_TRUE(fresh.has_info());
    EXPECT_EQ(fresh.info_text("Author"), "Someone");
}

TEST(KitDocumentTest, TheStandardPasswordUnlocks)
{
    for (int method : {PDF_ENCRYPT_RC4_128, PDF_ENCRYPT_AES_128, PDF_ENCRYPT_AES_256}) {
        SCOPED_TRACE(method);
        kit::Document doc = kit::Document::open_bytes(encrypted_pdf(method, "user", "owner"));
        EXPECT_TRUE(doc.needs_password());
        EXPECT_FALSE(doc.is_unlocked());
        // The failed attempts come before the right password, to show that they neither unlock the
        // document nor stop a later attempt from working.
        EXPECT_FALSE(doc.authenticate(""));
        EXPECT_FALSE(doc.authenticate("wrong"));
        EXPECT_FALSE(doc.is_unlocked());
        EXPECT_TRUE(doc.authenticate("user"));
        EXPECT_TRUE(doc.is_unlocked());
        EXPECT_TRUE(doc.needs_password()) << "it still has a password";
        EXPECT_EQ(doc.page_count(), 2);
        EXPECT_EQ(doc.info_text("Title"), "Secret");
        // A wrong password now neither locks it nor spoils what it reads.
        EXPECT_FALSE(doc.authenticate("wrong"));
        EXPECT_TRUE(doc.is_unlocked());
        // Loading a page object after the failed attempt shows that the document still reads
        // correctly and does not merely report itself as unlocked.
        EXPECT_EQ(doc.page(1).object().get("Type").to_name(), "Page");
    }
}

TEST(KitDocumentTest, AnEncryptedDocumentKeepsItsSecurityThroughAnUpdate)
{
    ScratchDir dir;
    const auto path = dir.file("secret.pdf");
    const std::vector<unsigned char> bytes = encrypted_pdf(PDF_ENCRYPT_AES_128, "user", "owner");
    write_file(path, std::string(bytes.begin(), bytes.end()));
    {
        // The inner block ends the first document's life before the file is examined and opened
        // again, so what follows relies on the saved bytes alone.
        kit::Document doc = kit::Document::open(path.string());
        ASSERT_TRUE(doc.authenticate("user"));
        doc.set_info_text("Title", "Still secret");
        doc.add_stream(doc.new_dict(), {'h', 'i', 'd', 'd', 'e', 'n'}, false);
        EXPECT_EQ(doc.save_incremental(), kit::SaveKind::Incremental);
    }
    const std::string written = read_file(path);
    // The raw bytes are searched because the kit would decrypt the title on reading and so could
    // not show how it was stored.
    EXPECT_EQ(written.find("Still secret"), std::string::npos) << "strings are encrypted";
    EXPECT_EQ(written.find("hidden"), std::string::npos) << "streams are encrypted";
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--password=user --check '" + path.string() + "'", &output), 0) << output;
    }
    kit::Document reopened = kit::Document::open(path.string());
    ASSERT_TRUE(reopened.authenticate("user"));
    EXPECT_EQ(reopened.info_text("Title"), "Still secret");

    // A linearised copy keeps it too.
    const auto linear = dir.file("linear.pdf");
    reopened.save_linearized(linear.string());
    EXPECT_EQ(read_file(linear).find("Still secret"), std::string::npos);
    kit::Document third = kit::Document::open(linear.string());
    // The refused empty password shows that the copy is still encrypted; the missing title text
    // alone could also come from compression.
    EXPECT_FALSE(third.authenticate(""));
    ASSERT_TRUE(third.authenticate("user"));
    EXPECT_EQ(third.info_text("Title"), "Still secret");
    EXPECT_EQ(third.page_count(), 2);
}

TEST(KitDocumentTest, NoMuPdfCallAfterClose)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(simple_pdf(1)));
    kit::Obj catalog = doc.catalog();
    doc.close();
    // The count is taken after close, which may itself call MuPDF. Each call below must throw
    // before it reaches the library, so the count stays as it is.
    const unsigned long long calls = kit::mupdf_calls();
    EXPECT_THROW(doc.page_count(), kit::Error);
    EXPECT_THROW(doc.save_to_buffer(), kit::Error);
    EXPECT_THROW(doc.new_dict(), kit::Error);
    EXPECT_EQ(kit::mupdf_calls(), calls);
    // Closing a second time is allowed and throws nothing.
    doc.close();
}

} // namespace

} // namespace kit_document_test
