// Saves of the kit document: appended updates, full rewrites, coalesced
// saves, save-as and copies.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace pdf_tron_document_save_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::SaveOptions;
using Kestrova::Shared::Document::SignedSave;

// Does nothing when qpdf is not installed, so a test that calls it still runs on its other checks.
// The second argument picks the qpdf option, and qpdf's output becomes the failure message.
void ExpectQpdfClean(const QString& path, const char* what = "--check")
{
    if (!kit_test::have_qpdf())
        return;
    std::string output;
    EXPECT_EQ(kit_test::run_qpdf(std::string(what) + " '" + path.toStdString() + "'", &output), 0) << output;
}

// The search goes on one character after each hit. The tests count startxref with it: a plain full
// save has one, and an appended update adds another.
std::size_t Count(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// A file that is not on disk: every operation fails.
class FileElsewhere final : public Kestrova::Shared::Services::Storage::IFile
{
public:
    template <typename T>
    using Task = Kestrova::Shared::Types::Async::SharedTask<T>;
    using Stream = std::shared_ptr<Kestrova::Shared::Services::Storage::ByteStream>;
    using Container = std::shared_ptr<Kestrova::Shared::Services::Storage::StreamContainer>;

    // Marked noreturn so that the overrides below need no return statement for their task types.
    // It throws at the call itself, not from a task that is waited for later.
    [[noreturn]] static void No() { throw std::logic_error("not on disk"); }

    // The plain getters do answer and describe a writable external .pdf, so a caller can look at
    // the file before it tries to use it. The operations that return a task are the ones that
    // throw.
    Kestrova::Shared::Services::Storage::StorageType StorageType() const override
    {
        return Kestrova::Shared::Services::Storage::StorageType::External;
    }
    Kestrova::Shared::Services::Storage::DirectoryItemType ItemType() const override
    {
        return Kestrova::Shared::Services::Storage::DirectoryItemType::File;
    }
    QString Name() const override { return "elsewhere.pdf"; }
    QString Path() const override { return "elsewhere.pdf"; }
    QDateTime DateCreated() const override { return {}; }
    QString ContentType() const override { return {}; }
    QString Extension() const override { return ".pdf"; }
    QString FileType() const override { return ".pdf"; }
    bool IsReadOnly() const override { return false; }
    Task<uint64_t> GetSize() override { No(); }
    Task<QDateTime> GetDateModified() override { No(); }
    Task<QDateTime> GetLastAccessed() override { No(); }
    Task<Kestrova::Shared::Services::Storage::FilePropertiesImage> GetImageProperties() override { No(); }
    Task<void> SetReadOnlyProperty(bool) override { No(); }
    Task<Container> OpenRead() override { No(); }
    Task<Container> OpenWrite() override { No(); }
    Task<QString> ReadText() override { No(); }
    Task<void> WriteText(QString) override { No(); }
    Task<void> AppendText(QString) override { No(); }
    Task<void> CopyFrom(Stream) override { No(); }
    Task<void> CopyFrom(std::shared_ptr<IFile>) override { No(); }
    Task<void> CopyTo(Stream) override { No(); }
    Task<void> CopyTo(std::shared_ptr<IFile>, std::stop_token) override { No(); }
    Task<void> Delete(bool) override { No(); }
    Task<void> Rename(QString) override { No(); }
};

// Each test gets its own directory, so files written by one test cannot reach another.
class PdfTronDocumentSaveTest : public testing::Test {
protected:
    // Must stay declared before path, whose initializer asks it for a file name; members are
    // initialized in the order of declaration. The directory is removed together with the fixture.
    QTemporaryDir dir;
    QString path = dir.filePath("doc.pdf");

    // Writes doc.pdf anew before opening it, so a second call in the same test starts from a fresh
    // file and not from what an earlier document saved there.
    std::shared_ptr<PdfTronDocument> Open(int pages = 2)
    {
        WriteFile(path, kit_test::simple_pdf(pages));
        return OpenFile(path);
    }
    // Waits for the save to finish, so the file can be read straight after the call.
    void Save(PdfTronDocument& document, SaveOptions options = SaveOptions::None)
    {
        Wait(document.Save(options, false, {}));
    }
};

// Rounds 0, 1 and 2 add n0 to page 0, n1 to page 1 and n2 to page 0 again. The file must grow each
// time while the bytes it had before stay at its start.
TEST_F(PdfTronDocumentSaveTest, NoneThreeTimesAppendsEachTime)
{
    auto document = Open();
    std::string before = ReadFile(path);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        AddAnnotation(*document, round % 2, "n" + std::to_string(round));
        Save(*document);
        const std::string after = ReadFile(path);
        ASSERT_GT(after.size(), before.size());
        // Compares just the first part of the new file, as long as the old one; 0 means those
        // bytes are identical.
        EXPECT_EQ(after.compare(0, before.size(), before), 0) << "old bytes changed";
        ExpectQpdfClean(path);
        // The next round measures against this save, so each append has to preserve the earlier
        // ones as well.
        before = after;
    }
    EXPECT_EQ(AnnotationNames(path, 0), (std::vector<std::string>{"n0", "n2"}));
    EXPECT_EQ(AnnotationNames(path, 1), (std::vector<std::string>{"n1"}));
}

