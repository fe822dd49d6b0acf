// Merging a page's queued annotation commands before they are sent.
#include "Kv.Cloud/Services/AnnotationUploadManager.h"

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

namespace Kestrova::Cloud::Services {
namespace annotation_upload_manager_test {

using Data::AnnotationCommand;
using Data::UploadAnnotationDto;
using Enumerations::AnnotationCommandType;

// "<id>:<annot>/<type>/<revision>" as A (add), D (delete) or U (update).
QString Describe(const AnnotationCommand& command)
{
    // Whatever is neither an add nor a delete is shown as U. Command c2 on annotation a, turned
    // into an add at revision 0, reads c2:a/A/0.
    const char* type = command->Type == AnnotationCommandType::AddAnnot      ? "A"
                       : command->Type == AnnotationCommandType::DeleteAnnot ? "D"
                                                                             : "U";
    return command->Id + QLatin1Char(':') + command->AnnotId + QLatin1Char('/') + QLatin1String(type) +
           QLatin1Char('/') + QString::number(command->CurrentRevision);
}

// The order is kept, so comparing two of these lists also checks the order in which the commands
// come out.
QStringList Describe(const QList<AnnotationCommand>& commands)
{
    QStringList texts;
    for (const auto& command : commands)
        texts.append(Describe(command));
    return texts;
}

// One command of a row's queue. Revision is the one the command starts from; 0 stands for an
// annotation the service has not seen yet.
struct Queued
{
    const char* Id;
    const char* Annot;
    AnnotationCommandType Type;
    int Revision;
};

// Commands are grouped by annotation and taken in revision order. The last of a group is sent,
// restated against the first one's revision, and the others are superseded. In a group that starts
// at revision 0 an add or update goes out as an add, and a delete leaves nothing to send.
TEST(AnnotationUploadManagerTest, MergesEachAnnotationsCommandsIntoTheOneToSend)
{
    constexpr auto Add = AnnotationCommandType::AddAnnot;
    constexpr auto Delete = AnnotationCommandType::DeleteAnnot;
    constexpr auto Update = AnnotationCommandType::UpdateAnnot;
    struct Row
    {
        const char* Name;
        std::vector<Queued> Queue;
        // In order of annotation id, which need not be the order of the queue.
        QStringList ToSend;
        // Commands that do not go out themselves, including an add and the delete that cancels it.
        QStringList Superseded;
    };
    // Where c2 at revision 4 is queued before c1 at revision 3, sorting puts c1 first, so c2 is
    // the one sent but carries revision 3. In the row a/2, b/1, a/1, c3 opens group a at revision
    // 1, so c1 goes out as c1:a/U/1 and c3 is superseded.
    const std::vector<Row> rows = {
        {"nothing queued", {}, {}, {}},
        {"add then update sends one add with the update's content",
         {{"c1", "a", Add, 0}, {"c2", "a", Update, 0}}, {"c2:a/A/0"}, {"c1:a/A/0"}},
        {"add then delete sends nothing", {{"c1", "a", Add, 0}, {"c2", "a", Delete, 0}}, {}, {"c1:a/A/0", "c2:a/D/0"}},
        {"two updates of a known annotation send the last",
         {{"c1", "a", Update, 3}, {"c2", "a", Update, 3}}, {"c2:a/U/3"}, {"c1:a/U/3"}},
        {"update then delete of a known annotation sends the delete",
         {{"c1", "a", Update, 3}, {"c2", "a", Delete, 3}}, {"c2:a/D/3"}, {"c1:a/U/3"}},
        {"the last command carries the first one's revision",
         {{"c2", "a", Update, 4}, {"c1", "a", Update, 3}}, {"c2:a/U/3"}, {"c1:a/U/3"}},
        {"a lone update the service never saw becomes an add", {{"c1", "a", Update, 0}}, {"c1:a/A/0"}, {}},
        {"a lone delete the service never saw is not sent", {{"c1", "a", Delete, 0}}, {}, {"c1:a/D/0"}},
        {"two annotations send one each, in annotation order",
         {{"c1", "b", Update, 1}, {"c2", "a", Update, 2}}, {"c2:a/U/2", "c1:b/U/1"}, {}},
        {"a/2, b/1, a/1 order as a/1, a/2, b/1",
         {{"c1", "a", Update, 2}, {"c2", "b", Update, 1}, {"c3", "a", Update, 1}},
         {"c1:a/U/1", "c2:b/U/1"}, {"c3:a/U/1"}},
        {"ids order by character code, not by culture",
         {{"c1", "b", Update, 1}, {"c2", "B", Update, 1}}, {"c2:B/U/1", "c1:b/U/1"}, {}},
    };
    const AnnotationUploadManager manager;
    for (const Row& row : rows) {
        QList<UploadAnnotationDto> entries;
        for (const Queued& queued : row.Queue) {
            // A plain command with no annotation content: the merge has to work from type,
            // annotation id and revision.
            auto command = std::make_shared<Data::BaseAnnotationCommandDto>(queued.Type, QString::fromLatin1(queued.Annot),
                                                                            queued.Revision);
            command->Id = QString::fromLatin1(queued.Id);
            entries.append(UploadAnnotationDto(command));
        }
        // The merge rewrites type and revision inside the shared command objects, so each row
        // builds its own entries.
        const ConsolidatedCommands result = manager.ConsolidateCommands(entries);
        EXPECT_EQ(Describe(result.ToSend), row.ToSend) << row.Name;
        EXPECT_EQ(Describe(result.Superseded), row.Superseded) << row.Name;
        // The same objects, changed in place.
        for (const auto& command : result.ToSend)
            EXPECT_TRUE(std::any_of(entries.cbegin(), entries.cend(),
                                    [&](const UploadAnnotationDto& e) { return e.Data == command; }))
                << row.Name;
    }
}

TEST(AnnotationUploadManagerTest, TheCommandSentCarriesItsAnnotationAtTheRevisionTheServiceGivesIt)
{
    constexpr auto Add = AnnotationCommandType::AddAnnot;
    constexpr auto Update = AnnotationCommandType::UpdateAnnot;
    struct Row
    {
        const char* Name;
        std::vector<Queued> Queue; // Revision: the one each command starts from
        int Sent;                  // the revision of the annotation sent
    };
    // The three updates start from 3, 4 and 5 and hold annotations at 4, 5 and 6. Merged, c3 is
    // sent against revision 3, so its annotation has to drop from 6 to 4.
    const std::vector<Row> rows = {
        {"a lone update", {{"c1", "a", Update, 3}}, 4},
        {"an add then an update of it, sent as one add", {{"c1", "a", Add, 0}, {"c2", "a", Update, 1}}, 1},
        {"three updates from revision 3", {{"c1", "a", Update, 3}, {"c2", "a", Update, 4}, {"c3", "a", Update, 5}}, 4},
    };
    // Annotation records take their default font family from here, so this comes before the first
    // AnnotationDto is built.
    Kestrova::Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    const AnnotationUploadManager manager;
    for (const Row& row : rows) {
        QList<UploadAnnotationDto> entries;
        for (const Queued& queued : row.Queue) {
            Data::AnnotationDto annotation;
            annotation.AnnotationId = QString::fromLatin1(queued.Annot);
            // A change command holds the annotation as it will be after the change, one revision
            // above the one it starts from.
            annotation.Revision = queued.Revision + 1;
            auto command = std::make_shared<Data::AnnotationChangeCommandDto>(annotation, queued.Type);
            command->Id = QString::fromLatin1(queued.Id);
            entries.append(UploadAnnotationDto(command));
        }
        const ConsolidatedCommands result = manager.ConsolidateCommands(entries);
        // An assertion that stops the test, because first() below needs a non-empty list.
        ASSERT_EQ(result.ToSend.size(), 1) << row.Name;
        // ToSend holds base commands; the cast gives null if a plain command without an annotation
        // came back.
        const auto* sent = dynamic_cast<const Data::AnnotationChangeCommandDto*>(result.ToSend.first().get());
        ASSERT_TRUE(sent && sent->Annotation) << row.Name;
        EXPECT_EQ(sent->Annotation->Revision, row.Sent) << row.Name;
        // The two revisions have to move together: lowering only the command's would leave the
        // annotation ahead by more than one.
        EXPECT_EQ(sent->Annotation->Revision, sent->CurrentRevision + 1) << row.Name;
    }
}

TEST(AnnotationUploadManagerTest, ACommandWithoutAnAnnotationIdFails)
{
    auto command = std::make_shared<Data::BaseAnnotationCommandDto>(AnnotationCommandType::UpdateAnnot, QString(), 1);
    const AnnotationUploadManager manager;
    // A single command is enough to fail: the id is checked even when there is nothing to merge.
    EXPECT_THROW(manager.ConsolidateCommands({UploadAnnotationDto(command)}), Shared::Diagnostics::ArgumentException);
}

} // namespace annotation_upload_manager_test
} // namespace Kestrova::Cloud::Services
