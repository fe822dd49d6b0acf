/*
 * Builds PDFs for the tests, opens them, and reads saved files back with pdftotext and qpdf. The
 * page writer and the page reader are a pair: page i draws "Page i", and the numbers read back in
 * sequence show which pages a file holds and in what order. Before the tests run, a global
 * environment sets up the service locator that engine pages need for rasterizing. The two qpdf
 * helpers also work without the tool, one by checking nothing and the other by returning -1.
 */
#include "SdkTestSupport.h"

#include "Kv.Document.Sdk/SdkServices/SdkRasterizerService.h"
#include "Kv.Document.Sdk/SdkServices/SdkServiceLocator.h"

#include <QProcess>
#include <QRegularExpression>

namespace SdkTest {

namespace {

// The rasterizer engine pages reach, as the application registers it.
class LocatorEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        _locator = std::make_unique<Kestrova::Services::Sdk::SdkServiceLocator>(
            std::make_shared<Kestrova::Services::Sdk::SdkRasterizerService>(2, 10));
    }
    void TearDown() override { _locator.reset(); }

private:
    std::unique_ptr<Kestrova::Services::Sdk::SdkServiceLocator> _locator;
};

// GoogleTest takes ownership of the environment. The variable is there for its initialiser, which
// registers the environment before main starts the tests.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new LocatorEnvironment);

} // namespace

std::shared_ptr<Kestrova::Shared::Services::Storage::FileWrapper> FileAt(const QString& path)
{
    return std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
        path, Kestrova::Shared::Services::Storage::StorageType::LocalState);
}

std::shared_ptr<Kestrova::Sdk::SdkDocument> OpenFile(const QString& path, bool readOnly, bool autoFix)
{
    return Wait(Kestrova::Sdk::SdkDocument::Open(FileAt(path), readOnly, autoFix));
}

std::string NumberedPdf(int pages)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    // Three pages take objects 3 to 5, the shared font 6 and the content streams 7 to 9.
    const int font = 3 + pages;
    for (int i = 0; i < pages; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                          std::to_string(font) + " 0 R >> >> /Contents " + std::to_string(font + 1 + i) + " 0 R >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < pages; ++i)
        objects.push_back(kit_test::stream_object("", "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(i + 1) + ") Tj ET"));
    return kit_test::pdf_of_objects(objects);
}

std::string PageNumbersOf(const QString& path)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    run.waitForFinished(30000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    std::string numbers;
    const QRegularExpression page(QStringLiteral("Page (\\d+)"));
    // The numbers are joined without a separator: pages 3, 1, 2 give "312". Without pdftotext the
    // result is empty.
    for (auto it = page.globalMatch(text); it.hasNext();)
        numbers += it.next().captured(1).toStdString();
    return numbers;
}

void ExpectQpdfClean(const QString& path)
{
    if (!kit_test::have_qpdf())
        return;
    std::string output;
    EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &output), 0) << output;
}

int QpdfPageCount(const QString& path)
{
    std::string output;
    if (!kit_test::have_qpdf() || kit_test::run_qpdf("--show-npages '" + path.toStdString() + "'", &output) != 0)
        return -1;
    return std::stoi(output);
}

} // namespace SdkTest
