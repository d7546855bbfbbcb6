#include "PrimaNota.h"

#include "ErrorReporter.h"
#include "Formatting.h"
#include "NumberingCounter.h"
#include "NumberingSupport.h"

#include <CAdoSqlServer.h>
#include <Dialogs.h>
#include <SqlText.h>
#include <VbErrors.h>
#include <VbNumbers.h>

using zelmor::sqlText;
using zelmor::vb::Money;
using namespace zelmor::common;

namespace {

const QString kDone = QStringLiteral("#");
const QString kNoAccounts = QStringLiteral("Impossibile assegnare i conti DARE/AVERE!");
const QString kCounterName = QStringLiteral("Prima Nota");

QString label(const char *function)
{
    return kModuleBNorv + QLatin1Char('.') + QLatin1String(function);
}

struct Line {
    qint32 account = 0;
    Money amount;
    bool debit = true;
};

// The four lines of an entry, in posting order, from the reason's accounts.
QList<Line> linesOf(const AdoRecordset &rs, Money amount, Money second)
{
    Line debit1{intOrZero(rs->value(QStringLiteral("FK_CONTODARE1"))), amount, true};
    Line debit2{0, Money(), true};
    Line credit1{intOrZero(rs->value(QStringLiteral("FK_CONTOAVERE1"))), amount, false};
    Line credit2{0, Money(), false};
    const qint32 secondDebit = intOrZero(rs->value(QStringLiteral("FK_CONTODARE2")));
    if (secondDebit > 0) {
        debit2 = Line{secondDebit, second, true};
        debit1.amount = amount - second;
    } else {
        const qint32 secondCredit = intOrZero(rs->value(QStringLiteral("FK_CONTOAVERE2")));
        if (secondCredit > 0) {
            credit2 = Line{secondCredit, second, false};
            credit1.amount = amount - second;
        }
    }
    return {debit1, debit2, credit1, credit2};
}

QString lineSql(qint32 entry, const Line &line)
{
    return QStringLiteral("INSERT INTO PrimaNotaDettagli (FK_PrimaNota, FK_Conto, %1) VALUES (%2, %3, %4)")
        .arg(line.debit ? QStringLiteral("Dare") : QStringLiteral("Avere"))
        .arg(entry)
        .arg(line.account)
        .arg(sqlMoney(line.amount));
}

qint32 insertEntry(CAdoSqlServer &ado, qint32 number, qint32 causale, qint32 contatto, const QString &descrizione,
                   const QString &riferimenti, Money importo, const QDateTime &data, const QDateTime &valuta,
                   qint32 pagamento, qint32 banca)
{
    const QStringList values{QString::number(number),
                             ado.getSQLDate(data),
                             ado.getSQLDate(valuta),
                             getIDOrNullStr(QString::number(causale)),
                             getIDOrNullStr(QString::number(contatto)),
                             sqlText(descrizione),
                             sqlText(riferimenti),
                             sqlMoney(importo),
                             getIDOrNullStr(QString::number(pagamento)),
                             getIDOrNullStr(QString::number(banca))};
    QString sql = QStringLiteral("INSERT INTO PrimaNota (Progressivo, Data, DataValuta, FK_Causale, FK_Contatto, "
                                 "Descrizione, Riferimenti, Importo, FK_Pagamento, FK_Banca) VALUES ( ")
                  + values.join(QStringLiteral(", ")) + QStringLiteral(") ");
    return ado.getIDByInsert(sql, label("salvaPrimaNota"), QStringLiteral("RID"), QStringLiteral("PrimaNota"));
}

// The entry keeps its Progressivo, also when its date moves to another year.
bool updateEntry(CAdoSqlServer &ado, qint32 entry, qint32 causale, qint32 contatto, const QString &descrizione,
                 const QString &riferimenti, Money importo, const QDateTime &data, const QDateTime &valuta,
                 qint32 pagamento, qint32 banca)
{
    const QStringList sets{QStringLiteral("Data = ") + ado.getSQLDate(data),
                           QStringLiteral("DataValuta = ") + ado.getSQLDate(valuta),
                           QStringLiteral("FK_Causale = ") + getIDOrNullStr(QString::number(causale)),
                           QStringLiteral("FK_Contatto = ") + getIDOrNullStr(QString::number(contatto)),
                           QStringLiteral("Descrizione = ") + sqlText(descrizione),
                           QStringLiteral("Riferimenti = ") + sqlText(riferimenti),
                           QStringLiteral("Importo = ") + sqlMoney(importo),
                           QStringLiteral("FK_Pagamento = ") + getIDOrNullStr(QString::number(pagamento)),
                           QStringLiteral("FK_Banca = ") + getIDOrNullStr(QString::number(banca))};
    QString sql = QStringLiteral("UPDATE PrimaNota SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE RID = ") + QString::number(entry);
    return ado.executeSQL(sql, label("salvaPrimaNota"));
}

} // namespace

