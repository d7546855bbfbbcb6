#include "frmPianoConti.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

frmPianoConti::frmPianoConti(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmPianoConti"));
    setTable(QStringLiteral("PianoConti"));
    // A blank record keeps the caption of the account shown before.
    setCaption(Caption{
        QStringLiteral("Piano dei Conti"), QStringLiteral("Conto: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
    fraMain()->setTitle(QStringLiteral("Piano dei Conti"));
    resize(8970 / 15, 2550 / 15);
    auto *hint = new QLabel(QStringLiteral("00 000 000 (Mastro | Conto | Sottoconto)"), fraMain());
    hint->setObjectName(QStringLiteral("lblFormato"));
    fieldsLayout()->insertRow(1, QString(), hint);
    // A new conto needs only its mastro; a sottoconto its mastro and its conto.
    setCodeLevels({{{2, QStringLiteral("Mastro")}, {5, QStringLiteral("Conto")}, {8}},
                   QStringLiteral("Formato Codice Errato!\nMASTRO  = 2 Caratteri\nCONTO = 3 Caratteri\nSOTTOCONTO = "
                                  "3 Caratteri"),
                   QStringLiteral("Attenzione! Il codice inserito non è valido: \nMastro e/o Conto non trovati."),
                   QStringLiteral("Impossibile eliminare il conto: esistono conti o sottoconti che ne dipendono.")});
    // The account tree is shown on the account shown; the account it holds when its run
    // ends is the one chosen (or still the one passed in).
    setBrowseWindow(QStringLiteral("frmRicercaConto"), "RIDConto");
}

bool frmPianoConti::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmPianoConti"), request);
}

// A find lists the matching accounts in the order the server gives.
BoundSql frmPianoConti::findStatement() const
{
    const BoundSql criteria = fields().criteria();
    QString sql = QStringLiteral("SELECT RID FROM PianoConti");
    if (!criteria.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + criteria.sql;
    return {sql, criteria.values};
}
