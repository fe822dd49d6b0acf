#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <QByteArray>

#include <vector>

namespace Kestrova::Sdk::Testing {
namespace pds_object_test {

namespace {

class PdsObjectTest : public BindingTest
{
protected:
    void SetUp() override
    {
        doc.emplace(OpenSimple(1));
        auto made = doc->CreateDictObject(true);
        ASSERT_TRUE(made.has_value());
        dict = *made;
    }

    std::optional<PdfDoc> doc;
    PdsDictionary dict;
};

TEST_F(PdsObjectTest, TypedGettersAndTheirAnswersForAbsentKeys)
{
    EXPECT_TRUE(dict.PutNumber(QStringLiteral("Real"), 2.75f));
    EXPECT_TRUE(dict.PutName(QStringLiteral("Type"), QStringLiteral("Annot")));
    EXPECT_TRUE(dict.PutString(QStringLiteral("T"), QStringLiteral("text")));
    EXPECT_TRUE(dict.PutBool(QStringLiteral("Flag"), true));
    auto nul = doc->CreatePdsObject(kPdsNull, false);

    EXPECT_EQ(dict.GetNumber(QStringLiteral("Real")), 2.75f);
    EXPECT_EQ(dict.GetInteger(QStringLiteral("Absent"), 7), 7);
    EXPECT_EQ(dict.GetInteger(QStringLiteral("Type"), 7), 0);
    EXPECT_TRUE(dict.GetBoolean(QStringLiteral("Absent"), true));
    EXPECT_TRUE(dict.GetBoolean(QStringLiteral("Real"), true));
    EXPECT_TRUE(dict.GetBoolean(QStringLiteral("Flag"), false));
    EXPECT_EQ(dict.GetText(QStringLiteral("T")), QStringLiteral("text"));
    EXPECT_EQ(dict.GetText(QStringLiteral("Absent")), QStringLiteral(""));
    EXPECT_FALSE(dict.RemoveKey(QStringLiteral("Absent")));
    EXPECT_EQ(sdk.GetErrorType(), 0);

    // Keys come back in byte order.
    std::vector<QString> keys;
    for (int i = 0; i < dict.GetNumKeys(); ++i)
        keys.push_back(dict.GetKey(i));
    EXPECT_EQ(keys, (std::vector<QString>{"Flag", "Real", "T", "Type"}));
    EXPECT_EQ(dict.GetKey(99), QStringLiteral(""));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);

    EXPECT_FALSE(dict.Known(QString()));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
}

TEST_F(PdsObjectTest, KindRuleAndScalars)
{
    ASSERT_TRUE(dict.PutNumber(QStringLiteral("N"), 3));
    ASSERT_TRUE(dict.PutName(QStringLiteral("Name"), QStringLiteral("Caf\u00e9")));
    ASSERT_TRUE(dict.PutString(QStringLiteral("S"), QStringLiteral("abc")));
    auto sub = dict.PutDict(QStringLiteral("D"));
    auto arr = dict.PutArray(QStringLiteral("A"));
    ASSERT_TRUE(sub && arr);

    struct Case { const char* key; PdfObjectType kind; };
    for (const Case& c : {Case{"N", kPdsNumber}, Case{"Name", kPdsName}, Case{"S", kPdsString},
                          Case{"D", kPdsDictionary}, Case{"A", kPdsArray}}) {
        SCOPED_TRACE(c.key);
        auto value = dict.Get(QString::fromLatin1(c.key));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetObjectType(), c.kind);
        EXPECT_EQ(value->GetId(), 0);
    }
    EXPECT_NE(std::dynamic_pointer_cast<PdsNumber>(dict.Get(QStringLiteral("N"))), nullptr);
    EXPECT_EQ(dict.Get(QStringLiteral("Absent")), nullptr);

