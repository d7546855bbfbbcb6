// The statement print of the account statement window: the grid's rows as the user's
// scratch rows of TMP_ESTRATTO, the period's bar code and the chosen design in a new
// preview with the filters in use.

#include "frmEstrattoConto.h"

#include <AdoTransaction.h>
#include <BarCode.h>
#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CSecurity.h>
#include <ModelGrid.h>
#include <ChildGrid.h>
#include <ErrorReporter.h>
#include <Folders.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <Money.h>
#include <PrintFilters.h>
#include <SqlBatch.h>
#include <SqlConditions.h>
#include <VbDates.h>
#include <VbFormat.h>
#include <VbNumbers.h>
#include <WindowRegistry.h>
#include <WindowRights.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

namespace {

// Passed to the rights check, the error guard and the caller label, so the three agree on the
// window's name.
const QString kName = QStringLiteral("frmEstrattoConto");

// The grid's own cells: empty, or a number, a date or an amount as the window wrote it.
QVariant numberOrNull(const QString &cell)
{
    return cell.isEmpty() ? QVariant() : QVariant(zelmor::vb::CLng(cell));
}

// An empty cell stays null, so a row without a day is stored without one and does not depend on
// how CDate would read empty text.
QVariant dayOrNull(const QString &cell)
{
    return cell.isEmpty() ? QVariant() : dateOrNull(zelmor::vb::CDate(cell));
}

// The grid holds amounts as text, so they are read back through Money and not through a
// floating-point number.
QVariant amountOrNull(const QString &cell)
{
    return cell.isEmpty() ? QVariant() : zelmor::vb::Money::fromText(cell).toVariant();
}

// Format works on a date with a time, so the day is given midnight first.
QString dayText(const QDate &day, const QString &pattern)
{
    return zelmor::vb::Format(QDateTime(day, QTime(0, 0)), pattern);
}

} // namespace

// The values of each row must keep the order of the column list in startReport's INSERT, because
// they are bound by position. Row 0 holds the grid's headings, so reading starts at row 1.
QList<QVariantList> frmEstrattoConto::scratchRows(const QString &key) const
{
    QList<QVariantList> rows;
    rows.reserve(flxConto->rows());
    // A statement's lines share few days: each day's text is read once.
    QHash<QString, QVariant> days;
    // The cache key is the cell's text, so an empty cell is cached too, as a null. With 300 lines
    // over 20 days, CDate runs about 20 times instead of 600.
    const auto day = [&](const QString &cell) {
        auto found = days.constFind(cell);
        if (found == days.constEnd())
            found = days.insert(cell, dayOrNull(cell));
        return *found;
    };
    for (int r = 1; r < flxConto->rows(); ++r) {
        const auto cell = [&](int column) { return flxConto->textMatrix(r, column); };
        // Grid columns 1 and 10 have no place in TMP_ESTRATTO and are skipped: column 9 goes to
        // Riferimento and column 11 to CANTIERE.
        rows.append({key, numberOrNull(cell(0)), day(cell(2)), day(cell(3)), cell(4), cell(5), cell(6),
                     amountOrNull(cell(7)), cell(8), cell(9), cell(11)});
    }
    return rows;
}

QString frmEstrattoConto::filterText() const
{
    QStringList lines{QStringLiteral("Data inizio: ") + formattaData(dtpDataInizio->date().startOfDay()) +
                      QStringLiteral("  -  Data Fine: ") + formattaData(dtpDataFine->date().startOfDay())};
    // The lookups give the description shown beside the code, the text boxes what was typed. Empty
    // filters are dropped below, so with no filter set the period line stands alone.
    const std::pair<const char *, QString> filters[] = {
        {"Conto: ", m_conto->label()->text()},
        {"Causale: ", m_causale->label()->text()},
        {"Contropartita: ", m_contropartita->label()->text()},
        {"Cantiere: ", m_cantiere->label()->text()},
        {"Descrizione: ", txtDescrizione->text()},
        {"Riferimenti: ", txtRiferimenti->text()},
        {"Codice Partita: ", txtCodicePartita->text()},
    };
    for (const auto &[heading, value] : filters)
        if (!value.isEmpty())
            lines << QLatin1String(heading) + value;
    return filterFormula(QStringLiteral("FILTRI"), lines);
}

// The key's rows are replaced in one transaction: a failure keeps the earlier ones.
void frmEstrattoConto::startReport()
{
    // The returns below leave just the lambda, so the cursor is restored after a refusal or a
    // failed step too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    guarded(kName, "startReport", [&] {
        if (!printGranted(kName))
            return false;
        if (!mAdo)
            return false;
        const QString key = printScratchKey();
        const QString label = callerLabel(kName, "startReport");
        {
            // The block ends the transaction before the bar code and the preview, so the report
            // finds committed rows.
            AdoTransaction transaction(*mAdo, label);
            if (!transaction)
                return false;
            if (!mAdo->executeSQL(QStringLiteral("DELETE FROM TMP_ESTRATTO WHERE COMPUTER = ?"), {key}, label))
                return false;
            const SqlBatch insert{QStringLiteral("INSERT INTO TMP_ESTRATTO (COMPUTER, Prog, Data, DataValuta, Causale, "
                                                 "Contropartita, Conto, Importo, Descrizione, Riferimento, CANTIERE) "
                                                 "VALUES "),
                                  // Statements of 64 rows: SQLite slows down on longer ones.
                                  QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), QString(), 64};
            const QList<QVariantList> rows = scratchRows(key);
            // An empty grid skips the insert but still commits the delete, so rows of an earlier
            // print do not show up again.
            if (!rows.isEmpty() && !mAdo->executeBatch(insert, rows, label).ok())
                return false;
            if (!transaction.commit())
                return false;
        }
        const QDate first = dtpDataInizio->date();
        const QDate last = dtpDataFine->date();
        const QString info = QStringLiteral("Estratto Conto: periodo ") + formattaData(first.startOfDay()) +
                             QStringLiteral(" - ") + formattaData(last.startOfDay());
        // A period from 1 to 31 March of a year ending in 24 gives ESC-010324-310324.
        const QString code = QStringLiteral("ESC-") + dayText(first, QStringLiteral("ddmmyy")) + u'-' +
                             dayText(last, QStringLiteral("ddmmyy"));
        if (!setBarCodeToPrint(code, -1, info, key))
            return false;
        // The selection formula takes the key as a quoted literal, not as a bound value, so an
        // apostrophe in it is doubled: PC'1 becomes 'PC''1'.
        QString quotedKey = key;
        quotedKey.replace(u'\'', QStringLiteral("''"));
        OpenRequest request;
        request.text = folderPath(PathReports) + u'/' + cmbReport->currentText();
        request.caption = QStringLiteral("Estratto Conto");
        request.selection = QStringLiteral("{TMP_ESTRATTO.Computer} = '") + quotedKey + u'\'';
        request.formulas = filterText();
        WindowRegistry::instance().open(QStringLiteral("frmPreview"), WindowRegistry::New, request);
        return true;
    });
    QApplication::restoreOverrideCursor();
}
