// Opening, information, passwords and disposal of the kit document.
#include "PdfTronTestSupport.h"

#include "KvTesting/Pdf/DuplicateObjectsPdf.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include <mupdf/pdf.h>

namespace pdf_tron_document_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::InvalidOperationException;

// A PDF whose catalogue has no page tree, and one whose tree is empty.
std::string PdfWithPages(const std::string& catalog, const std::string& pages)
{
    // The first argument becomes object 1, which the trailer names as the root, and the second
    // object 2. The table is built with true offsets, so a reader finds a well-formed file and the
    // page tree is all that differs between the cases.
    std::string out = "%PDF-1.7\n";
    std::vector<std::size_t> offsets;
    for (const std::string& body : {catalog, pages}) {
        // The offset is taken before the body is added, since it must point at the object's first
        // byte. The number of offsets so far is then the object number.
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // Three entries: the free entry 0, written here, and the two objects.
    out += "xref\n0 3\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[24];
        // Each entry has to be exactly 20 bytes: 10 digits, a space, 5 digits, a space, the
        // letter, a space and the newline. With the terminator that is 21, which fits the 24 of
        // the buffer.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

TEST(PdfTronDocumentTest, AFileWithNoPageToShowIsCorrupt)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Pages can be absent in two ways: the catalogue names no tree, or it names one with a count
    // of 0. In the first case object 2 is only filler that nothing refers to.
    const std::vector<Case> cases{
        {"no page tree", PdfWithPages("<< /Type /Catalog >>", "<< /Producer (test) >>")},
        {"an empty page tree", PdfWithPages("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("pageless.pdf");
        WriteFile(path, c.bytes);
        auto document = OpenFile(path);
        EXPECT_TRUE(document->IsCorrupt());
        EXPECT_EQ(document->PageCount(), 0u);
    }
}

// qpdf's AES-256 with the page tree packed into encrypted object streams:
// nothing of it can be read before the password opens it.
TEST(PdfTronDocumentTest, AFileLockedOverItsPageTreeIsJudgedOnceUnlocked)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "no qpdf";
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t pages; // 0: the unlocked file shows none
    };
    const std::vector<Case> cases{
        {"two pages", kit_test::simple_pdf(2), 2},
        {"an empty page tree", PdfWithPages("<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString plain = dir.filePath("plain.pdf");
        const QString path = dir.filePath("locked.pdf");
        WriteFile(plain, c.bytes);
        // The user password is U and the owner password O. A failure of qpdf stops the test here,
        // as there would be no locked file to open.
        ASSERT_EQ(kit_test::run_qpdf("--encrypt U O 256 -- --object-streams=generate '" + plain.toStdString() + "' '" +
                                     path.toStdString() + "'"),
                  0);
        const std::string before = ReadFile(path);
        auto document = OpenFile(path, false, true);
        // Holds for the file without pages as well: while the tree can't be read, the document
        // counts as protected and not as corrupt.
        EXPECT_FALSE(document->IsCorrupt());
        EXPECT_TRUE(document->IsPasswordProtected());
        EXPECT_FALSE(document->SetPassword(QStringLiteral("wrong")));
        // A refused password says nothing about the content, so the verdict stays open.
        EXPECT_FALSE(document->IsCorrupt());
        EXPECT_TRUE(document->SetPassword(QStringLiteral("U")));
        // Now the tree can be read, and the two cases part: the file with two pages is sound, the
        // empty one turns corrupt with a count of 0.
        EXPECT_EQ(document->IsCorrupt(), c.pages == 0);
        EXPECT_EQ(document->PageCount(), c.pages);
        // Opened read-write with autoFix, yet neither the wrong nor the right password may cause a
        // rewrite of the file.
        EXPECT_EQ(ReadFile(path), before);
    }
}

TEST(PdfTronDocumentTest, ANonPdfGivesTheEmptyCorruptDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.pdf");
    WriteFile(path, "just some text, not a PDF");
    // Both modes are tried because read-write could replace the file with the empty document; the
    // last check shows that the text is still there.
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        // Declared before the file is opened, so that it catches what opening logs.
        ScopedLog log;
        auto document = OpenFile(path, readOnly);
        EXPECT_TRUE(document->IsCorrupt());
        EXPECT_EQ(document->PageCount(), 0u);
        EXPECT_TRUE(log->Has("PDFTron failed to open scratch document"));
        EXPECT_EQ(ReadFile(path), "just some text, not a PDF");
    }
}

TEST(PdfTronDocumentTest, ADamagedFileStaysUntouchedReadOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.pdf");
    WriteFile(path, kit_test::damaged_pdf(2));
    // Kept to compare byte for byte: the file is opened read-only although autoFix is asked for,
    // and read-only has to win.
    const std::string before = ReadFile(path);
    auto document = OpenFile(path, true, true);
    EXPECT_FALSE(document->IsCorrupt());
    EXPECT_EQ(document->PageCount(), 2u);
    EXPECT_EQ(document->Title(), "Damaged");
    EXPECT_EQ(ReadFile(path), before);
}

// The app's road for a damaged file: opened read-write with autoFix, the
// file is rewritten from the copy of page 1's content that reads whole.
TEST(PdfTronDocumentTest, DuplicateObjectsTakeTheWholeCopy)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "no qpdf";
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.pdf");
    WriteFile(path, kv_duplicates::duplicate_objects_pdf("wcwc"));
    auto document = OpenFile(path, false, true);
    EXPECT_FALSE(document->IsCorrupt());
    EXPECT_EQ(document->PageCount(), 1u);
    std::string output;
    // qpdf is an independent reader, so a rewrite that only the kit could read would fail here.
    EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &output), 0) << output;
    // Reads the content stream back from the file on disk, with its filters undone, to see which
    // of the copies was kept.
    EXPECT_EQ(kit_test::run_qpdf("--show-object=169 --filtered-stream-data '" + path.toStdString() + "'", &output), 0);
    EXPECT_NE(output.find("(Later whole copy)"), std::string::npos) << output;
}