    auto name = std::dynamic_pointer_cast<PdsName>(dict.Get(QStringLiteral("Name")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValue(), QByteArray("Caf\xc3\xa9"));
    EXPECT_EQ(name->GetText(), QStringLiteral("Caf\u00e9"));
    auto string = std::dynamic_pointer_cast<PdsString>(dict.Get(QStringLiteral("S")));
    ASSERT_NE(string, nullptr);
    EXPECT_EQ(string->GetValue(), QByteArray("abc"));
    EXPECT_EQ(dict.GetString(QStringLiteral("S")), QByteArray("abc"));
    auto number = std::dynamic_pointer_cast<PdsNumber>(dict.Get(QStringLiteral("N")));
    EXPECT_EQ(number->GetValue(), 3.0f);

    auto flag = doc->CreateBooleanObject(false, true);
    ASSERT_TRUE(flag.has_value());
    EXPECT_TRUE(flag->GetValue());
    auto integer = doc->CreateIntObject(false, 12);
    ASSERT_TRUE(integer.has_value());
    EXPECT_TRUE(integer->IsIntegerValue());
    EXPECT_EQ(integer->GetIntegerValue(), 12);
    EXPECT_TRUE(dict.Put(QStringLiteral("I"), &*integer));
    EXPECT_FALSE(dict.Put(QStringLiteral("J"), &*integer));  // already held
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorInvalidObject);
}

TEST_F(PdsObjectTest, RectanglesAndMatricesReportFailure)
{
    // An absent key is no failure: the engine answers zeros.
    const auto absent = dict.GetRect(QStringLiteral("Absent"));
    ASSERT_TRUE(absent.has_value());
    EXPECT_TRUE(absent->left == 0 && absent->top == 0 && absent->right == 0 && absent->bottom == 0);
    // A missing key is: the result says so instead of reading as a zero rectangle.
    EXPECT_FALSE(dict.GetRect(QString()).has_value());
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    EXPECT_TRUE(dict.PutRect(QStringLiteral("Rect"), PdfRect(0, 792, 612, 0)));
    auto rect = dict.GetRect(QStringLiteral("Rect"));
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->top, 792);
    EXPECT_EQ(rect->right, 612);

    auto three = dict.PutArray(QStringLiteral("Three"));
    ASSERT_TRUE(three.has_value());
    for (int i = 0; i < 3; ++i)
        three->PutNumber(i, 1);
    const auto notARect = dict.GetRect(QStringLiteral("Three"));
    if (notARect) {
        EXPECT_TRUE(notARect->left == 0 && notARect->top == 0 && notARect->right == 0 && notARect->bottom == 0);
    }

    EXPECT_TRUE(dict.PutMatrix(QStringLiteral("M"), PdfMatrix(2, 0, 0, 2, 10, 20)));
    auto matrix = dict.GetMatrix(QStringLiteral("M"));
    ASSERT_TRUE(matrix.has_value());
    EXPECT_TRUE(matrix->a == 2 && matrix->d == 2 && matrix->e == 10 && matrix->f == 20);
    const auto identity = dict.GetMatrix(QStringLiteral("Absent"));
    ASSERT_TRUE(identity.has_value());
    EXPECT_TRUE(identity->a == 1 && identity->d == 1 && identity->e == 0);
    EXPECT_FALSE(dict.GetMatrix(QString()).has_value());
}

