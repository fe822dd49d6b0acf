/*
 * Gives the tests a blocking way to get a task's result, helpers for files and annotations, a log
 * recorder and a generator for numbered pages. Wait turns a coroutine task into a plain value, or
 * lets its exception out to the caller. ScopedLog attaches a LogRecorder for its own lifetime, so
 * it has to be created before the action whose log entries a test wants to see.
 */
#pragma once

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace PdfTronTest {

using Kestrova::Shared::Document::PdfTron::PdfTronDocument;

// Waits for a task of any result on the test's UI thread.
template <typename T>
T Wait(Kestrova::Shared::Types::Async::SharedTask<T> task)
{
    // Optional, so that T needs no default constructor.
    std::optional<T> result;
    // The lambda captures nothing: its arguments live in the coroutine's frame, whereas captures
    // would live in the lambda object. The reference to the result stays valid because this
    // function blocks until the coroutine ends.
    auto run = [](Kestrova::Shared::Types::Async::SharedTask<T> inner,
                  std::optional<T>& into) -> Kestrova::Shared::Types::Async::SharedTask<void> {
        into = co_await std::move(inner);
    };
    Kestrova::Shared::Types::Async::BlockingWait(run(std::move(task), result));
    // Reached only when the task succeeded. If it failed, the exception has already left through
    // BlockingWait and the empty optional is not read.
    return std::move(*result);
}

// A void task has no value to store, so it needs this overload, which is preferred over the
// template for such a task.
inline void Wait(const Kestrova::Shared::Types::Async::SharedTask<void>& task)
{
    Kestrova::Shared::Types::Async::BlockingWait(task);
}


void WriteFile(const QString& path, const std::string& bytes);
std::string ReadFile(const QString& path);
std::shared_ptr<Kestrova::Shared::Services::Storage::FileWrapper> FileAt(const QString& path);
// By default the file is opened for writing with autoFix on.
std::shared_ptr<PdfTronDocument> OpenFile(const QString& path, bool readOnly = false, bool autoFix = true);

// A square annotation on a page, added under the document's write scope.
void AddAnnotation(PdfTronDocument& document, int pageIndex, const std::string& name);
std::vector<std::string> AnnotationNames(const QString& path, int pageIndex);


// Log entries while attached.
class LogRecorder : public Kestrova::Shared::Diagnostics::Logging::ILoggingService
{
public:
    // Holds either a plain message or an exception report; isError tells which of the two text
    // fields was filled.
    struct Entry {
        Kestrova::Shared::Diagnostics::Logging::SeverityLevel level;
        QString message;
        std::optional<Kestrova::Shared::Diagnostics::Logging::LogProperties> properties;
        bool isError = false;
        QString otherInfo;
    };

    ~LogRecorder() override = default;

    std::vector<Entry> Entries() const;
    bool Has(const QString& message) const;

    Kestrova::Shared::Diagnostics::Logging::SeverityLevel MinimumLevel() const override;
    void Write(Kestrova::Shared::Diagnostics::Logging::SeverityLevel level, const QString& message,
               const Kestrova::Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void Write(const std::exception_ptr& exception, bool isHandled, const QString& otherInfo,
               const Kestrova::Shared::Diagnostics::Logging::LogProperties* properties, const QString& filePath,
               const QString& member, int lineNumber) override;
    void SetContext(const QString&, const QVariant&) override {}

private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

// Records log entries while it lives.
class ScopedLog
{
public:
    ScopedLog();
    ~ScopedLog();
    // A copy would share the recorder, and whichever object died first would detach it for both.
    ScopedLog(const ScopedLog&) = delete;
    ScopedLog& operator=(const ScopedLog&) = delete;
    LogRecorder* operator->() const { return _recorder.get(); }

private:
    // Shared with the logger, which is given this pointer on attaching.
    std::shared_ptr<LogRecorder> _recorder;
};

// Pages 1..count, each showing "PageN".
inline std::string NumberedPdf(int count)
{
    // Catalog, page tree and font take numbers 1 to 3. The second slot is left blank because the
    // list of kids is known only after the loop.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (int i = 1; i <= count; ++i) {
        // Object numbers start at 1, so the next object's number is the current count plus one.
        // The first page is 4 with its content at 5, the second 6 and 7.
        const int page = static_cast<int>(objects.size()) + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                          ">> /Contents " + std::to_string(page + 1) + " 0 R >>");
        objects.push_back(kit_test::stream_object("", "BT /F1 24 Tf 72 700 Td (Page" + std::to_string(i) + ") Tj ET"));
    }
    // For two pages this fills in Kids [4 0 R 6 0 R ] and Count 2. A count of zero leaves an empty
    // list.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
    return kit_test::pdf_of_objects(objects);
}

} // namespace PdfTronTest