TEST(PdfTronDocumentTest, ADamagedFileIsRewrittenReadWriteWithAutoFix)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.pdf");
    WriteFile(path, kit_test::damaged_pdf(2));
    const std::string before = ReadFile(path);
    auto document = OpenFile(path, false, true);
    EXPECT_FALSE(document->IsCorrupt());
    EXPECT_EQ(document->PageCount(), 2u);
    EXPECT_EQ(document->Title(), "Damaged");
    EXPECT_NE(ReadFile(path), before);
    // The document in hand has to count as undamaged as well, not just the file on disk.
    EXPECT_FALSE(document->TronDocument()->was_repaired());
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &output), 0) << output;
    }
    // Without autoFix the file is read as it is.
    WriteFile(path, before);
    // The damage by itself does not prevent reading: both pages are found while the bytes stay as
    // they were.
    auto unfixed = OpenFile(path, false, false);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(unfixed->PageCount(), 2u);
}

TEST(PdfTronDocumentTest, InfoDatesFollowThePdfDateGrammar)
{
    struct Case {
        const char* stored;
        std::optional<QDateTime> expected;
    };
    // The offset is in seconds: +10'30' is 10 * 3600 + 30 * 60 = 37800. The "D:" prefix and the
    // last apostrophe may be left out, a missing day counts as 1, missing times as 0 and a missing
    // zone as UTC. Month 13 gives no date at all; it is not carried over into the next year.
    const std::vector<Case> cases{
        {"D:20240131235959+10'30'", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 37800)},
        {"D:20240131235959-05'00", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, -18000)},
        {"20240131235959Z", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 0)},
        {"D:199912", QDateTime(QDate(1999, 12, 1), QTime(0, 0), Qt::OffsetFromUTC, 0)},
        {"D:20241331", std::nullopt},
        {"garbage", std::nullopt},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString path = dir.filePath("dated.pdf");
        // The same text goes into both entries, so each case tests the creation and the
        // modification date together.
        WriteFile(path, kit_test::simple_pdf(1, std::string("/CreationDate (") + c.stored + ") /ModDate (" + c.stored + ")"));
        auto document = OpenFile(path);
        EXPECT_EQ(document->DateCreated(), c.expected);
        EXPECT_EQ(document->DateModified(), c.expected);
        if (c.expected) {
            // Two QDateTime values are equal when they mean the same instant, whatever their
            // offsets, so the check above would miss a date converted to UTC.
            EXPECT_EQ(document->DateCreated()->offsetFromUtc(), c.expected->offsetFromUtc());
        }
    }
}

TEST(PdfTronDocumentTest, InfoTextAndItsAbsence)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("info.pdf");
    WriteFile(path, kit_test::simple_pdf(1, "/Title (A title) /Author <FEFF00DF>"));
    auto document = OpenFile(path);
    EXPECT_EQ(document->Title(), "A title");
    // The stored hex string is UTF-16 with a byte order mark, FEFF, followed by 00DF. The same
    // character is C3 9F in UTF-8.
    EXPECT_EQ(document->Author(), QString::fromUtf8("\xC3\x9F"));
    document->SetTitle("New title");
    document->SetAuthor("Someone");
    EXPECT_EQ(document->Title(), "A title") << "cached until PopulateInfo";
    // The setters change the document and the getters read a cached copy, so this call is needed
    // before the new texts can be seen.
    document->PopulateInfo();
    EXPECT_EQ(document->Title(), "New title");
    EXPECT_EQ(document->Author(), "Someone");

    // No Info at all: empty texts.
    auto fresh = std::make_shared<PdfTronDocument>(kit::Document::create());
    fresh->PopulateInfo();
    EXPECT_EQ(fresh->Title(), "");
    EXPECT_EQ(fresh->Author(), "");
}