TEST_F(PdsObjectTest, ArrayPutFillsWithNullsAndInsertAppends)
{
    auto array = doc->CreateArrayObject(false);
    ASSERT_TRUE(array.has_value());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(array->PutNumber(i, static_cast<float>(i)));
    EXPECT_TRUE(array->PutNumber(5, 1.5f));
    EXPECT_EQ(array->GetNumObjects(), 6);
    auto last = array->Get(5);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PdsNumber>(last), nullptr);
    // The padding is null objects, each a plain object of that kind.
    for (int i = 3; i < 5; ++i) {
        auto gap = array->Get(i);
        ASSERT_NE(gap, nullptr);
        EXPECT_EQ(gap->GetObjectType(), kPdsNull);
        EXPECT_EQ(sdk.GetErrorType(), 0);
    }

    auto inserted = array->InsertDict(99);
    ASSERT_TRUE(inserted.has_value());
    EXPECT_EQ(array->GetNumObjects(), 7);
    EXPECT_FALSE(array->PutName(-1, QStringLiteral("X")));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(array->Get(array->GetNumObjects()), nullptr);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorIndexOutOfBounds);
    EXPECT_FALSE(array->GetDictionary(array->GetNumObjects()).has_value());
    EXPECT_EQ(sdk.GetErrorType(), 0);

    EXPECT_TRUE(array->PutNumber(0, 2.75f));
    EXPECT_TRUE(array->PutNumber(1, -2.75f));
    EXPECT_EQ(array->GetInteger(0), 2);
    EXPECT_EQ(array->GetInteger(1), -2);
    EXPECT_TRUE(array->PutString(2, QStringLiteral("s")));
    EXPECT_EQ(array->GetString(2), QByteArray("s"));
    EXPECT_EQ(array->GetText(2), QStringLiteral("s"));
    EXPECT_EQ(array->GetNumber(99), 0.0f);
    auto nested = array->InsertArray(0);
    ASSERT_TRUE(nested.has_value());
    EXPECT_TRUE(array->GetArray(0).has_value());
    EXPECT_FALSE(array->GetStream(0).has_value());
    EXPECT_TRUE(array->RemoveNth(0));
    auto value = doc->CreateNameObject(false, QStringLiteral("V"));
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(array->Insert(0, &*value));
    auto other = doc->CreateNameObject(false, QStringLiteral("W"));
    ASSERT_TRUE(other.has_value());
    EXPECT_TRUE(array->Put(1, &*other));
    EXPECT_FALSE(array->RemoveNth(-1));
}

TEST_F(PdsObjectTest, StreamsReadDecodedData)
{
    auto streamDict = doc->CreateDictObject(false);
    ASSERT_TRUE(streamDict.has_value());
    auto stream = doc->CreateStreamObject(true, &*streamDict, QByteArray("0123456789abcdef"));
    ASSERT_TRUE(stream.has_value()) << LastError();
    EXPECT_EQ(stream->GetSize(), 16);
    EXPECT_EQ(stream->GetRawDataSize(), 16);
    QByteArray part(5, '\0');
    EXPECT_TRUE(stream->Read(10, part));
    EXPECT_EQ(part, QByteArray("abcde"));
    QByteArray none(2, 'x');
    EXPECT_TRUE(stream->Read(16, none));
    EXPECT_EQ(stream->GetPos(), 0);
    EXPECT_TRUE(stream->GetStreamDict().has_value());
    (void)stream->IsEof();

    ASSERT_TRUE(dict.Put(QStringLiteral("S"), &*stream));
    EXPECT_TRUE(dict.GetStream(QStringLiteral("S")).has_value());
    EXPECT_TRUE(dict.GetDictionary(QStringLiteral("S")).has_value());
    EXPECT_FALSE(dict.GetArray(QStringLiteral("S")).has_value());
    EXPECT_TRUE(dict.RemoveKey(QStringLiteral("S")));
}

TEST_F(PdsObjectTest, ObjectEventsByPlainFunctionAndByToken)
{
    struct Seen { std::vector<std::pair<int, QString>> events; };
    Seen seen;
    auto proc = +[](::PdsObject*, PdfEventType type, const char* key, int index, void* data) {
        static_cast<Seen*>(data)->events.emplace_back(type * 1000 + index, QString::fromUtf8(key ? key : ""));
    };
    EXPECT_TRUE(dict.RegisterEvent(kEventWillChange, proc, &seen));
    EXPECT_FALSE(dict.RegisterEvent(kEventWillChange, proc, &seen));
    {
        std::vector<QString> keys;
        auto token = dict.RegisterEvent(kEventDidChange, [&](::PdsObject*, PdfEventType, const QString& key, int32_t) {
            keys.push_back(key);
        });
        EXPECT_TRUE(static_cast<bool>(token));
        EXPECT_TRUE(dict.PutNumber(QStringLiteral("K"), 1));
        EXPECT_EQ(keys, std::vector<QString>{QStringLiteral("K")});
    }
    EXPECT_TRUE(dict.PutNumber(QStringLiteral("L"), 1));  // the token is gone: no DidChange handler
    ASSERT_EQ(seen.events.size(), 2u);
    EXPECT_EQ(seen.events[0], std::make_pair(kEventWillChange * 1000 - 1, QStringLiteral("K")));
    EXPECT_TRUE(dict.UnregisterEvent(kEventWillChange, proc, &seen));
    EXPECT_FALSE(dict.UnregisterEvent(kEventWillChange, proc, &seen));

    auto throwing = dict.RegisterEvent(kEventDidChange, [](::PdsObject*, PdfEventType, const QString&, int32_t) {
        throw std::runtime_error("handler failed");
    });
    EXPECT_TRUE(dict.PutNumber(QStringLiteral("M"), 1));
    EXPECT_EQ(dict.GetNumber(QStringLiteral("M")), 1.0f);
}

