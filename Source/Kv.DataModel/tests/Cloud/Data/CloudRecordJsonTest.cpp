#include "Kv.DataModel/Cloud/Data/AnnotationRecords.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"
#include "Kv.DataModel/Cloud/Data/CalibrationDto.h"
#include "Kv.DataModel/Cloud/Data/Comparers.h"
#include "Kv.DataModel/Cloud/Data/DocumentRecords.h"
#include "Kv.DataModel/Cloud/Data/SocketRecords.h"
#include "Kv.DataModel/Cloud/Data/UserRecords.h"
#include "Kv.DataModel/Cloud/Data/UserSignatureDto.h"
#include "Kv.DataModel/Cloud/Extensions/DtoExtensions.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Cloud::Data {
namespace cloud_record_json_test {

namespace {

using nlohmann::json;
using Serialization::JsonStyle;
using Enumerations::UserRole;

QDateTime At(int hour)
{
    return QDateTime(QDate(2026, 3, 4), QTime(hour, 30), Qt::OffsetFromUTC, 3600);
}

DocumentMetaDataDto Listed()
{
    DocumentMetaDataDto dto;
    dto.Title = QStringLiteral("Plan");
    dto.OwnerId = QStringLiteral("u1");
    dto.Id = QStringLiteral("d1");
    dto.Role = UserRole::Owner;
    dto.LastAccessedUtc = At(1);
    dto.LastModifiedUtc = At(2);
    dto.UserLastModifiedUtc = At(3);
    dto.UploadDate = At(4);
    dto.UserCount = 2;
    DocumentUserDto owner;
    owner.Id = QStringLiteral("u1");
    owner.Role = UserRole::Owner;
    owner.FirstName = QStringLiteral("Ann");
    owner.LastName = QStringLiteral("Lee");
    dto.RecentUserActivityFrom = std::make_shared<QList<DocumentUserDto>>(QList<DocumentUserDto>{owner});
    dto.FileSize = 5'000'000'000;
    dto.Tags = {QStringLiteral("b"), QStringLiteral("a")};
    dto.AnnotationProcessingVersion = 3;
    return dto;
}

json Wire(const auto& record)
{
    return json::parse(Serialization::Serialize(record, JsonStyle::Wire).toStdString());
}

// Written, read back and written again, the text does not change.
template <typename T>
void ExpectStableRoundTrip(const T& record, JsonStyle style)
{
    const QByteArray first = Serialization::Serialize(record, style);
    const QByteArray second = Serialization::Serialize(Serialization::Deserialize<T>(first), style);
    EXPECT_EQ(first.toStdString(), second.toStdString());
}

TEST(CloudRecordJsonTest, TheServiceStyleUsesItsNamesLeavesOutNullsAndNamesEnumerations)
{
    DocumentPageDto page;
    page.Id = QStringLiteral("p1");
    page.PageNumber = 2;
    DocumentDto document;
    document.Pages = {{QStringLiteral("ABc"), page}, {QStringLiteral("abc"), page}, {QStringLiteral("1AB"), page}};
    document.AnnotationProcessingVersion = 4;
    AnnotationRootDto root;
    root.Type = Enumerations::AnnotationCommandType::UpdateAnnot;
    AnnotationFetchBatchDto batch;
    batch.AnnotationIds = {QStringLiteral("a1")};
    AnnotationDto annotation;
    annotation.TextDecoration = static_cast<Shared::Types::Geometry::Enumerations::TextDecoration>(3);
    annotation.ZOrder = 0.3f;
    User::RootWebSignatureDto webSignature;
    webSignature.Status = Enumerations::WebSignatureStatus::Ok;

    const struct
    {
        const char* name;
        json written;
        json::json_pointer member;
        std::optional<json> expected; // none: left out
    } cases[] = {
        {"apv", Wire(Listed()), json::json_pointer("/apv"), 3},
        {"role by name", Wire(Listed()), json::json_pointer("/role"), "Owner"},
        {"null text left out", Wire(Listed()), json::json_pointer("/thumbnail"), std::nullopt},
        {"author written", Wire(Listed()), json::json_pointer("/author"), "Ann L"},
        {"int64", Wire(Listed()), json::json_pointer("/fileSize"), 5'000'000'000},
        {"tags as a sorted list", Wire(Listed()), json::json_pointer("/tags"), json::array({"a", "b"})},
        {"pageNo", Wire(document), json::json_pointer("/pages/aBc/pageNo"), 2},
        {"map key camel-cased", Wire(document), json::json_pointer("/pages/aBc/id"), "p1"},
        {"lower-case key unchanged", Wire(document), json::json_pointer("/pages/abc/id"), "p1"},
        {"digit key unchanged", Wire(document), json::json_pointer("/pages/1AB/id"), "p1"},
        {"no share links", Wire(document), json::json_pointer("/shareLinks"), std::nullopt},
        {"commandType", Wire(root), json::json_pointer("/commandType"), "UpdateAnnot"},
        {"no annotation", Wire(root), json::json_pointer("/annotation"), std::nullopt},
        {"batchIds", Wire(batch), json::json_pointer("/batchIds"), json::array({"a1"})},
        {"flags joined", Wire(annotation), json::json_pointer("/textDecoration"), "Underline, Linethrough"},
        {"zOrder at single precision", Wire(annotation), json::json_pointer("/zOrder"), 0.3},
        {"empty list written", Wire(annotation), json::json_pointer("/lineStyle"), json::array()},
        {"no colour", Wire(annotation), json::json_pointer("/strokeColor"), std::nullopt},
        {"wire name", Wire(webSignature), json::json_pointer("/status"), "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected)
            EXPECT_EQ(c.written.value(c.member, json()), *c.expected);
        else
            EXPECT_FALSE(c.written.contains(c.member));
    }
}

TEST(CloudRecordJsonTest, TheCacheStyleWritesNullsAndNumbersIndented)
{
    const QByteArray text = Serialization::Serialize(Listed(), JsonStyle::Cache);
    EXPECT_TRUE(text.contains("\n  \"title\": \"Plan\""));
    const json cache = json::parse(text.toStdString());
    EXPECT_EQ(cache.at("role"), 2);
    EXPECT_TRUE(cache.at("thumbnail").is_null());
    EXPECT_EQ(cache.at("recentUserActivityFrom").at(0).at("role"), 2);
    // Members in their declared order.
    const auto ordered = nlohmann::ordered_json::parse(text.toStdString());
    EXPECT_EQ(ordered.begin().key(), "title");
    EXPECT_EQ((--ordered.end()).key(), "author");
}

TEST(CloudRecordJsonTest, EachFamilyRoundTripsInBothStyles)
{
    DocumentDto document;
    document.Id = QStringLiteral("d1");
    document.CreateDate = At(5);
    document.Users = {DocumentUserDto{QStringLiteral("u"), UserRole::Collaborator, QStringLiteral("L"),
                                      QStringLiteral("F"), QStringLiteral("e@x.example"), QString()}};
    document.Pages.insert(QStringLiteral("p1"), DocumentPageDto{QStringLiteral("p1"), 1, QStringLiteral("blob")});
    document.ShareLinks = Document::ShareLinksDto{QStringLiteral("r"), QStringLiteral("c")};
    AnnotationRootDto root;
    root.Annotation = AnnotationDto();
    root.Annotation->AnnotationId = QStringLiteral("a1");
    root.Annotation->StrokeColor = Shared::Types::Color::ColorComponents(0xFF112233u);
    root.Annotation->Vertices = {{1.25, 2}, {3, 4.5}};
    root.Resources.insert(QStringLiteral("r1"), ResourceDto{QStringLiteral("https://x.example/r1"), QStringLiteral("r1"),
                                                            10, QStringLiteral("image/png")});
    BookmarksDto bookmarks;
    BookmarkDto bookmark;
    bookmark.Id = QStringLiteral("b1");
    bookmark.FitMode = Shared::Document::Enumerations::PageFitMode::FitWidth;
    bookmark.Offset = {12.5, -3};
    bookmark.LastEdited = At(6);
    bookmarks.Bookmarks = {bookmark};
    CalibrationRootDto calibration;
    calibration.Calibration = CalibrationDto{Shared::Types::Numerics::LengthUnit::Feet, 1,
                                             Shared::Types::Numerics::LengthUnit::Inches, 12, 0.01,
                                             Shared::Types::Numerics::LengthUnit::Feet};
    User::UserSignatureDto signature;
    signature.Id = QStringLiteral("s1");
    signature.Annotations = {SignatureAnnotationDto{}};
    signature.CreatedDate = At(7);
    Document::DocumentTemplateDto templateDto;
    templateDto.Id = QStringLiteral("t1");
    templateDto.UpdatedDate = At(8);
    RootUserInfoDto user;
    user.Result = User::UserInfoDto{QStringLiteral("u"), QStringLiteral("Ann"), QStringLiteral("a@x.example"),
                                    QStringLiteral("in@x.example"), {QStringLiteral("b@x.example")}, 4};

    for (const JsonStyle style : {JsonStyle::Wire, JsonStyle::Cache}) {
        SCOPED_TRACE(style == JsonStyle::Wire ? "wire" : "cache");
        ExpectStableRoundTrip(Listed(), style);
        ExpectStableRoundTrip(document, style);
        ExpectStableRoundTrip(root, style);
        ExpectStableRoundTrip(bookmarks, style);
        ExpectStableRoundTrip(calibration, style);
        ExpectStableRoundTrip(signature, style);
        ExpectStableRoundTrip(templateDto, style);
        ExpectStableRoundTrip(user, style);
    }
    const auto back = Serialization::Deserialize<AnnotationRootDto>(Serialization::Serialize(root, JsonStyle::Cache));
    EXPECT_EQ(back.Annotation->StrokeColor->Value(), 0xFF112233u);
    EXPECT_EQ(back.Resources.value(QStringLiteral("r1")).Size, 10);
    const auto offset = Serialization::Deserialize<BookmarksDto>(Serialization::Serialize(bookmarks, JsonStyle::Wire));
    EXPECT_EQ(offset.Bookmarks.at(0).Offset, Shared::Types::Geometry::Point2D(12.5, -3));
    EXPECT_EQ(Wire(bookmarks).at("bookmarks").at(0).at("offset"), "12.5,-3");
}

TEST(CloudRecordJsonTest, MemberAndEnumerationNamesAreReadWithoutCase)
{
    const struct
    {
        const char* text;
        std::optional<UserRole> role; // none: FormatException naming "role"
    } cases[] = {
        {R"({"role": "Owner"})", UserRole::Owner},
        {R"({"role": "owner"})", UserRole::Owner},
        {R"({"ROLE": 2})", UserRole::Owner},
        {R"({"role": "Teapot"})", std::nullopt},
        {R"({"role": 7})", std::nullopt},
        {R"({"role": 2.5})", std::nullopt},
        {R"({"role": true})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.role) {
            EXPECT_EQ(Serialization::Deserialize<DocumentUserDto>(c.text).Role, *c.role);
            continue;
        }
        try {
            Serialization::Deserialize<DocumentUserDto>(c.text);
            ADD_FAILURE() << "read";
        } catch (const Shared::Diagnostics::FormatException& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\"role\""))) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(Serialization::Deserialize<DocumentUserDto>("[1]"), Shared::Diagnostics::FormatException);
    EXPECT_THROW(Serialization::Deserialize<DocumentUserDto>("{\"id\": "), Shared::Diagnostics::FormatException);
    EXPECT_THROW(Serialization::Deserialize<DocumentMetaDataDto>(R"({"fileSize": "big"})"),
                 Shared::Diagnostics::FormatException);
}

TEST(CloudRecordJsonTest, EqualityRules)
{
    using Shared::Types::Numerics::LengthUnit;
    const CalibrationDto scale{LengthUnit::Feet, 1, LengthUnit::Inches, 12, 0.01, LengthUnit::Feet};
    auto shifted = [&](double from, double precision, LengthUnit display) {
        CalibrationDto other = scale;
        other.FromValue += from;
        other.Precision = precision;
        other.DisplayUnit = display;
        return other;
    };
    auto listed = Listed();
    auto retagged = listed;
    retagged.Thumbnail = QStringLiteral("https://x.example/t.png");
    retagged.Tags = {QStringLiteral("other")};
    auto copiedList = listed;
    copiedList.RecentUserActivityFrom = std::make_shared<QList<DocumentUserDto>>(*listed.RecentUserActivityFrom);
    auto renamed = listed;
    renamed.Title = QStringLiteral("Other");
    AnnotationDto annotation;
    annotation.AnnotationId = QStringLiteral("a");
    annotation.Opacity = 1;
    AnnotationDto sameId;
    sameId.AnnotationId = QStringLiteral("a");

    const struct
    {
        const char* name;
        bool actual;
        bool expected;
    } cases[] = {
        {"calibration within 0.00005", scale == shifted(0.00005, 0.01, LengthUnit::Feet), true},
        {"calibration 0.0002 apart", scale == shifted(0.0002, 0.01, LengthUnit::Feet), false},
        {"calibration precision differs", scale == shifted(0, 0.1, LengthUnit::Feet), false},
        {"calibration display unit ignored", scale == shifted(0, 0.01, LengthUnit::Meters), true},
        {"listing: thumbnail and tags ignored", listed == retagged, true},
        {"listing: equal hash", qHash(listed) == qHash(retagged), true},
        {"listing: a copied user list differs", listed == copiedList, false},
        {"listing: title counts", listed == renamed, false},
        {"modified comparer: changed content meets", DocumentModifiedComparer().Equals(listed, renamed), true},
        {"modified comparer: same content does not", DocumentModifiedComparer().Equals(listed, retagged), false},
        {"document comparer by id", DocumentComparer().Equals(listed, renamed), true},
        {"annotations by id", AnnotationDtoComparer().Equals(annotation, sameId), true},
        {"annotations: hash by id", AnnotationDtoComparer().GetHashCode(annotation) == qHash(sameId), true},
        {"signature parts by id", SignatureAnnotationDto{QStringLiteral("s")} == SignatureAnnotationDto{QStringLiteral("t")}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    const Document::DocumentTemplateDto a;
    const Document::DocumentTemplateDto b;
    EXPECT_TRUE(Comparers::DocumentTemplateModifiedComparer().Equals(a, b));
    EXPECT_FALSE(Comparers::DocumentTemplateModifiedComparer().Equals(a, a));
    EXPECT_TRUE(Comparers::DocumentTemplateComparer().Equals(a, b));
}

TEST(CloudRecordJsonTest, AuthorInitialsAndPermissions)
{
    const auto authorOf = [](const QString& first, const QString& last, UserRole role) {
        DocumentMetaDataDto dto;
        dto.RecentUserActivityFrom = std::make_shared<QList<DocumentUserDto>>();
        dto.RecentUserActivityFrom->append(DocumentUserDto{QStringLiteral("c"), UserRole::Collaborator, QStringLiteral("X"),
                                                           QStringLiteral("Col"), {}, {}});
        dto.RecentUserActivityFrom->append(DocumentUserDto{QStringLiteral("o"), role, last, first, {}, {}});
        return dto.Author();
    };
    EXPECT_EQ(authorOf(QStringLiteral("Ann"), QStringLiteral("Lee"), UserRole::Owner), QStringLiteral("Ann L"));
    EXPECT_EQ(authorOf(QStringLiteral("Ann"), QStringLiteral(""), UserRole::Owner), QStringLiteral("Ann "));
    EXPECT_EQ(authorOf(QStringLiteral("Ann"), QStringLiteral("Lee"), UserRole::Reader), QStringLiteral(""));
    EXPECT_EQ(DocumentMetaDataDto().Author(), QStringLiteral(""));
    // Written, never read back.
    EXPECT_EQ(Serialization::Deserialize<DocumentMetaDataDto>(R"({"author": "Someone"})").Author(), QStringLiteral(""));

    const struct
    {
        QString first;
        QString last;
        QString initials;
    } users[] = {
        {QStringLiteral("ann"), QStringLiteral("lee"), QStringLiteral("AL")},
        {QStringLiteral("ann"), QStringLiteral(""), QStringLiteral("A")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("😄")},
        {QStringLiteral(" "), QStringLiteral(""), QStringLiteral("😄")},
    };
    for (const auto& u : users) {
        const AuthenticatedUser user(QStringLiteral("id"), u.first, u.last, {}, {}, {}, {});
        EXPECT_EQ(user.Initials(), u.initials) << u.first.toStdString();
        EXPECT_EQ(user.FullName(), u.first + QStringLiteral(" ") + u.last);
    }

    using Enumerations::UserPermissions;
    using ::Kestrova::Enumerations::EnumerationsExtensions;
    EXPECT_FALSE(EnumerationsExtensions::HasPermission(UserRole::Collaborator, UserPermissions::EditUnownedAnnotations));
    EXPECT_TRUE(EnumerationsExtensions::HasPermission(UserRole::Owner, UserPermissions::RemoveDocument));
    EXPECT_TRUE(EnumerationsExtensions::HasPermission(UserRole::Reader, UserPermissions::ReadDocument));
    EXPECT_THROW(EnumerationsExtensions::HasPermission(UserRole::Reader, static_cast<UserPermissions>(11)),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST(CloudRecordJsonTest, ANewAnnotationTakesTheDefaultFontAndTheTimeOfNow)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const AnnotationDto fresh;
    EXPECT_GE(fresh.LastEdited, before);
    EXPECT_EQ(fresh.LastEdited.offsetFromUtc(), 0);
    EXPECT_EQ(fresh.Content, QStringLiteral(""));
    EXPECT_FALSE(fresh.Content.isNull());
    EXPECT_EQ(fresh.FontFamily, Shared::Document::TextStyle::DefaultFontFamily());
    EXPECT_TRUE(fresh.LineStyle.isEmpty());
    EXPECT_TRUE(fresh.ResourceReferences.isEmpty());
    EXPECT_EQ(fresh.Revision, 1);
    EXPECT_TRUE(fresh.AnnotationVersion.isNull());
    EXPECT_EQ(Serialization::Deserialize<AnnotationDto>(R"({"annotationVersion": "2.1"})").AnnotationVersion,
              QStringLiteral("2.1"));

    const QString family = Shared::Document::TextStyle::DefaultFontFamily();
    const QString pdfFamily = Shared::Document::TextStyle::DefaultFontFamilyPdf();
    Shared::Document::TextStyle::SetDefaultTextStyles(QString(), QString());
    try {
        AnnotationDto();
        ADD_FAILURE() << "made";
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TextStyle.SetDefaultTextStyles has not been called yet"));
    }
    Shared::Document::TextStyle::SetDefaultTextStyles(family, pdfFamily);
}

TEST(CloudRecordJsonTest, StringContentIsTheServiceStyleInUtf8)
{
    RenameDocumentDto rename;
    rename.Title = QStringLiteral("Grüße");
    const auto content = DtoExtensions::ToStringContent(rename);
    EXPECT_EQ(content->Bytes(), QByteArray("{\"title\":\"Gr\xC3\xBC\xC3\x9F" "e\"}"));
    EXPECT_EQ(content->ContentType(), QByteArrayLiteral("application/json; charset=utf-8"));
    EXPECT_EQ(DtoExtensions::ToStringContent(InviteUserDto{QStringLiteral("a@x.example"), UserRole::Collaborator})->Bytes(),
              QByteArray(R"({"invitee":"a@x.example","inviteeRole":"Collaborator"})"));
}

} // namespace

} // namespace cloud_record_json_test
} // namespace Kestrova::Cloud::Data
