// The cloud cache's page templates: the list with its change events and
// each template's PDF and thumbnail.
#include "CloudCacheFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Cloud::Services {
namespace templates_cache_test {

using Data::Document::DocumentTemplateDto;
using Events::DocumentTemplatesDataEventArgs;
using Testing::CloudCacheFixture;
using Testing::Recorder;

// Sets only the id and the name, the two fields that Describe prints.
DocumentTemplateDto Template(const QString& id, const QString& name)
{
    DocumentTemplateDto dto;
    dto.Id = id;
    dto.Name = name;
    return dto;
}

// "id:name" of each template; "<none>" for an absent list.
QString Describe(const std::optional<DocumentTemplatesDataEventArgs::Templates>& list)
{
    // Kept apart from an empty list, so a test can tell "nothing stored" from "stored, but with no
    // entries".
    if (!list)
        return QStringLiteral("<none>");
    QStringList out;
    // Entries keep the list's order, so an expected text also fixes the order of the templates.
    for (const auto& t : *list)
        out.append(t->Id + QLatin1Char(':') + t->Name);
    return out.join(QLatin1Char(' '));
}

class TemplatesCacheTest : public CloudCacheFixture
{
};

// One step from the common first list, A:a and B:b, to Next, with the event it should publish
// written as a single line.
struct ListCase
{
    const char* Name;
    QList<DocumentTemplateDto> Next;
    // Added | Removed | Modified | List; empty: nothing published.
    QString Expected;
};

// Storing a list must publish one event that names the difference from the list before it.
// Templates are matched by id: a known id with a new name counts as modified, not as one removed
// and one added.
TEST_F(TemplatesCacheTest, ANewListNamesWhatItAddedRemovedAndModified)
{
    const QList<DocumentTemplateDto> first{Template("A", "a"), Template("B", "b")};
    const ListCase cases[] = {
        {"the stored list again publishes nothing", first, QString()},
        {"a renamed B, a new C and no A", {Template("B", "b2"), Template("C", "c")}, "C:c | A:a | B:b2 | B:b2 C:c"},
        {"the same ids with one changed", {Template("A", "a"), Template("B", "b3")}, " |  | B:b3 | A:a B:b3"},
        {"nothing left", {}, " | A:a B:b |  | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own repository, so the list stored by the case before cannot affect
        // the difference.
        auto repository = FreshRepository();
        Recorder<DocumentTemplatesEvent> events(Wait(repository->GetDocumentTemplates()));
        // Reading the templates already gave the recorder a first event. It is dropped so that the
        // counts below cover the writes alone.
        events.Clear();
        // Nothing was stored before, so both templates count as added, and the event is not marked
        // First, which is kept for reads.
        Wait(repository->SetDocumentTemplates(first));
        ASSERT_EQ(events.Count(), 1u);
        EXPECT_FALSE(events.Last()->First);
        EXPECT_EQ(Describe(events.Last()->Added), "A:a B:b");
        EXPECT_EQ(Describe(events.Last()->Removed), "");
        EXPECT_EQ(Describe(events.Last()->List), "A:a B:b");
        events.Clear();
        Wait(repository->SetDocumentTemplates(c.Next));
        // An empty expectation means no event at all, which differs from an event with empty parts
        // such as " | A:a B:b |  | ".
        if (c.Expected.isEmpty()) {
            EXPECT_EQ(events.Count(), 0u);
            continue;
        }
        ASSERT_EQ(events.Count(), 1u);
        const auto& e = *events.Last();
        // For the second case A:a, B:b becomes B:b2, C:c: C is new, A is gone and B has another
        // name, which gives "C:c | A:a | B:b2 | B:b2 C:c".
        EXPECT_EQ(Describe(e.Added) + " | " + Describe(e.Removed) + " | " + Describe(e.Modified) + " | " +
                      Describe(e.List),
                  c.Expected);
    }
}

TEST_F(TemplatesCacheTest, ReadingWhileNobodyObservesPublishesAFirstEvent)
{
    {
        // The inner scope ends the recorder's life, so the steps after it run with nobody
        // observing.
        Recorder<DocumentTemplatesEvent> events(Wait(Repository->GetDocumentTemplates()));
        ASSERT_EQ(events.Count(), 1u);
        EXPECT_TRUE(events.Last()->First);
        EXPECT_FALSE(events.Last()->List.has_value());   // nothing stored
        EXPECT_FALSE(events.Last()->Added.has_value());
    }
    // Nobody observes: written, not published.
    auto stream = Wait(Repository->GetDocumentTemplates());
    // Holding the stream is not observing it. Its kept values are noted before the write and
    // compared after it, to show that the write did not publish.
    const auto kept = stream->KeptValues();
    Wait(Repository->SetDocumentTemplates({Template("A", "a")}));
    EXPECT_EQ(stream->KeptValues(), kept);

    // The unpublished write was still stored: a new reader gets it at once, again as a First
    // event.
    Recorder<DocumentTemplatesEvent> late(Wait(Repository->GetDocumentTemplates()));
    ASSERT_EQ(late.Count(), 1u);
    EXPECT_TRUE(late.Last()->First);
    EXPECT_EQ(Describe(late.Last()->List), "A:a");
    // While observed, a read publishes nothing new.
    Wait(Repository->GetDocumentTemplates());
    // The recorder is still attached, so the extra read has no reason to publish the list again; a
    // second event would make observers handle it twice.
    EXPECT_EQ(late.Count(), 1u);
}

// Template "t"'s thumbnail was kept as "t-template-thumbnail", the thumbnail
// of document "t-template": either's write replaced the other's picture.
TEST_F(TemplatesCacheTest, ATemplatesThumbnailIsNeverADocumentsThumbnailFile)
{
    // A template "t" and a document "t-template" are the pair of ids whose names could collide, so
    // their keys must differ.
    EXPECT_NE(CacheKeyFactory::CreateDocumentTemplateThumbnailKey("t"),
              CacheKeyFactory::CreateDocumentThumbnailKey("t-template"));
    Wait(Repository->SetDocumentTemplateThumbnail("t", "template-png"));
    Wait(Repository->SetThumbnail("t-template", "document-png"));
    // Read only after both writes, since a shared file would show the later picture in both
    // places.
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplateThumbnail("t")), QByteArray("template-png"));
    EXPECT_EQ(*Wait(Repository->GetThumbnail("t-template")), QByteArray("document-png"));

