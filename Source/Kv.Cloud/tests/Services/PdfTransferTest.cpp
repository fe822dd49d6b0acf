/*
 * Checks how PDFs travel through Documents to and from the test server: their bytes, the headers
 * of the file part, progress, refused addresses, cut transfers and retries. Uploads are judged by
 * what the server stored, downloads by the stream that comes back. Progress arrives through the
 * event loop on the test's thread, so tests that look at it process events first. Helper functions
 * build the gzip data, a small PDF and progress records by hand, which keeps the expected values
 * known exactly.
 */
#include "CloudEndpointFixture.h"

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"

#include "KvTesting/Artifacts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <zlib.h>

namespace pdf_transfer_test {

using namespace Kestrova;
using namespace Kestrova::Cloud::Services;
using Kestrova::Cloud::Testing::CloudEndpointFixture;
using Kestrova::Enumerations::FileCompressionType;
using Kestrova::Services::HttpProgressRecord;
using Kestrova::Services::HttpProgressStage;
using Kestrova::Shared::Services::Storage::ByteStream;

// Compresses in a single deflate call and returns an empty array if zlib can't start or doesn't
// reach the end of the stream.
QByteArray Gzip(const QByteArray& bytes)
{
    // Zeroed because zlib reads the allocator fields during initialisation, and null there selects
    // its own allocator.
    z_stream stream{};
    // 16 over the window bits asks zlib for the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound is the upper limit for compressing this much input in one go, so Z_FINISH has
    // room to finish without a loop that enlarges the buffer.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))) + 64, '\0');
    // The cast is there because next_in may be declared non-const; deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes written, and total_out is
    // read before deflateEnd ends the stream.
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

// A small PDF of three pages, each saying its number, with a correct cross-reference table.
QByteArray ThreePagePdf()
{
    // The position in this list fixes the object number, index i being object i + 1, and the
    // references in the texts rely on it: 1 is the catalog, 2 the page tree, 3, 5 and 7 the pages,
    // 4, 6 and 8 their contents and 9 the font. Changing the order of the appends breaks those
    // references.
    QList<QByteArray> objects;
    objects.append("<< /Type /Catalog /Pages 2 0 R >>");
    objects.append("<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>");
    for (int page = 1; page <= 3; ++page) {
        // Each page is followed by its content, so page 2 is object 5 and its content is 3 + 2 + 1
        // = 6.
        const int content = 3 + (page - 1) * 2 + 1;
        objects.append(QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 9 0 R >> >> /Contents ") +
                       QByteArray::number(content) + " 0 R >>");
        const QByteArray text = "BT /F1 24 Tf 40 100 Td (Page " + QByteArray::number(page) + ") Tj ET";
        // Length counts the text alone; the line break before endstream is not part of the stream.
        objects.append("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream");
    }
    objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is added, so it points at the object's first byte. The first is
        // 9, the length of the header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, 10 for these 9, because object 0 heads
    // the list of free entries.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry must be exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter, then a
    // space and a line feed. Without the space before the line feed, readers that compute an
    // entry's position would miss.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Runs the event loop until the condition holds or a generous limit passes.
bool PumpUntil(const std::function<bool()>& done)
{
    // The limit is 20 seconds. Reaching it doesn't throw; the caller sees false or fails on its
    // next check.
    const QDeadlineTimer deadline(20000);
    // processEvents returns when nothing is pending, so this polls the condition, and reports
    // queued for this thread are delivered inside the call.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class PdfTransferTest : public CloudEndpointFixture
{
protected:
    // Pages are numbered from 1 and their ids follow, so Record(id, 3) has page-1, page-2 and
    // page-3 in that order.
    static Cloud::Data::UploadPdfDto Record(const QString& id, int pages)
    {
        Cloud::Data::UploadPdfDto record;
        record.Id = id;
        for (int number = 1; number <= pages; ++number) {
            Cloud::Data::UploadPdfPageDto page;
            page.Number = number;
            page.Id = QStringLiteral("page-%1").arg(number);
            record.Pages.append(page);
        }
        return record;
    }
    // Stores a document whose download address is the given text, however unsuitable, and returns
    // its id, so a test decides where DownloadPdf is sent.
    QString SeedWithAddress(const QString& address)
    {
        return SeedDocument({{QStringLiteral("downloadUri"), address}});
    }

    // Filled by Sink without a lock, which relies on reports being delivered on the test's own
    // thread.
    std::vector<int> Percents;
    IDocumentService::ProgressSink Sink = [this](std::int32_t percent) { Percents.push_back(percent); };
};

// Leaves Stage at its default, so the record counts as one from before any content is received.
HttpProgressRecord Sending(qint64 sent, std::optional<qint64> total)
{
    HttpProgressRecord record;
    record.BytesSent = sent;
    record.TotalBytesToSend = total;
    return record;
}

// sent stands for a request body that went out completely, so it is used as the total too; with 0
// there is no total to send.
HttpProgressRecord Receiving(qint64 received, std::optional<qint64> total, qint64 sent = 0)
{
    HttpProgressRecord record;
    record.Stage = HttpProgressStage::ReceivingContent;
    record.BytesReceived = received;
    record.TotalBytesToReceive = total;
    record.BytesSent = sent;
    record.TotalBytesToSend = sent ? std::optional<qint64>(sent) : std::nullopt;
    return record;
}

TEST_F(PdfTransferTest, TheAdaptersReportWholePercentOnTheCallersThreadAndNothingWithoutATotal)
{
    struct Row
    {
        const char* Name;
        bool Upload;
        std::vector<HttpProgressRecord> Records;
        std::vector<int> Expected;
    };
    // Percentages are cut, not rounded: 333 of 1000 gives 33 and 999 gives 99. In the first row
    // the last record is already receiving, 10 of 20, yet the upload adapter reports 100 again
    // because it looks at the 1000 of 1000 bytes sent. A missing total and a total of 0 both give
    // no report, and the download adapter passes over the sending stage even at 100 of 100.
    const std::vector<Row> rows = {
        {"1,000 bytes sent, then waiting", true,
         {Sending(0, 1000), Sending(333, 1000), Sending(999, 1000), Sending(1000, 1000), Receiving(10, 20, 1000)},
         {0, 33, 99, 100, 100}},
        {"no total to send", true, {Sending(10, std::nullopt), Sending(10, 0)}, {}},
        {"receiving with a length", false, {Receiving(0, 400), Receiving(200, 400), Receiving(400, 400)}, {0, 50, 100}},
        {"receiving without a length", false, {Receiving(200, std::nullopt), Receiving(400, 0)}, {}},
        {"stages before the content", false, {Sending(100, 100)}, {}},
    };
    for (const Row& row : rows) {
        Percents.clear();
        // Keeps the thread of each report, so that a single one delivered on the feeder's thread
        // is noticed.
        std::vector<Qt::HANDLE> threads;
        auto sink = [&](std::int32_t percent) {
            Percents.push_back(percent);
            threads.push_back(QThread::currentThreadId());
        };
        auto adapter = row.Upload ? DocumentService::GetUploadHttpProgress(sink) : DocumentService::GetDownloadHttpProgress(sink);
        ASSERT_TRUE(adapter) << row.Name;
        // From a transfer thread of its own: the sink still runs here.
        QThread* feeder = QThread::create([&] {
            for (const auto& record : row.Records)
                adapter(record);
        });
        feeder->start();
        // This thread is blocked until the records are all fed, so reports meant for it wait in
        // its event queue until the pumping below. The thread has also ended by the time it is
        // deleted.
        feeder->wait();
        delete feeder;
        // With nothing expected this holds at once, and with enough reports it stops early, so the
        // extra processEvents afterwards gives surplus reports a chance to appear and fail the
        // comparison.
        PumpUntil([&] { return Percents.size() >= row.Expected.size(); });
        QCoreApplication::processEvents();
        EXPECT_EQ(Percents, row.Expected) << row.Name;
        for (const Qt::HANDLE thread : threads)
            EXPECT_EQ(thread, QThread::currentThreadId()) << row.Name;
    }
    // An empty sink gives an empty adapter, so callers can test it and leave progress out
    // altogether.
    EXPECT_FALSE(DocumentService::GetUploadHttpProgress({}));
    EXPECT_FALSE(DocumentService::GetDownloadHttpProgress({}));
}

TEST_F(PdfTransferTest, TheFilePartCarriesThePdfTypeAndGzipOnlyWhenMarked)
{
    // The header line is 9 bytes, so 991 more make a round 1000.
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n") + QByteArray(991, 'x');
    ASSERT_EQ(pdf.size(), 1000);
    struct Row
    {
        FileCompressionType Compression;
        QByteArray Body;
        QString Encoding;
    };
    // The body is compressed here by the test, and the compression value merely tells the upload
    // what the bytes are. An empty Encoding means the server saw no content encoding.
    const Row rows[] = {{FileCompressionType::None, pdf, QString()}, {FileCompressionType::GZip, Gzip(pdf), QStringLiteral("gzip")}};
    int index = 0;
    for (const Row& row : rows) {
        Percents.clear();
        // Ids of 32 equal letters, a different letter for each row, so the second upload doesn't
        // meet the document of the first.
        const QString id = QString(32, QLatin1Char('a' + index++));
        // The title holds quotes, a line break and a backslash, which can't stand as they are in a
        // quoted header parameter and would break the part's header if copied into it.
        const auto answer = Wait(Documents->UploadPdf(ByteStream::FromBytes(row.Body), row.Compression,
                                                      QStringLiteral("Plan \"B\"\r\n\\x"), Record(id, 1), Sink, {},
                                                      QStringLiteral("c0ffeec0ffeec0ffeec0ffeec0ffee00")));
        EXPECT_EQ(answer.DocumentId, id);
        // A correlation id given by the caller has to come back unchanged and not be replaced by a
        // new one.
        EXPECT_EQ(answer.CorrelationId, QStringLiteral("c0ffeec0ffeec0ffeec0ffeec0ffee00"));
        const QJsonObject stored = StoredDocument(id);
        const QJsonObject upload = stored.value(QStringLiteral("upload")).toObject();
        EXPECT_EQ(upload.value(QStringLiteral("contentType")).toString(), QStringLiteral("application/pdf"));
        EXPECT_EQ(upload.value(QStringLiteral("contentEncoding")).toString(), row.Encoding);
        // The exact title travels in the extended parameter.
        EXPECT_EQ(upload.value(QStringLiteral("fileName")).toString(), QStringLiteral("Plan \"B\"\r\n\\x"));
        // The upload can finish before its last report has been delivered, so 100 is waited for
        // and not assumed.
        PumpUntil([&] { return !Percents.empty() && Percents.back() == 100; });
        ASSERT_FALSE(Percents.empty());
        EXPECT_EQ(Percents.back(), 100);
        // Progress may repeat a value but must not go back.
        EXPECT_TRUE(std::is_sorted(Percents.begin(), Percents.end()));
    }
}

TEST_F(PdfTransferTest, AThreePagePdfUploadedGzippedIsStoredByteForByte)
{
    const QByteArray pdf = ThreePagePdf();
    const QString id = QStringLiteral("3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a3a");
    // The compressed bytes are sent, yet the stored file is compared with the plain PDF below, so
    // the server has to unpack it by the encoding it was told.
    const auto answer = Wait(Documents->UploadPdf(ByteStream::FromBytes(Gzip(pdf)), FileCompressionType::GZip,
                                                  QStringLiteral("Three pages"), Record(id, 3), {}, {}, {}));
    ASSERT_EQ(answer.DocumentId, id);
    const QJsonObject stored = StoredDocument(id);
    QStringList pageIds;
    for (const auto page : stored.value(QStringLiteral("pages")).toArray())
        pageIds.append(page.toObject().value(QStringLiteral("id")).toString());
    EXPECT_EQ(pageIds, (QStringList{QStringLiteral("page-1"), QStringLiteral("page-2"), QStringLiteral("page-3")}));
    // The server's state gives a path and not the content, so the test opens the file directly.
    const QString file = stored.value(QStringLiteral("pdf")).toString();
    QFile received(file);
    ASSERT_TRUE(received.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(received.readAll(), pdf);
    received.close();
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(file, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("cloud-upload-received.pdf")));

    // The upload had no sink, so whatever is in Percents comes from this download.
    const auto stream = Wait(Documents->DownloadPdf(id, Sink));
    EXPECT_EQ(stream->ReadAll(), pdf);
    PumpUntil([&] { return !Percents.empty() && Percents.back() == 100; });
    ASSERT_FALSE(Percents.empty());
    EXPECT_EQ(Percents.back(), 100);
}

TEST_F(PdfTransferTest, ADownloadWithoutALengthArrivesWholeAndReportsNothing)
{
    const QByteArray pdf = ThreePagePdf();
    // A chunked answer carries no length, so there is no total to work out a percentage from,
    // while the content must still arrive complete.
    const QJsonObject blob = Control("POST", QStringLiteral("/__test__/blobs"),
                                     {{QStringLiteral("base64"), QString::fromLatin1(pdf.toBase64())}, {QStringLiteral("chunked"), true}});
    const QString id = SeedWithAddress(blob.value(QStringLiteral("uri")).toString());
    const auto stream = Wait(Documents->DownloadPdf(id, Sink));
    EXPECT_EQ(stream->ReadAll(), pdf);
    // Reports still waiting in the queue are delivered first; otherwise an empty list would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Percents.empty());
}

TEST_F(PdfTransferTest, AddressesThatAreNotTheServicesFailBeforeASecondRequest)
{
    // One of each kind: a relative path, schemes other than http, an http address on another host,
    // and no address at all.
    const QString addresses[] = {
        QStringLiteral("relative/file.pdf"),
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("qrc:/Kestrova/Cloud/cloud-deployment.json"),
        QStringLiteral("data:application/pdf;base64,JVBERi0xLjQK"),
        QStringLiteral("ftp://127.0.0.1/file.pdf"),
        QStringLiteral("http://192.0.2.10/file.pdf"),
        QString(),
    };
    for (const QString& address : addresses) {
        const QString id = SeedWithAddress(address);
        const int before = Requests().size();
        EXPECT_THROW(Wait(Documents->DownloadPdf(id)), WebServiceException) << address.toStdString();
        // Cuts off the requests made before this address, leaving exactly the lookup of the
        // document's address; a second entry would mean the address was followed.
        const QStringList after = Requests().mid(before);
        EXPECT_EQ(after, QStringList{QStringLiteral("GET ") + Api1(QStringLiteral("/documents/%1/uri").arg(id))})
            << address.toStdString();
        EXPECT_TRUE(Requests(QStringLiteral("/blobs/")).isEmpty());
    }
    // A thumbnail's address comes with the page, so no lookup is needed and a missing or
    // unsuitable one has to fail without a single request.
    Cloud::Data::DocumentPageDto page;
    const int before = Server->RequestLog().size();
    EXPECT_THROW(Wait(Documents->DownloadThumbnail(page)), WebServiceException);
    page.RasterBlob = QStringLiteral("file:///etc/hostname");
    EXPECT_THROW(Wait(Documents->DownloadThumbnail(page)), WebServiceException);
    EXPECT_EQ(Server->RequestLog().size(), before);
}

TEST_F(PdfTransferTest, AFailedOrCutShortDownloadLeavesNoFile)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray previous = qgetenv("TMPDIR");
    // On Unix, Qt takes its temporary folder from this variable, so files made by the downloads
    // land in a folder that starts empty and can be listed afterwards.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));

    // No blob was created under this id, so the address is on the right server but has nothing
    // behind it.
    const QString missing = SeedWithAddress(Server->Url() + QStringLiteral("/blobs/") + QString(32, QLatin1Char('f')));
    EXPECT_ANY_THROW(Wait(Documents->DownloadPdf(missing)));

    const QJsonObject blob = Control("POST", QStringLiteral("/__test__/blobs"),
                                     {{QStringLiteral("base64"), QString::fromLatin1(QByteArray(4096, 'x').toBase64())}});
    const QString cut = SeedWithAddress(blob.value(QStringLiteral("uri")).toString());
    // Ends the answer after 1024 of the 4096 bytes, for one request. The download must throw and
    // not return the first quarter as if it were the whole.
    Server->AddFault({{QStringLiteral("path"), QUrl(blob.value(QStringLiteral("uri")).toString()).path()},
                      {QStringLiteral("cutAfterBytes"), 1024}, {QStringLiteral("times"), 1}});
    EXPECT_ANY_THROW(Wait(Documents->DownloadPdf(cut)));
    QCoreApplication::processEvents();

    // A null value means the variable wasn't set before, which differs from set but empty, so it
    // is removed and not set to nothing. This comes before the checks, so later tests get the
    // usual folder back.
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
    // Hidden files are listed too, so a partial file whose name starts with a dot is also found.
    EXPECT_TRUE(QDir(temporary.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // The address works again once the fault is spent.
    EXPECT_EQ(Wait(Documents->DownloadPdf(cut))->ReadAll(), QByteArray(4096, 'x'));
}

// Bytes that can be read once, front to back.
class ReadOnce final : public QBuffer
{
public:
    explicit ReadOnce(QByteArray bytes)
    {
        // setData has to come before open, because QBuffer ignores new data once it is open.
        setData(std::move(bytes));
        open(QIODevice::ReadOnly);
    }
    // This is how a QIODevice says it can't go back, although the bytes are in fact held in
    // memory.
    bool isSequential() const override { return true; }
};

TEST_F(PdfTransferTest, ARetriedUploadSendsTheWholeBodyAgainUnlessItCanBeReadOnlyOnce)
{
    const QByteArray pdf = ThreePagePdf();
    struct Row
    {
        const char* Name;
        bool Seekable;
        int Posts;
        bool Uploaded;
    };
    // Both rows meet one 503. The first body can be rewound, so a second POST succeeds; the second
    // can't, so the 503 reaches the caller after a single POST, where a retry would send an empty
    // or partial body.
    const Row rows[] = {{"a file that can be read again", true, 2, true}, {"a stream read once", false, 1, false}};
    int index = 0;
    for (const Row& row : rows) {
        Server->AddFault({{QStringLiteral("method"), QStringLiteral("POST")},
                          {QStringLiteral("path"), Api1(QStringLiteral("/documents"))},
                          {QStringLiteral("statuses"), QJsonArray{503}}});
        // The request log keeps growing over the rows, so POSTs are counted as a difference.
        const int before = Requests(QStringLiteral("POST /api/v1/documents")).size();
        const QString id = QString(32, QLatin1Char('c' + index++));
        auto stream = row.Seekable ? ByteStream::FromBytes(pdf) : std::make_shared<ByteStream>(std::make_unique<ReadOnce>(pdf));
        // Stays false if the upload throws, so both outcomes meet in the same check below.
        bool uploaded = false;
        try {
            uploaded = Wait(Documents->UploadPdf(stream, FileCompressionType::None, QStringLiteral("Retried"), Record(id, 3), {},
                                                 {}, {}))
                           .DocumentId == id;
        } catch (const WebServiceException& error) {
            ASSERT_TRUE(error.Response()) << row.Name;
            EXPECT_EQ(error.Response()->StatusCode, 503) << row.Name;
        }
        EXPECT_EQ(uploaded, row.Uploaded) << row.Name;
        EXPECT_EQ(Requests(QStringLiteral("POST /api/v1/documents")).size() - before, row.Posts) << row.Name;
        if (row.Uploaded) {
            QFile stored(StoredDocument(id).value(QStringLiteral("pdf")).toString());
            ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << row.Name;
            // Equality with the whole PDF shows that the second attempt started again from the
            // first byte and not from where the first one stopped.
            EXPECT_EQ(stored.readAll(), pdf) << row.Name;
        }
    }
}

} // namespace pdf_transfer_test