// The first save rewrites the file, and the second must append to that new file. For this the
// document has to go on from the file it has just written and not from the one it opened.
TEST_F(PdfTronDocumentSaveTest, ReduceFileSizeThenNone)
{
    auto document = Open();
    AddAnnotation(*document, 0, "a");
    Save(*document, SaveOptions::ReduceFileSize);
    const std::string full = ReadFile(path);
    EXPECT_EQ(Count(full, "startxref"), 1u);
    ExpectQpdfClean(path);
    AddAnnotation(*document, 1, "b");
    Save(*document);
    // The rewritten bytes are still the start of the file, so the second save was an append.
    EXPECT_EQ(ReadFile(path).compare(0, full.size(), full), 0);
    ExpectQpdfClean(path);
    EXPECT_EQ(AnnotationNames(path, 0), std::vector<std::string>{"a"});
    EXPECT_EQ(AnnotationNames(path, 1), std::vector<std::string>{"b"});
}

// The annotation is gone from the file after the full save and then put back in memory. The append
// that follows has to write a complete annotation again and not just a reference to it, or the
// page would point to something the file does not hold.
TEST_F(PdfTronDocumentSaveTest, AnUndoneRemovalAfterAFullSaveReachesTheFile)
{
    auto document = Open(1);
    AddAnnotation(*document, 0, "kept");
    Save(*document);
    auto reopened = OpenFile(path);
    kit::Obj removed;
    {
        // The braces end the write lock before the save below begins; the undo further down does
        // the same.
        auto scope = reopened->GetWriteLock("Remove");
        kit::Obj annots = reopened->TronDocument()->page(0).object().get("Annots");
        // The handle is taken before the entry is erased, since it is what the undo later puts
        // back.
        removed = annots.at(0);
        annots.erase(0);
    }
    Save(*reopened, SaveOptions::ReduceFileSize);
    EXPECT_TRUE(AnnotationNames(path, 0).empty());
    {
        auto scope = reopened->GetWriteLock("Undo");
        reopened->TronDocument()->page(0).object().get("Annots").push(removed);
    }
    Save(*reopened);
    ExpectQpdfClean(path);
    EXPECT_EQ(AnnotationNames(path, 0), std::vector<std::string>{"kept"});
}

// Saves in linearized form and has qpdf check that layout. Page index 2 is the last of three
// pages.
TEST_F(PdfTronDocumentSaveTest, LinearizePassesQpdfsLinearizationCheck)
{
    auto document = Open(3);
    AddAnnotation(*document, 2, "lin");
    Save(*document, SaveOptions::Linearize);
    ExpectQpdfClean(path, "--check-linearization");
    EXPECT_EQ(AnnotationNames(path, 2), std::vector<std::string>{"lin"});
    // The file no longer has the document's numbers: the next save is full.
    AddAnnotation(*document, 0, "next");
    Save(*document);
    // A linearized file carries two startxref entries and an append would add a third, so a count
    // of 1 shows that the file was written whole and in the plain layout.
    EXPECT_EQ(Count(ReadFile(path), "startxref"), 1u);
    ExpectQpdfClean(path);
    EXPECT_EQ(AnnotationNames(path, 0), std::vector<std::string>{"next"});
}

