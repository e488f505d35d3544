/*
 * Builds the information tree by walking a page directory recursively. Each subdirectory becomes a
 * folder node, captioned, ordered and hidden by its own ini file. Each page file below the root
 * becomes a leaf titled from its HTML. m_nodes owns every node created, shown or not, while
 * m_topLevel and the children lists hold raw pointers to shown nodes only, so those pointers stay
 * valid until the next clear or build. sortByOrder then orders every level stably by Order, and
 * outline flattens the shown tree into printable lines.
 */
#include "infobrowser/DataInfoTree.h"

#include "infobrowser/HtmlPage.h"

#include "base/IniFile.h"
#include "base/PrintableText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace InfoBrowser {

namespace {

constexpr char FolderIniName[] = "orvantaplus.ini";
constexpr char FolderSection[] = "OrvantaPlus";
constexpr char HideFileSection[] = "HideFile";

QString withSlash(const QString &directory)
{
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

bool isPage(const QFileInfo &file)
{
    // Windows listed "*.htm" with ".html" files too (through their short names).
    const QString suffix = file.suffix().toLower();
    return suffix == u"htm" || suffix == u"html";
}

// Folders are listed by name ignoring case (the order Windows returned them in), then the
// whole tree is sorted stably by Order, so equal orders keep that order.
void sortByOrder(QList<TDataInfoNode *> &nodes)
{
    // Example: folders read as a (Order 1), B (0) and c (1) come out as B, a, c. Pages have Order
    // 0, so they move ahead of any sibling folder with a positive Order.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const TDataInfoNode *a, const TDataInfoNode *b) { return a->order < b->order; });
    for (TDataInfoNode *node : nodes)
        sortByOrder(node->children);
}

void appendOutline(const QList<TDataInfoNode *> &nodes, const QString &root, int level, QStringList &lines)
{
    for (const TDataInfoNode *node : nodes) {
        QString path = node->path;
        // Paths under the root are shown relative: with root "/p/" the folder "/p/a/" prints as
        // "a/".
        if (path.startsWith(root))
            path = path.mid(root.size());
        // The indent is two spaces per level, so a node at level 2 gets four spaces.
        lines << QString(level * 2, u' ') + Orv::printableField(node->caption) + u'\t' + Orv::printableField(path);
        appendOutline(node->children, root, level + 1, lines);
    }
}

} // namespace

DataInfoTree::DataInfoTree() = default;
DataInfoTree::~DataInfoTree() = default;

void DataInfoTree::clear()
{
    m_topLevel.clear();
    m_nodes.clear();
}

void DataInfoTree::build(const QString &rootDirectory)
{
    // clear frees every node, so pointers from an earlier build must not be used after this call.
    clear();
    m_root = withSlash(rootDirectory);
    QStringList visited;
    // visited is shared by the whole walk, so a directory reached twice by different paths is read
    // only the first time.
    readDirectory(m_root, nullptr, visited);
    sortByOrder(m_topLevel);
}

void DataInfoTree::readDirectory(const QString &directory, TDataInfoNode *parent, QStringList &visited)
{
    // A symbolic link back up the tree would otherwise recurse for ever.
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    // A path that cannot be resolved gives an empty canonical name and is skipped.
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited << canonical;

    const QDir dir(directory);
    // Folders and pages of the root go into m_topLevel; deeper ones go into their parent's
    // children.
    QList<TDataInfoNode *> &siblings = parent ? parent->children : m_topLevel;
    const QStringList subdirectories = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subdirectories) {
        const QString path = directory + name + u'/';
        const Orv::IniFile ini(folderIniPath(path));
        auto node = std::make_unique<TDataInfoNode>();
        // The caption comes from DirName in the folder's own ini, else from the directory name.
        node->caption = ini.readString(QLatin1String(FolderSection), QStringLiteral("DirName"));
        if (node->caption.isEmpty())
            node->caption = name;
        node->order = ini.readInteger(QLatin1String(FolderSection), QStringLiteral("Order"), 0);
        node->hidden = ini.readBool(QLatin1String(FolderSection), QStringLiteral("Hide"), false);
        node->path = path;
        node->isFolder = true;
        TDataInfoNode *folder = node.get();
        // Ownership passes to m_nodes before recursing, so a folder that is never shown is still
        // kept and freed with the tree.
        m_nodes.push_back(std::move(node));
        readDirectory(path, folder, visited);
        // A folder is shown only when it is not hidden and has at least one shown child. An empty
        // folder drops out, and so does one whose subfolders all dropped out.
        if (!folder->children.isEmpty() && !folder->hidden)
            siblings << folder;
    }

    // Pages directly in the root directory are not shown.
    if (!parent)
        return;
    const Orv::IniFile ini(folderIniPath(directory));
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        // A page is skipped when its file name is a true key in the folder's HideFile section.
        if (!isPage(file) || ini.readBool(QLatin1String(HideFileSection), file.fileName(), false))
            continue;
        auto node = std::make_unique<TDataInfoNode>();
        // Falls back to the file name when the page has no title or cannot be read.
        node->caption = pageTitle(file.filePath());
        if (node->caption.isEmpty())
            node->caption = file.fileName();
        node->path = directory + file.fileName();
        // Pages that pass the filter follow the folder's subfolders, in name order ignoring case.
        siblings << node.get();
        m_nodes.push_back(std::move(node));
    }
}

QList<TDataInfoNode *> DataInfoTree::folders() const
{
    QList<TDataInfoNode *> result;
    for (const auto &node : m_nodes) {
        // m_nodes holds each folder before its subfolders and its subfolders before its next
        // sibling, so this is depth-first read order.
        if (node->isFolder)
            result << node.get();
    }
    return result;
}

TDataInfoNode *DataInfoTree::firstNode() const
{
    return m_topLevel.isEmpty() ? nullptr : m_topLevel.first();
}

QStringList DataInfoTree::outline() const
{
    QStringList lines;
    appendOutline(m_topLevel, m_root, 0, lines);
    return lines;
}

QString folderIniPath(const QString &directory)
{
    const QDir dir(directory);
    const QStringList candidates = dir.entryList({QLatin1String(FolderIniName)}, QDir::Files | QDir::Hidden);
    // entryList matches ignoring case; prefer the exact name when several exist.
    if (candidates.contains(QLatin1String(FolderIniName)) || candidates.isEmpty())
        return dir.filePath(QLatin1String(FolderIniName));
    return dir.filePath(candidates.first());
}

void writeFolderHidden(const QString &directory, bool hidden)
{
    Orv::IniFile ini(folderIniPath(directory));
    const QString section = QLatin1String(FolderSection);
    const QString key = QStringLiteral("Hide");
    // Writes only on a real change: hiding an already hidden folder, or showing one that has no
    // Hide key, leaves the file untouched.
    if (hidden && !ini.readBool(section, key, false))
        ini.writeBool(section, key, true);
    else if (!hidden && ini.valueExists(section, key))
        ini.deleteKey(section, key);
    if (ini.isModified())
        ini.save();
}

} // namespace InfoBrowser
