// Every PDF the kit's tests have, the app's own documents and the outside
// corpus (when present): given an annotation as the app adds one and saved
// as an update and in full, each saved file decodes every stream qpdf
// decoded in the original.
#include "KvTesting/Pdf/DuplicateObjectsPdf.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <mupdf/pdf.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kit_save_sweep_test {

namespace {

namespace fs = std::filesystem;
using kit_test::read_file;
using kit_test::ScratchDir;
using kit_test::write_file;

// Exactly one of path and bytes is meant to be filled: sweep() treats an empty path as the signal
// to write bytes to a scratch file first. An empty password means that qpdf is given no password
// option.
struct SweepCase {
    std::string name;
    std::string path;  // a file to read, or empty
    std::string bytes; // else the file's bytes
    std::string password;
};

std::vector<SweepCase> own_cases()
{
    std::vector<SweepCase> cases = {
        {"simple", "", kit_test::simple_pdf(2, "/Title (Simple)"), ""},
        {"damaged", "", kit_test::damaged_pdf(2), ""},
        {"marked", "", kit_test::marked_pdf(), ""},
        {"marked_rotated", "", kit_test::marked_pdf(90), ""},
        {"text", "", kit_test::text_pdf(2), ""},
        {"running_text", "", kit_test::running_text_pdf(2), ""},
    };
    // Each case carries the user password, so both qpdf and the kit have to unlock the file before
    // anything is compared.
    for (const auto& [method, name] : {std::pair{PDF_ENCRYPT_RC4_128, "rc4"}, std::pair{PDF_ENCRYPT_AES_128, "aes128"},
                                       std::pair{PDF_ENCRYPT_AES_256, "aes256"}}) {
        const std::vector<unsigned char> bytes = kit_test::encrypted_pdf(method, "user", "owner");
        cases.push_back({std::string("encrypted_") + name, "", std::string(bytes.begin(), bytes.end()), "user"});
    }
    for (const char* order : {"wcwc", "wCwC", "CwCw", "wwcc", "ccww", "cwcw", "wcCw"})
        cases.push_back({std::string("duplicates_") + order, "", kv_duplicates::duplicate_objects_pdf(order), ""});
    const fs::path resources = fs::path(KV_SOURCE_DIR) / "Source" / "Kv.App" / "Resources" / "GettingStarted";
    std::error_code ignored;
    std::vector<fs::path> files;
    // The error_code overload yields an end iterator instead of throwing when the folder cannot be
    // opened, so the app cases are then simply absent.
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, ignored))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path());
    // Directory iteration order is unspecified; sorting keeps the cases in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        cases.push_back({"app_" + file.stem().string(), file.string(), "", ""});
    return cases;
}

std::vector<SweepCase> corpus_cases()
{
    std::vector<SweepCase> cases;
    const fs::path corpus = kit_test::corpus_dir();
    if (corpus.empty())
        return cases;
    // Column 0 is the file name relative to the corpus, and rows that name no PDF are passed over.
    // Each later column is read only after a size check, so a short row gives an empty password
    // rather than an out-of-range read.
    for (const std::vector<std::string>& row : kit_test::fact_rows(corpus)) {
        if (row.empty() || !row[0].ends_with(".pdf"))
            continue;
        const bool encrypted = row.size() > 8 && row[8] == "yes";
        cases.push_back({row[0], (corpus / row[0]).string(), "", encrypted && row.size() > 10 ? row[10] : ""});
    }
    return cases;
}

// Quotes a path or password for a POSIX shell. A single quote cannot appear inside single quotes,
// so each one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& path)
{
    return "'" + std::regex_replace(path, std::regex("'"), "'\\''") + "'";
}

// The objects whose streams qpdf cannot decode; none when qpdf could not
// read the file at all.
std::optional<std::set<int>> undecodable(const std::string& path, const std::string& password)
{
    std::string output;
    const std::string options = password.empty() ? "" : "--password=" + quoted(password) + " ";
    const int code = kit_test::run_qpdf("--check " + options + quoted(path), &output);
    // qpdf exits with 0 when it finds no problem, 2 for errors and 3 for warnings only. Any other
    // code means the check itself did not run properly, so its output proves nothing.
    if (code != 0 && code != 2 && code != 3)
        return std::nullopt;
    // Exit code 2 also covers a file qpdf could not open. Without this test such a file would give
    // an empty set, which reads as "every stream decodes".
    if (code == 2 && output.find("checking ") == std::string::npos)
        return std::nullopt;
    std::set<int> objects;
    // Only the object number is captured; the generation is matched and dropped. A message ending
    // in "object 12 0" adds 12, and repeated messages for one object collapse in the set.
    const std::regex failure(R"(error decoding stream data for object (\d+) \d+)");
    for (std::sregex_iterator it(output.begin(), output.end(), failure), end; it != end; ++it)
        objects.insert(std::stoi((*it)[1].str()));
    return objects;
}