// While the period is open, a save asked for with None rewrites the file. The period belongs to
// the document and not to the save call, so it has to be ended for appending to come back.
TEST_F(PdfTronDocumentSaveTest, AFullSavePeriodTurnsNoneIntoAFullSave)
{
    auto document = Open();
    const std::string before = ReadFile(path);
    AddAnnotation(*document, 0, "cut");
    document->BeginFullSavePeriod();
    Save(*document);
    document->EndFullSavePeriod();
    const std::string after = ReadFile(path);
    // A nonzero result is wanted here: the old bytes must no longer stand at the start of the
    // file.
    EXPECT_NE(after.compare(0, before.size(), before), 0) << "appended instead of rewritten";
    EXPECT_EQ(Count(after, "startxref"), 1u);
    ExpectQpdfClean(path);
    // Once the period is over, None appends again.
    AddAnnotation(*document, 1, "later");
    Save(*document);
    // The base is now the rewritten file, and the annotation saved after the period is added
    // behind it.
    EXPECT_EQ(ReadFile(path).compare(0, after.size(), after), 0);
}

// Three saves are asked for without waiting in between. The one asked for after an edit must bring
// that edit to the file, even if it is joined with another, and each of the three tasks has to
// complete.
TEST_F(PdfTronDocumentSaveTest, ASaveAskedForWhileOneRunsWritesLaterEdits)
{
    auto document = Open();
    AddAnnotation(*document, 0, "first");
    auto one = document->Save(SaveOptions::None, false, {});
    // Added after the first save was requested, so that save may miss it. The two later requests
    // are what guarantee it.
    AddAnnotation(*document, 1, "second");
    auto two = document->Save(SaveOptions::None, false, {});
    auto three = document->Save(SaveOptions::None, false, {});
    Wait(one);
    Wait(two);
    Wait(three);
    ExpectQpdfClean(path);
    EXPECT_EQ(AnnotationNames(path, 0), std::vector<std::string>{"first"});
    EXPECT_EQ(AnnotationNames(path, 1), std::vector<std::string>{"second"});
}

// After SaveAs the document belongs to the target: the next plain save goes there, and the
// original keeps its bytes through both.
TEST_F(PdfTronDocumentSaveTest, SaveAsThenSaveWritesTheTarget)
{
    auto document = Open(1);
    const std::string original = ReadFile(path);
    AddAnnotation(*document, 0, "copy");
    const QString target = dir.filePath("target.pdf");
    Wait(document->SaveAs(FileAt(target)));
    EXPECT_EQ(ReadFile(path), original);
    // The target begins with the original's bytes, followed by the new annotation, so it can be
    // opened without the first file.
    EXPECT_EQ(ReadFile(target).compare(0, original.size(), original), 0) << "the target holds the whole file";
    ExpectQpdfClean(target);
    AddAnnotation(*document, 0, "after");
    Save(*document);
    EXPECT_EQ(ReadFile(path), original);
    ExpectQpdfClean(target);
    EXPECT_EQ(AnnotationNames(target, 0), (std::vector<std::string>{"copy", "after"}));
}

// The refusal has to name the parameter. Both the call and the wait stand inside the try, so it
// does not matter which of them throws.
TEST_F(PdfTronDocumentSaveTest, SaveAsNeedsAFileOnDisk)
{
    auto document = Open(1);
    try {
        Wait(document->SaveAs(std::make_shared<FileElsewhere>()));
        FAIL() << "no error";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "target");
    }
}

// CopyTo hands out the file as last saved and not the state in memory: the second annotation was
// added after the save and must not be in the copy.
TEST_F(PdfTronDocumentSaveTest, CopyToGivesTheLastSavedBytes)
{
    auto document = Open(1);
    AddAnnotation(*document, 0, "saved");
    Save(*document);
    const std::string saved = ReadFile(path);
    AddAnnotation(*document, 0, "unsaved");
    const QString copy = dir.filePath("copy.pdf");
    // Creates an empty file first, so the copy has an existing target to fill.
    WriteFile(copy, "");
    Wait(document->CopyTo(FileAt(copy)));
    EXPECT_EQ(ReadFile(copy), saved);

    // A document without a file of its own has nothing to copy.
    auto fresh = std::make_shared<PdfTronDocument>(kit::Document::create());
    EXPECT_THROW(Wait(fresh->CopyTo(FileAt(copy))), Kestrova::Shared::Diagnostics::InvalidOperationException);
}

