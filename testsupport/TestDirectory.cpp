/*
 * Builds file trees inside a temporary directory for tests. file and dir return the object, so
 * calls can be chained. A file or folder that cannot be made is recorded as a test failure through
 * QTest::qFail instead of being thrown. Only a directory that cannot be created in the constructor
 * throws.
 */
#include "testsupport/TestDirectory.h"

#include "base/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace Orv::Test {

namespace {

bool makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    // qFail records the failure on the running test but returns normally. Callers therefore go on,
    // and file still returns *this.
    QTest::qFail(qPrintable(QStringLiteral("cannot make the folder %1").arg(path)), __FILE__, __LINE__);
    return false;
}

} // namespace

TestDirectory::TestDirectory()
{
    if (!m_dir.isValid())
        throw EOrvIoError(QStringLiteral("Dočasný adresář nelze vytvořit."), m_dir.errorString());
}

TestDirectory &TestDirectory::file(const QString &relative, const QByteArray &content)
{
    const QString full = filePath(relative);
    // Example: "a/b/c.txt" first makes the folders up to "a/b", then writes the file. If the
    // folder fails, no write is tried.
    if (makeFolder(QFileInfo(full).path()))
        (void)writeFile(full, content); // a failure is recorded for the test
    return *this;
}

TestDirectory &TestDirectory::dir(const QString &relative)
{
    makeFolder(filePath(relative));
    return *this;
}

QByteArray TestDirectory::read(const QString &relative) const
{
    return readFile(filePath(relative));
}

bool TestDirectory::exists(const QString &relative) const
{
    return QFileInfo::exists(filePath(relative));
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncate replaces any earlier content. A short write counts as a failure just like a failed
    // open.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size())
        return true;
    QTest::qFail(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, file.errorString())), __FILE__, __LINE__);
    return false;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace Orv::Test