qint32 salvaPrimaNota(qint32 lIDPrimaNota, qint32 lIDCausale, qint32 lIDContatto, const QString &sDescrizione,
                      const QString &sRiferimenti, Money cImporto, const QDateTime &dData,
                      const QDateTime &dDataValuta, Money cImporto2, qint32 lIDPagamento, qint32 lIDBanca)
{
    try {
        CAdoSqlServer &ado = requireAdo();
        qint32 entry = lIDPrimaNota;
        if (entry <= 0) {
            const qint32 number = getNewProgressivoPrimaNota(dData);
            if (number == -1)
                return -1;
            entry = insertEntry(ado, number, lIDCausale, lIDContatto, sDescrizione, sRiferimenti, cImporto, dData,
                                dDataValuta, lIDPagamento, lIDBanca);
            if (entry < 1)
                return -1;
        } else if (!updateEntry(ado, entry, lIDCausale, lIDContatto, sDescrizione, sRiferimenti, cImporto, dData,
                                dDataValuta, lIDPagamento, lIDBanca)) {
            return -1;
        }
        const QString answer = saveDettagliPrimaNota(entry, lIDCausale, cImporto, cImporto2);
        if (answer == kDone)
            return entry;
        if (!answer.isEmpty())
            zelmor::ui::MsgBox(answer, zelmor::ui::vbOKOnly + zelmor::ui::vbCritical);
        return -1;
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("salvaPrimaNota"));
        return -1;
    }
}

QString saveDettagliPrimaNota(qint32 lIDPrimaNota, qint32 lIDCausale, Money cImporto, Money cImporto2)
{
    try {
        CAdoSqlServer &ado = requireAdo();
        QString sql = QStringLiteral("SELECT FK_CONTODARE1, FK_CONTODARE2, FK_CONTOAVERE1, FK_CONTOAVERE2 FROM CAUSALI "
                                     "WHERE RID = ")
                      + QString::number(lIDCausale);
        const AdoRecordset rs = ado.getNewRecordset(sql, label("saveDettagliPrimaNota"));
        if (!rs)
            return QString();
        if (rs->eof())
            return kNoAccounts;
        const QList<Line> lines = linesOf(rs, cImporto, cImporto2);
        if (!ado.executeSQL(QStringLiteral("DELETE FROM PrimaNotaDettagli WHERE FK_PrimaNota = ")
                                + QString::number(lIDPrimaNota),
                            label("saveDettagliPrimaNota")))
            return QString();
        for (const Line &line : lines) {
            if (line.account > 0 && !ado.executeSQL(lineSql(lIDPrimaNota, line), label("saveDettagliPrimaNota")))
                return QString();
        }
        return kDone;
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("saveDettagliPrimaNota"));
        return QString();
    }
}

// The year's row is created with 1 at the first draw, incremented at every other,
// in one step with the read (see drawCounter); no row comes back when the counter
// "Prima Nota" does not exist.
qint32 getNewProgressivoPrimaNota(const QDateTime &dData)
{
    try {
        CAdoSqlServer &ado = requireAdo();
        if (!dData.isValid())
            zelmor::vb::raise(zelmor::vb::err::TypeMismatch);
        const QString year = QStringLiteral("%1").arg(dData.date().year(), 4, 10, QLatin1Char('0'));
        const QString counter = QStringLiteral("(SELECT MIN(N.RID) FROM NUMERATORI N WHERE N.DESCRIZIONE = ?)");
        const CounterStatements statements{
            QStringLiteral("INSERT INTO CONTATORI (NCONTATORE, ANNO, NUMERO, NOTE) SELECT NUMERATORI.RID, ?, 1, ? "
                           "FROM NUMERATORI WHERE NUMERATORI.RID = %1 ON CONFLICT (NCONTATORE, ANNO) "
                           "DO UPDATE SET NUMERO = COALESCE(CONTATORI.NUMERO, 0) + 1 WHERE COALESCE(CONTATORI.NUMERO, 0) < 2147483647")
                .arg(counter),
            QStringLiteral("RETURNING NUMERO"),
            QStringLiteral("SELECT NUMERO FROM CONTATORI WHERE ANNO = ? AND NCONTATORE = %1").arg(counter),
            {year, kCounterName, kCounterName}, {year, kCounterName}};
        return drawCounter(ado, statements, label("getNewProgressivoPrimaNota"));
    } catch (const std::exception &e) {
        logError(e, kModuleBNorv, QStringLiteral("getNewProgressivoPrimaNota"));
        return -1;
    }
}