TEST(PdfTronDocumentTest, APasswordUnlocksAndTheDocumentStaysProtected)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::encrypted_pdf(PDF_ENCRYPT_AES_128, "user", "owner")));
    EXPECT_TRUE(document->IsPasswordProtected());
    // The file has two pages, but as long as it is locked the count is 1.
    EXPECT_EQ(document->PageCount(), 1u) << "locked";
    // A null string is refused like any wrong password.
    EXPECT_FALSE(document->SetPassword(QString()));
    EXPECT_FALSE(document->SetPassword("wrong"));
    EXPECT_EQ(document->PageCount(), 1u);
    EXPECT_TRUE(document->SetPassword("user"));
    EXPECT_EQ(document->PageCount(), 2u);
    // Tells how the file is stored and not whether it is still locked, so it stays true after
    // unlocking.
    EXPECT_TRUE(document->IsPasswordProtected());
    EXPECT_FALSE(document->SetPassword("wrong"));
    EXPECT_EQ(document->PageCount(), 2u) << "a wrong password keeps it open";
    // The title is encrypted with the rest of the file, so the information is read only after the
    // password has been accepted.
    document->PopulateInfo();
    EXPECT_EQ(document->Title(), "Secret");

    const std::string bytes = kit_test::simple_pdf(3);
    auto plain = std::make_shared<PdfTronDocument>(
        kit::Document::open_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end())));
    EXPECT_FALSE(plain->IsPasswordProtected());
    EXPECT_EQ(plain->PageCount(), 3u);
}

TEST(PdfTronDocumentTest, CorpusEncryptedFilesNeedTheirPassword)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int checked = 0;
    for (const auto& f : kit_test::fact_rows(corpus)) {
        // The size is tested first, because fields up to index 10 are read afterwards. Rows
        // without a password or not naming a PDF are passed over.
        if (f.size() < 11 || f[8] != "yes" || f[10].empty() || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        auto document = OpenFile(QString::fromStdString((corpus / f[0]).string()), true, false);
        // Files that don't open, or that open without asking for a password, can't show the locked
        // state and are not counted.
        if (document->IsCorrupt() || !document->IsPasswordProtected())
            continue;
        EXPECT_EQ(document->PageCount(), 1u);
        // The right password with one more letter is sure to differ from it, whatever the row
        // holds.
        EXPECT_FALSE(document->SetPassword(QString::fromStdString(f[10] + "x")));
        EXPECT_EQ(document->PageCount(), 1u);
        EXPECT_TRUE(document->SetPassword(QString::fromStdString(f[10])));
        // The page count is compared only where the field is all digits, since stoul throws on
        // text that doesn't start with a number.
        if (!f[5].empty() && f[5].find_first_not_of("0123456789") == std::string::npos) {
            EXPECT_EQ(document->PageCount(), static_cast<std::uint32_t>(std::stoul(f[5])));
        }
        ++checked;
    }
    // With nothing checked the test is reported as skipped, so an unsuitable corpus does not look
    // like a pass.
    if (checked == 0)
        GTEST_SKIP() << "no corpus file locked by a password";
}

TEST(PdfTronDocumentTest, DisposalIsOnceAndInitializeAfterItFails)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::create());
    document->Initialize();
    EXPECT_TRUE(document->IsInitialized());
    document->Dispose();
    EXPECT_TRUE(document->IsDisposed());
    // Disposal also takes back the initialized state, so callers can't mistake a disposed document
    // for a ready one.
    EXPECT_FALSE(document->IsInitialized());
    EXPECT_EQ(document->TronDocument(), nullptr);
    // The second call must do nothing: the kit document is already gone, and a throw here would
    // fail the test.
    document->Dispose();
    ScopedLog log;
    EXPECT_THROW(document->Initialize(), InvalidOperationException);
    EXPECT_TRUE(log->Has("Cannot initialize a disposed TronDocument"));
}

TEST(PdfTronDocumentTest, AnnotationChangesAreRaisedOnceForAllPages)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::create());
    // Plain locals are enough because the handler has to run before the notifying call returns;
    // the checks read them right after it.
    int raised = 0;
    qsizetype pages = 0;
    auto connection = document->AnnotationsChanged.Subscribe(
        [&](const Kestrova::Shared::Document::DocumentAnnotationsChangedByPageArgs& args) {
            ++raised;
            pages = args.AnnotationChangesByPage().size();
        });
    using Kestrova::Shared::Document::Elements::ElementChangeArgs;
    using Kestrova::Shared::Document::Enumerations::PageElementAction;
    // Both entries have a null page, yet the event carries two: entries are not merged by page,
    // and one call raises one event however many it is given.
    document->NotifyAnnotationsChanged({{nullptr, ElementChangeArgs(PageElementAction::Add)},
                                        {nullptr, ElementChangeArgs(PageElementAction::Remove)}});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(pages, 2);
}

} // namespace

} // namespace pdf_tron_document_test