    // One kept under the old name is still found, until replaced or deleted.
    PutFile(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey("old"), "old-png");
    // Nothing was written through the repository for "old", so this answer can only come from the
    // file placed under the legacy key.
    EXPECT_TRUE(Wait(Repository->HasDocumentTemplateThumbnail("old")));
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplateThumbnail("old")), QByteArray("old-png"));
    Wait(Repository->SetDocumentTemplateThumbnail("old", "new-png"));
    // The new picture wins over the legacy one once both could be there.
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplateThumbnail("old")), QByteArray("new-png"));
    Wait(Repository->DeleteDocumentTemplateThumbnail("old"));
    // Delete has to clear the legacy file too. If it removed just the new one, "old-png" would
    // turn up again here.
    EXPECT_FALSE(Wait(Repository->HasDocumentTemplateThumbnail("old")));
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplateThumbnail("old")).has_value());
}

// The list, the PDF and the thumbnail are stored separately: being in the list does not imply a
// PDF, and deleting the files does not touch the list.
TEST_F(TemplatesCacheTest, EachTemplateKeepsItsPdfAndThumbnailApartFromTheList)
{
    Wait(Repository->SetDocumentTemplates({Template("A", "a")}));
    EXPECT_FALSE(Wait(Repository->HasDocumentTemplate("A")));
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplate("A")).has_value());
    Wait(Repository->SetDocumentTemplate("A", "%PDF-a"));
    Wait(Repository->SetDocumentTemplateThumbnail("A", "png-1"));
    // The second write for the same id replaces the first, as the read below shows.
    Wait(Repository->SetDocumentTemplateThumbnail("A", "png-2"));
    EXPECT_TRUE(Wait(Repository->HasDocumentTemplate("A")));
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplate("A")), QByteArray("%PDF-a"));
    EXPECT_TRUE(Wait(Repository->HasDocumentTemplateThumbnail("A")));
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplateThumbnail("A")), QByteArray("png-2"));

    // A new handle empties the PDF; what is written through it is read back.
    auto file = Wait(Repository->CreateDocumentTemplateFile("A"));
    ASSERT_TRUE(file);
    // The PDF now exists but is empty, which is not the same as absent: the optional holds a
    // value, so it can be dereferenced.
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplate("A")), QByteArray());
    Wait(file->CopyFrom(Shared::Services::Storage::ByteStream::FromBytes("%PDF-new")));
    EXPECT_EQ(*Wait(Repository->GetDocumentTemplate("A")), QByteArray("%PDF-new"));
    ASSERT_TRUE(Wait(Repository->GetDocumentTemplateFile("A")));

    Wait(Repository->DeleteDocumentTemplateFile("A"));
    Wait(Repository->DeleteDocumentTemplateThumbnail("A"));
    Wait(Repository->DeleteDocumentTemplateFile("A"));   // absent: no error
    EXPECT_FALSE(Wait(Repository->HasDocumentTemplate("A")));
    EXPECT_FALSE(Wait(Repository->HasDocumentTemplateThumbnail("A")));
    // For a template without a PDF the lookup gives a null handle instead of throwing, so callers
    // have to test it before use.
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplateFile("A")));
    // The list entry stays.
    Recorder<DocumentTemplatesEvent> events(Wait(Repository->GetDocumentTemplates()));
    EXPECT_EQ(Describe(events.Last()->List), "A:a");
}