// Once disposed, the document still accepts these calls but answers with neutral results: no
// pages, a refused password, no lock, and a save and a copy that complete without error.
TEST_F(PdfTronDocumentSaveTest, NoKitCallAfterDispose)
{
    auto document = Open(1);
    AddAnnotation(*document, 0, "x");
    const std::string before = ReadFile(path);
    document->Dispose();
    // Read after Dispose, so the calls Dispose itself makes do not count. The same number at the
    // end proves that nothing below reached MuPDF.
    const unsigned long long calls = kit::mupdf_calls();
    EXPECT_EQ(document->PageCount(), 0u);
    document->SetTitle("ignored");
    EXPECT_FALSE(document->SetPassword("x"));
    Save(*document);
    const QString copy = dir.filePath("copy.pdf");
    Wait(document->CopyTo(FileAt(copy)));
    EXPECT_FALSE(document->GetReadLock("Test"));
    EXPECT_FALSE(document->GetWriteLock("Test"));
    EXPECT_EQ(kit::mupdf_calls(), calls);
    // The annotation was added but not saved before Dispose, so it must not turn up in the file
    // through the later Save.
    EXPECT_EQ(ReadFile(path), before);
}

// A form whose one signature field sits under a parent that gives its type;
// signed puts a signature dictionary in its value.
void AddSignatureField(PdfTronDocument& document, bool signed_)
{
    // Held until the function returns, so the half-built form is not open to others in between.
    auto scope = document.GetWriteLock("AddSignatureField");
    kit::Document& doc = *document.TronDocument();
    // The type and the name stand on the parent alone. Code that looks for signature fields
    // therefore has to follow Parent from the widget, which is the case this form is built to
    // cover.
    kit::Obj parent = doc.new_dict();
    parent.put("FT", doc.new_name("Sig"));
    parent.put("T", doc.new_text("Approval"));
    kit::Obj widget = doc.new_dict();
    widget.put("Type", doc.new_name("Annot"));
    widget.put("Subtype", doc.new_name("Widget"));
    widget.put_numbers("Rect", {0, 0, 0, 0});
    if (signed_) {
        kit::Obj signature = doc.new_dict();
        signature.put("Type", doc.new_name("Sig"));
        signature.put("Filter", doc.new_name("Adobe.PPKLite"));
        signature.put("SubFilter", doc.new_name("adbe.pkcs7.detached"));
        // Range and contents are made-up figures that sign nothing. What matters to the tests is
        // that the field has a signature dictionary as its value.
        signature.put_numbers("ByteRange", {0, 10, 20, 10});
        signature.put("Contents", doc.new_string(std::string(8, '\0')));
        widget.put("V", doc.add_object(signature));
    }
    // Parent and widget refer to each other, so the parent is added first to get a reference the
    // widget can use. Kids can be set just after the widget has been added too, and goes in
    // through the parent's reference so that it reaches the object in the document.
    kit::Obj parentRef = doc.add_object(parent);
    widget.put("Parent", parentRef);
    const kit::Obj widgetRef = doc.add_object(widget);
    kit::Obj kids = doc.new_array();
    kids.push(widgetRef);
    parentRef.put("Kids", kids);
    kit::Obj fields = doc.new_array();
    fields.push(parentRef);
    kit::Obj form = doc.new_dict();
    form.put("Fields", fields);
    form.put("SigFlags", doc.new_int(3));
    doc.catalog().put("AcroForm", doc.add_object(form));
    // Replaces the page's annotation array by a new one, so annotations added to page 0 earlier
    // would be lost. The tests add theirs afterwards, and to page 1.
    doc.page(0).object().put("Annots", doc.new_array());
    doc.page(0).object().get("Annots").push(widgetRef);
}

