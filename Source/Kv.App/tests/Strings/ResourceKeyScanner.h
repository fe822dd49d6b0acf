// Finds the resource keys that source files hand to a text look-up, by
// reading them: a literal given to any function whose name says it
// localises, or to a helper of the same folder that passes one of its
// key parameters on to such a function (followed through helpers of
// helpers), and literals held by names such as "TitleKey" or returned by
// functions such as "SentTextKey()".
#pragma once

#include <QList>
#include <QString>

namespace Kestrova::Testing {

class ResourceKeyScanner
{
public:
    struct Use
    {
        QString Key;
        QString File;
        int Line = 0;
        // The function or name the key was handed to.
        QString Through;
    };

    // A C++ or QML source; the path is relative to the tree, and its folder
    // is the reach of the helpers it defines.
    void Add(const QString& path, const QString& text);
    QList<Use> Uses() const;

    // The text with its comments blanked, string literals and line breaks kept.
    static QString WithoutComments(const QString& text);

private:
    struct Source
    {
        QString Path;
        QString Folder;
        QString Text;
    };

    QList<Source> _sources;
};

} // namespace Kestrova::Testing