// PDFs belong to the user signed in at the time of the call. The test switches users on one
// repository, so a folder remembered from an earlier call would be caught.
TEST_F(TemplatesCacheTest, TheFileHandlesFollowTheSignedInUser)
{
    Wait(Repository->SetDocumentTemplate("A", "%PDF-user-a"));
    // Signed in as another user, with no operation having opened that folder yet.
    State->SetUserQuietly(QStringLiteral("user-b"));
    // The handle lookup is the first call after the switch. It has to find the new user's folder
    // by itself and must not return user-a's PDF.
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplateFile("A")));
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplate("A")).has_value());
    auto file = Wait(Repository->CreateDocumentTemplateFile("A"));
    Wait(file->CopyFrom(Shared::Services::Storage::ByteStream::FromBytes("%PDF-user-b")));
    // The files are read directly from each user's folder under the same key, which shows that the
    // new write left the first user's PDF as it was.
    EXPECT_EQ(FileBytes(CacheKeyFactory::CreateDocumentTemplateKey("A"), "user-b"), QByteArray("%PDF-user-b"));
    EXPECT_EQ(FileBytes(CacheKeyFactory::CreateDocumentTemplateKey("A"), "user-a"), QByteArray("%PDF-user-a"));

    // With nobody signed in, reads come back empty, while creating or writing a PDF throws, as
    // there is no user to store it for.
    State->SetUserQuietly(QString());
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplateFile("A")));
    EXPECT_FALSE(Wait(Repository->GetDocumentTemplate("A")).has_value());
    EXPECT_THROW(Wait(Repository->CreateDocumentTemplateFile("A")), Shared::Diagnostics::InvalidOperationException);
    EXPECT_THROW(Wait(Repository->SetDocumentTemplate("A", "x")), Shared::Diagnostics::InvalidOperationException);
    Recorder<DocumentTemplatesEvent> events(Wait(Repository->GetDocumentTemplates()));
    Wait(Repository->SetDocumentTemplates({Template("A", "a")}));
    // Storing the list does not throw here, unlike storing a PDF. The one event is from the read
    // above, so the write published nothing.
    EXPECT_EQ(events.Count(), 1u);
    EXPECT_FALSE(events.Last()->List.has_value());
}

// Ids become part of a file name, so one with a path separator could lead to another folder.
// Creating and looking up a handle both refuse it with an ArgumentException, even though no such
// file exists.
TEST_F(TemplatesCacheTest, ATemplateIdThatIsNoPlainNameIsRefused)
{
    EXPECT_THROW(Wait(Repository->CreateDocumentTemplateFile("../A")), Shared::Diagnostics::ArgumentException);
    EXPECT_THROW(Wait(Repository->GetDocumentTemplateFile("a/b")), Shared::Diagnostics::ArgumentException);
}

} // namespace templates_cache_test
} // namespace Kestrova::Cloud::Services
