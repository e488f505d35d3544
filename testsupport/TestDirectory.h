#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace Orv::Test {

// A temporary directory whose files a test writes in code, removed with the object.
// Relative paths name files below it; writing makes the folders on the way. A file or
// folder that cannot be made is a failure of the running test (naming it); the directory
// itself failing throws EOrvIoError.
class TestDirectory
{
public:
    TestDirectory();

    QString path() const { return m_dir.path() + u'/'; } // with a trailing "/"
    QString filePath(const QString &relative) const { return path() + relative; }

    TestDirectory &file(const QString &relative, const QByteArray &content);
    TestDirectory &dir(const QString &relative);
    QByteArray read(const QString &relative) const; // empty when the file cannot be read
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

// Writes `content` to `path`, replacing the file. False when it cannot, which is then a
// failure of the running test naming the file: call it as QVERIFY(writeFile(...)).
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &content);
// The file's content; empty when it cannot be read.
QByteArray readFile(const QString &path);

} // namespace Orv::Test