// Size reduction, linearizing and a full save period each rewrite an unsigned file. With a
// signature in it they must append instead, because a signature covers fixed bytes and moving them
// would break it.
TEST_F(PdfTronDocumentSaveTest, EverySaveOfASignedFileAppendsToItsBytes)
{
    struct Case {
        const char* name;
        SaveOptions options;
        bool fullSavePeriod;
    };
    for (const Case& c : {Case{"reduce file size", SaveOptions::ReduceFileSize, false},
                          Case{"linearize", SaveOptions::Linearize, false},
                          Case{"full save period", SaveOptions::None, true}}) {
        SCOPED_TRACE(c.name);
        auto document = Open();
        AddSignatureField(*document, true);
        // Brings the signature into the file; the bytes read next are the signed revision that the
        // second save has to leave alone.
        Save(*document, SaveOptions::ReduceFileSize);
        const std::string signedBytes = ReadFile(path);
        AddAnnotation(*document, 1, "ink");
        if (c.fullSavePeriod)
            document->BeginFullSavePeriod();
        Save(*document, c.options);
        if (c.fullSavePeriod)
            document->EndFullSavePeriod();
        const std::string after = ReadFile(path);
        // Stops the test if the file did not grow, since the comparison of the first bytes needs
        // at least that many.
        ASSERT_GT(after.size(), signedBytes.size());
        // The signed bytes must stand unchanged at the start, whatever option was asked for.
        EXPECT_EQ(after.compare(0, signedBytes.size(), signedBytes), 0) << "the signed revision was rewritten";
        ExpectQpdfClean(path);
        EXPECT_EQ(AnnotationNames(path, 1), std::vector<std::string>{"ink"});
    }
}

// A signed file whose cross-reference data MuPDF had to rebuild can only be
// written whole: it opens as it is (no repair rewrites it) and tells the
// save so, naming the field; an intact one appends.
TEST_F(PdfTronDocumentSaveTest, ASignedFileThatCanOnlyBeWrittenWholeSaysSoBeforeASave)
{
    std::string signedBytes;
    {
        // The block closes the first document before the file is damaged and opened again.
        auto document = Open();
        AddSignatureField(*document, true);
        Save(*document, SaveOptions::ReduceFileSize);
        signedBytes = ReadFile(path);
        // Asked twice, without and with a pending edit: an intact file can be appended to, so the
        // signature is kept both times.
        EXPECT_EQ(document->CheckSignedSave(true).Result, SignedSave::Outcome::Kept);
        AddAnnotation(*document, 1, "ink");
        EXPECT_EQ(document->CheckSignedSave(true).Result, SignedSave::Outcome::Kept);
    }
    // The last section's offset points nowhere.
    std::string damaged = signedBytes;
    // The search text is ten characters long, nine letters and a line break, so this is the
    // position of the first digit of the last offset.
    const std::size_t at = damaged.rfind("startxref\n") + 10;
    // Replaces the digits up to the end of the line, whatever their number, with an offset at
    // which no cross-reference section begins.
    damaged.replace(at, damaged.find('\n', at) - at, "17");
    WriteFile(path, damaged);
    auto document = OpenFile(path, false, true);
    // The rest has a meaning just for a file that MuPDF rebuilt, so the test ends here if it was
    // not.
    ASSERT_TRUE(document->TronDocument()->was_repaired());
    EXPECT_EQ(ReadFile(path), damaged) << "the signed file was rewritten at opening";
    // The answer must be the same whether certification is taken into account or not.
    for (const bool withCertification : {false, true}) {
        const SignedSave check = document->CheckSignedSave(withCertification);
        EXPECT_EQ(check.Result, SignedSave::Outcome::BreaksSignature);
        // The name comes from the parent's T entry, as the widget has none of its own.
        EXPECT_EQ(check.Signature, QStringLiteral("Approval"));
    }
}

// The field is there but has no value, so there is no signature to protect and the second
// size-reducing save may rewrite the file. If the mere field counted as signed, that save would
// append and the count would be 2.
TEST_F(PdfTronDocumentSaveTest, AnUnsignedSignatureFieldKeepsTheSizeReducingSave)
{
    auto document = Open();
    AddSignatureField(*document, false);
    Save(*document, SaveOptions::ReduceFileSize);
    AddAnnotation(*document, 1, "ink");
    Save(*document, SaveOptions::ReduceFileSize);
    EXPECT_EQ(Count(ReadFile(path), "startxref"), 1u);
    ExpectQpdfClean(path);
}

} // namespace

} // namespace pdf_tron_document_save_test
