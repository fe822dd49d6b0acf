/*
 * Holds the facts of one document as plain members, written through the IDocInfoProxy setters and
 * read through const getters. A setter passes its member and a property name to SetProperty, and
 * Bindings offers the getters to QML under those same names. Nothing is computed or checked here:
 * a value is kept as it was given.
 */
#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IDocInfoProxy.h"

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

// The document-information menu's values, for binding. They stay until new
// ones come; Clear empties them when no document is left to describe.
class DocInfoProxy final : public Shared::Foundation::NotifyBase, public IDocInfoProxy
{
public:
    DocInfoProxy() = default;

    // The owner; not used here.
    IDocInfoDelegate* Delegate = nullptr;

    const QString& FileFolder() const { return _fileFolder; }
    std::uint64_t FileSize() const { return _fileSize; }
    std::int32_t PageCount() const { return _pageCount; }
    const QString& DocumentTitle() const { return _documentTitle; }
    const QString& DocAuthor() const { return _docAuthor; }
    const QDateTime& DateCreated() const { return _dateCreated; }
    const QDateTime& DateModified() const { return _dateModified; }
    bool IsPasswordProtected() const { return _isPasswordProtected; }
    const QString& Name() const { return _name; }

    // The text passed to SetProperty has to stay equal to the name registered in Bindings; with a
    // different one, a view bound to the property would not be told of the change.
    void SetPageCount(std::int32_t value) override { SetProperty(_pageCount, value, "PageCount"); }
    void SetFileFolder(QString value) override { SetProperty(_fileFolder, std::move(value), "FileFolder"); }
    void SetFileSize(std::uint64_t value) override { SetProperty(_fileSize, value, "FileSize"); }
    void SetDocumentTitle(QString value) override { SetProperty(_documentTitle, std::move(value), "DocumentTitle"); }
    void SetDateModified(QDateTime value) override { SetProperty(_dateModified, std::move(value), "DateModified"); }
    void SetDateCreated(QDateTime value) override { SetProperty(_dateCreated, std::move(value), "DateCreated"); }
    void SetName(QString value) override { SetProperty(_name, std::move(value), "Name"); }
    // The interface says Author, but the member and the property are DocAuthor, so bindings have
    // to use DocAuthor.
    void SetAuthor(QString value) override { SetProperty(_docAuthor, std::move(value), "DocAuthor"); }
    void SetIsPasswordProtected(bool value) override
    {
        SetProperty(_isPasswordProtected, value, "IsPasswordProtected");
    }

    // Every value back to its start.
    void Clear();

    static const Shared::Foundation::Qml::BindingTable<DocInfoProxy>& Bindings();

private:
    // Strings start null, dates invalid and numbers at 0, which is also what Clear writes, so a
    // new object and a cleared one look the same.
    QString _fileFolder;
    std::uint64_t _fileSize = 0;
    std::int32_t _pageCount = 0;
    QString _documentTitle;
    QString _docAuthor;
    QDateTime _dateCreated;
    QDateTime _dateModified;
    bool _isPasswordProtected = false;
    QString _name;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
