/*
 * Offers the tests blocking open and wait helpers, small PDFs to work on and checks by outside
 * tools, with a fixture that gives each test its own scratch directory.
 */
#pragma once

#include "Kv.Document.Sdk/SdkDocument.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/SharedTaskWait.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <string>

namespace SdkTest {

// Blocks until the task ends, so a test can use an asynchronous result on the next line.
template <typename T>
T Wait(Kestrova::Shared::Types::Async::SharedTask<T> task)
{
    return Kestrova::Testing::Document::WaitForShared(std::move(task));
}

std::shared_ptr<Kestrova::Shared::Services::Storage::FileWrapper> FileAt(const QString& path);
std::shared_ptr<Kestrova::Sdk::SdkDocument> OpenFile(const QString& path, bool readOnly = false, bool autoFix = false);
// Pages of 612 x 792 whose text reads "Page 1", "Page 2", ...
std::string NumberedPdf(int pages);
// The page texts of a file, one number per page, by pdftotext.
std::string PageNumbersOf(const QString& path);
void ExpectQpdfClean(const QString& path);
int QpdfPageCount(const QString& path);

class SdkFileTest : public ::testing::Test
{
protected:
    // Write and PathOf both work inside this directory, so the same name gives the same file
    // within a test.
    kit_test::ScratchDir dir;
    QString PathOf(const std::string& name) const { return QString::fromStdString(dir.file(name).string()); }
    QString Write(const std::string& name, const std::string& bytes) const
    {
        kit_test::write_file(dir.file(name), bytes);
        return PathOf(name);
    }
};

} // namespace SdkTest