// Adds a square annotation to the first page. It may throw kit::Error, which sweep() tolerates.
void annotate(kit::Document& doc)
{
    kit::Obj page = doc.page(0).object();
    kit::Obj annot = doc.new_dict();
    annot.put("Type", doc.new_name("Annot"));
    annot.put("Subtype", doc.new_name("Square"));
    annot.put_numbers("Rect", {10, 10, 60, 60});
    annot.put("NM", doc.new_text("sweep"));
    kit::Obj ref = doc.add_object(annot);
    kit::Obj annots = page.get("Annots");
    // An existing array is extended, keeping the page's own annotations; a missing or differently
    // typed entry is replaced by a new array. The push below must reach the array the page holds,
    // so annots has to refer to that one in both cases.
    if (annots.type() != kit::ObjType::Array) {
        annots = doc.new_array();
        page.put("Annots", annots);
    }
    annots.push(ref);
}

// The kit document of the file, unlocked, or none when the kit refuses it.
std::optional<kit::Document> open_unlocked(const std::string& path, const std::string& password)
{
    try {
        kit::Document doc = kit::Document::open(path);
        if (doc.needs_password() && !doc.authenticate(password))
            return std::nullopt;
        // annotate() takes page 0, so a document without pages is refused here.
        if (doc.page_count() <= 0)
            return std::nullopt;
        return doc;
    } catch (const kit::Error&) {
        return std::nullopt;
    }
}

void sweep(const SweepCase& c)
{
    ScratchDir dir;
    std::string source = c.path;
    if (source.empty()) {
        source = dir.file("source.pdf").string();
        write_file(source, c.bytes);
    }
    // The baseline: streams that already fail in the source are allowed to fail after a save.
    const std::optional<std::set<int>> before = undecodable(source, c.password);
    if (!before)
        return; // nothing qpdf decoded to compare with
    using Save = std::function<void(kit::Document&, const std::string&)>;
    const std::pair<const char*, Save> saves[] = {
        {"update", [](kit::Document& doc, const std::string& to) { doc.save_incremental_as(to); }},
        {"full", [](kit::Document& doc, const std::string& to) { doc.save_full(to); }},
    };
    for (const auto& [kind, save] : saves) {
        SCOPED_TRACE(kind);
        // Opened afresh for each kind, so the full save starts from the untouched source and not
        // from a document already annotated and saved as an update.
        std::optional<kit::Document> doc = open_unlocked(source, c.password);
        if (!doc)
            return;
        const std::string saved = dir.file(std::string(kind) + ".pdf").string();
        try {
            annotate(*doc);
        } catch (const kit::Error&) {
            // A first page too broken to load is saved as it is.
        }
        try {
            save(*doc, saved);
        } catch (const kit::Error& error) {
            ADD_FAILURE() << "the save failed: " << error.what();
            // A failed update save does not stop the full save from being tried.
            continue;
        }
        // The source's password is used again, so an encrypted file must still open with it after
        // the save.
        const std::optional<std::set<int>> after = undecodable(saved, c.password);
        ASSERT_TRUE(after.has_value()) << "qpdf cannot read the saved file";
        // Only new failures count, matched by object number, so the check relies on a save keeping
        // those numbers. With 7 failing before and 7 and 9 after, only 9 is reported.
        for (int object : *after)
            EXPECT_TRUE(before->contains(object)) << "object " << object << "'s stream no longer decodes";
    }
}

TEST(KitSaveSweepTest, NoStreamThatDecodedFailsAfterASave)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "no qpdf";
    for (const SweepCase& c : own_cases()) {
        // Names the case in any failure reported inside sweep(), whose fatal assertion ends that
        // case only; the loop goes on to the next.
        SCOPED_TRACE(c.name);
        sweep(c);
    }
}

TEST(KitSaveSweepTest, CorpusNoStreamThatDecodedFailsAfterASave)
{
    const std::vector<SweepCase> cases = corpus_cases();
    if (cases.empty() || !kit_test::have_qpdf())
        GTEST_SKIP() << "no corpus";
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        sweep(c);
    }
}

} // namespace

} // namespace kit_save_sweep_test