TEST_F(PdsObjectTest, ObjectsOfAClosedDocumentRaise)
{
    auto array = dict.PutArray(QStringLiteral("A"));
    ASSERT_TRUE(array.has_value());
    doc->Close();
    EXPECT_THROW(dict.GetNumKeys(), InvalidObjectException);
    EXPECT_THROW(array->GetNumObjects(), InvalidObjectException);
    EXPECT_THROW(dict.GetDoc(), InvalidObjectException);
}

TEST_F(PdsObjectTest, AFlateStreamReportsItsStoredAndItsDecodedSize)
{
    const QByteArray plain = QByteArray("kestrova ").repeated(40);
    // qCompress puts the length before the zlib data a FlateDecode filter holds.
    const QByteArray deflated = qCompress(plain).mid(4);
    PdfDoc flate = OpenPages({"/MediaBox [0 0 10 10]"},
                             {"<< /Length " + std::to_string(deflated.size()) + " /Filter /FlateDecode >>\nstream\n" +
                              deflated.toStdString() + "\nendstream"});
    auto stream = std::dynamic_pointer_cast<PdsStream>(flate.GetObjectById(4));
    ASSERT_TRUE(stream) << LastError();
    EXPECT_EQ(stream->GetRawDataSize(), deflated.size());
    EXPECT_EQ(stream->GetSize(), plain.size());
    QByteArray all(plain.size(), '\0');
    EXPECT_TRUE(stream->Read(0, all));
    EXPECT_EQ(all, plain);
    QByteArray part(5, '\0');
    EXPECT_TRUE(stream->Read(9, part));
    EXPECT_EQ(part, QByteArray("kestr"));
    EXPECT_EQ(stream->GetPos(), 0);
}

TEST_F(PdsObjectTest, AnObjectReportsTheGenerationItWasStoredUnder)
{
    // Object 4 was stored under generation 2; the others under 0.
    const std::vector<std::pair<int, std::string>> objects = {
        {0, "<< /Type /Catalog /Pages 2 0 R /Extra 4 2 R >>"},
        {0, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
        {0, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"},
        {2, "<< /Kind /Later >>"},
    };
    std::string pdf = "%PDF-1.7\n";
    std::string xref = "xref\n0 5\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string offset = std::to_string(pdf.size());
        xref += std::string(10 - offset.size(), '0') + offset + " 0000" + std::to_string(objects[i].first) + " n \n";
        pdf += std::to_string(i + 1) + " " + std::to_string(objects[i].first) + " obj\n" + objects[i].second + "\nendobj\n";
    }
    const std::size_t start = pdf.size();
    pdf += xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    auto later = sdk.OpenDoc(WritePdf("generations.pdf", pdf));
    ASSERT_TRUE(later.has_value()) << LastError();
    auto root = later->GetRootObject();
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->GetGenId(), 0);
    auto extra = root->GetDictionary(QStringLiteral("Extra"));
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->GetId(), 4);
    EXPECT_EQ(extra->GetGenId(), 2);
    EXPECT_EQ(dict.GetGenId(), 0);
    auto direct = later->CreateDictObject(false);
    ASSERT_TRUE(direct.has_value());
    EXPECT_EQ(direct->GetGenId(), 0);
}

} // namespace

} // namespace pds_object_test
} // namespace Kestrova::Sdk::Testing
