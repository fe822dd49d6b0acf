/*
 * Builds small module folders on disk and checks which library paths PluginWarmUp::ModulePlugins
 * takes from their qmldir, then runs the same lookup over the installed modules that
 * PluginWarmUp::Modules lists.
 */
#include "Kv.App/Platform/PluginWarmUp.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plugin_warm_up_test {

namespace {

using Kestrova::App::Platform::PluginWarmUp;

// Makes the parent folders first, since opening a QFile does not create them. The assertion leaves
// this helper alone, so after a failed open the test is marked failed but its caller goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct QmldirCase
{
    const char* name;
    QByteArray qmldir;
    QStringList libraries; // made beside the qmldir
    // Bare file names; the test puts the module's folder in front before it compares.
    QStringList expected;
};

TEST(PluginWarmUpTest, FindsTheLibrariesAModulesQmldirNames)
{
    // The name abplugin becomes libabplugin.so beside the qmldir, and counts when that file
    // exists.
    const std::vector<QmldirCase> cases = {
        {"plugin line", "module A.B\nplugin abplugin\n", {"libabplugin.so"}, {"libabplugin.so"}},
        {"optional plugin with a class", "module A.B\noptional plugin abplugin\nclassname X\n", {"libabplugin.so"},
         {"libabplugin.so"}},
        {"spaces and a path given", "module A.B\n  plugin   abplugin   .\n", {"libabplugin.so"}, {"libabplugin.so"}},
        {"library missing", "module A.B\nplugin abplugin\n", {}, {}},
        {"no plugin", "module A.B\nItem 1.0 Item.qml\n", {"libabplugin.so"}, {}},
        {"a name with a folder", "module A.B\nplugin ../other\n", {"libabplugin.so"}, {}},
    };
    for (const auto& c : cases) {
        // A fresh root for each case, removed at the end of the round, so the libraries of one
        // case cannot satisfy the next.
        QTemporaryDir root;
        Write(root.filePath(QStringLiteral("A/B/qmldir")), c.qmldir);
        for (const QString& library : c.libraries)
            Write(root.filePath(QStringLiteral("A/B/") + library), "not a library");
        QStringList expected;
        for (const QString& library : c.expected)
            expected << QDir(root.filePath(QStringLiteral("A/B"))).filePath(library);
        EXPECT_EQ(PluginWarmUp::ModulePlugins(root.path(), QStringLiteral("A/B")), expected) << c.name;
    }
}

TEST(PluginWarmUpTest, NoQmldirNamesNothing)
{
    QTemporaryDir root;
    EXPECT_TRUE(PluginWarmUp::ModulePlugins(root.path(), QStringLiteral("Missing/Module")).isEmpty());
}

TEST(PluginWarmUpTest, EveryModuleTheWindowImportsHasItsPluginInstalled)
{
    // A module moved or renamed by a Qt update would make the warm-up load
    // nothing for it, unnoticed.
    const QString imports = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    // Expectations and not assertions, so one run names every module that lacks a plugin.
    for (const QString& module : PluginWarmUp::Modules())
        EXPECT_FALSE(PluginWarmUp::ModulePlugins(imports, module).isEmpty()) << module.toStdString();
}

} // namespace

} // namespace plugin_warm_up_test
