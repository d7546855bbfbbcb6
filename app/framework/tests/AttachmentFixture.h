#pragma once
// The fixture of the attachment pane tests: a stand-in owner (its record ID and write
// right) holding a pane over one of the six settings, temporary roots and source files,
// and readers of the table's rows.

#include "TestSession.h"

#include <AttachmentList.h>
#include <AttachmentPane.h>
#include <Globals.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

namespace zelmor::test {

// The window a pane serves: its record shown and the user's write right.
class AttachmentOwner : public QWidget {
public:
    explicit AttachmentOwner(AttachmentSettings settings)
    {
        setObjectName(settings.windowName);
        settings.ownerId = [this] { return rid; };
        settings.canWrite = [this] { return write; };
        pane = new AttachmentPane(std::move(settings), this);
        resize(600, 400);
    }

    QStringList shown() const
    {
        QStringList names;
        for (int i = 0; i < pane->list()->topLevelItemCount(); ++i)
            names << pane->list()->topLevelItem(i)->text(0);
        return names;
    }
    QTreeWidgetItem *item(const QString &text) const
    {
        const auto found = pane->list()->findItems(text, Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Makes the entry named text the only selected and the current one.
    void select(const QStringList &texts) const
    {
        pane->list()->clearSelection();
        for (const QString &text : texts) {
            if (QTreeWidgetItem *i = item(text)) {
                pane->list()->setCurrentItem(i, 0, QItemSelectionModel::Select);
                i->setSelected(true);
            }
        }
    }
    bool enabled(const QString &key) const { return pane->button(key) && pane->button(key)->isEnabled(); }
    QString states(const QStringList &keys) const
    {
        QString s;
        for (const QString &key : keys)
            s += enabled(key) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }

    qint32 rid = 12;
    bool write = true;
    AttachmentPane *pane = nullptr;
};

// Source files to attach, outside every root.
class SourceFiles {
public:
    QString make(const QString &name, const QByteArray &content = "dati")
    {
        return write(m_dir.filePath(name), content);
    }
    // Any file, its folders made.
    static QString write(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Contacts 12 and 13 with the contacts' pane of contact 12 over the root
// "<temporary>/Allegati" (not made yet).
struct Contacts {
    explicit Contacts(TestSession &session)
    {
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Denominazione) VALUES (12, 'Dodici')"));
        session.exec(QStringLiteral("INSERT INTO Contatti (RID, Denominazione) VALUES (13, 'Tredici')"));
        PathAllegati = root.path() + QStringLiteral("/Allegati");
        AppName = QStringLiteral("Prova");
    }
    ~Contacts() { PathAllegati.clear(); }
    QTemporaryDir root;
    AttachmentOwner owner{AttachmentSettings::contacts()};
    SourceFiles sources;
};

inline QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "NomeFile|Percorso|Cartella|Descrizione" of a tree table's rows, by NomeFile.
inline QStringList treeRows(TestDatabase &db, const QString &table)
{
    QStringList rows;
    const auto rs = ado::Recordset::open(
        QStringLiteral("SELECT NomeFile, Percorso, Cartella, Descrizione FROM %1 ORDER BY NomeFile").arg(table),
        db.connection());
    for (; !rs->eof(); rs->MoveNext())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(rs->value(0).toString(), rs->value(1).toString())
                    .arg(rs->value(2).toInt())
                    .arg(rs->value(3).toString());
    return rows;
}

inline QStringList column(TestDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QStringList out;
    const auto rs = ado::Recordset::open(sql, db.connection(), values);
    for (; !rs->eof(); rs->MoveNext())
        out << rs->value(0).toString();
    return out;
}

// Sorted here: the engines order text without regard to case.
inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Drops local files on the list as a desktop does: the drag enters, then drops.
inline bool dropOn(AttachmentList *list, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    return enter.isAccepted();
}

// The names the pane's list shows, in its order.
inline QStringList shownNames(const AttachmentPane *pane)
{
    QStringList names;
    for (int i = 0; i < pane->list()->topLevelItemCount(); ++i)
        names << pane->list()->topLevelItem(i)->text(0);
    return names;
}

// Selects the rows of these names alone, the last one current.
inline void selectNames(const AttachmentPane *pane, const QStringList &names)
{
    pane->list()->clearSelection();
    for (const QString &name : names) {
        const auto found = pane->list()->findItems(name, Qt::MatchExactly, 0);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        pane->list()->setCurrentItem(found.first(), 0, QItemSelectionModel::Select);
        found.first()->setSelected(true);
    }
}

inline QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace zelmor::test
