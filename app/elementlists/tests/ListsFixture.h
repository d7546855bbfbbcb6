#pragma once
// What the list tests share: a session on the row's engine (the framework tests'
// TestSession) with every list registered and viewable, and a list read from a real
// element list window: headers, row keys, cells, caption, and each row's icon key
// (the window shows the picture only, so the key is taken from the filler itself).

#include "TestSession.h"

#include <CAdoSqlServer.h>
#include <CLog.h>
#include <ElementListFillers.h>
#include <ElementListRegistration.h>
#include <Globals.h>
#include <TestResponder.h>
#include <frmElementList.h>

#include <QAbstractItemModel>
#include <QStringList>
#include <QTreeView>

namespace lists
{

struct Row {
    QString key;
    QString icon;
    QStringList cells; // the shown columns' cells, the first one the row's text
};

struct List {
    QString caption;
    QStringList headers;
    QList<Row> rows;

    QStringList column(int c) const
    {
        QStringList out;
        for (const Row &row : rows)
            out << row.cells.value(c);
        return out;
    }
    QStringList keys() const
    {
        QStringList out;
        for (const Row &row : rows)
            out << row.key;
        return out;
    }
    QStringList icons() const
    {
        QStringList out;
        for (const Row &row : rows)
            out << row.icon;
        return out;
    }
};

class Lists
{
public:
    explicit Lists(zelmor::test::TestSession &session)
    {
        registerElementListFillers();
        for (const char *window :
             {"frmContatti", "frmGare", "frmLavoriPrivati", "frmProtocollo", "frmProtocolloContabile", "frmDocumento",
              "frmVeicoli", "frmCertificatoConformita", "frmPorteTagliaFuoco"})
            session.grant(QLatin1String(window), QStringLiteral("1000"));
        mLog = &m_log;
        QObject::connect(&m_log, &CLog::evtNewError, &m_log,
                         [this](const QString &block) { m_reported << block.split(QChar(0x00A6)).value(1); });
    }
    ~Lists()
    {
        mLog = nullptr;
        ElementListFillers::instance().unregisterAll();
    }
    Lists(const Lists &) = delete;
    Lists &operator=(const Lists &) = delete;

    // The tree node's list (a double key when the double table serves the prefix).
    List open(const QString &key, const QString &nodeText = QStringLiteral("Nodo"), const QString &parentText = {})
    {
        const auto &fillers = ElementListFillers::instance();
        const bool doubleKey = bool(fillers.filler(ElementListFillers::Double, key));
        frmElementList w;
        w.startMe(key, nodeText, parentText, doubleKey);
        ElementListRequest request{key, nodeText, parentText, {}, {}};
        return read(w, fillers.filler(doubleKey ? ElementListFillers::Double : ElementListFillers::Single, key),
                    request);
    }
    List search(qint32 kind, const BoundSql &where)
    {
        frmElementList w;
        w.startFromRicerca(where.sql, QStringLiteral("Ricerca"), kind, where.values);
        ElementListRequest request;
        request.where = where.sql;
        request.whereValues = where.values;
        return read(w, ElementListFillers::instance().search(kind), request);
    }
    // The procedures that reported an error, in order.
    const QStringList &reported() const { return m_reported; }

private:
    static List read(frmElementList &w, const ElementListFiller &filler, const ElementListRequest &request)
    {
        List list;
        list.caption = w.windowTitle();
        const QAbstractItemModel *model = w.list()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            list.headers << model->headerData(c, Qt::Horizontal).toString();
        for (int i = 0; i < model->rowCount(); ++i) {
            Row row;
            row.key = model->index(i, 0).data(Qt::UserRole).toString();
            for (int c = 0; c < model->columnCount(); ++c)
                row.cells << model->index(i, c).data().toString();
            list.rows << row;
        }
        const QStringList icons = iconsOf(filler, request);
        for (int i = 0; i < list.rows.size(); ++i)
            list.rows[i].icon = icons.value(i);
        return list;
    }
    static QStringList iconsOf(const ElementListFiller &filler, const ElementListRequest &request)
    {
        QStringList icons;
        try {
            const ElementListFill fill = filler(request);
            const AdoRecordset rs = mAdo->getNewRecordset(fill.sql, fill.values, QStringLiteral("test"));
            for (rs->MoveFirst(); rs && !rs->eof(); rs->MoveNext())
                icons << (fill.iconOf ? fill.iconOf(*rs) : fill.icon);
        } catch (const std::exception &) {
            // No list: no icons.
        }
        return icons;
    }

    CLog m_log;
    QStringList m_reported;
    zelmor::ui::TestResponder m_responder;
    zelmor::test::ErrorWindowCloser m_closer;
};

// A quoted SQL text, or NULL for a null QString.
inline QString lit(const QString &text)
{
    return text.isNull() ? QStringLiteral("NULL")
                         : QStringLiteral("'%1'").arg(QString(text).replace(u'\'', QStringLiteral("''")));
}

// The RID of the row the statement selects.
inline qint32 rid(zelmor::test::TestSession &s, const QString &sql)
{
    return s.scalar(sql).toInt();
}

} // namespace lists
