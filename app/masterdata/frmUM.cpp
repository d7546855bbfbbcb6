/*
 * Sets up a code-table editor for the units of measure with three additional codes beside code and
 * description. The constructor creates the boxes and declares them to CodeTableForm as text fields
 * of the table UnitaMisura. For a search, findStatement combines the criteria of the base fields
 * with conditions on two of those codes.
 */
#include "frmUM.h"

#include <CharacterCap.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

frmUM::frmUM(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmUM"));
    // Gives 598 by 222 pixels.
    resize(8970 / 15, 3330 / 15);
    fraMain()->setTitle(QStringLiteral("UnitaMisura"));
    kt::setCharacterCap(txtCodice(), 10);
    kt::setCharacterCap(txtDescrizione(), 50);
    // Builds one capped box with its labelled row and returns it for the member; the order of the
    // calls below is the order of the rows on the form.
    const auto addCode = [this](const char *name, const QString &label) {
        auto *box = new QLineEdit(fraMain());
        box->setObjectName(QLatin1String(name));
        kt::setCharacterCap(box, 10);
        fieldsLayout()->addRow(label, box);
        return box;
    };
    txtCodiceACCA = addCode("txtCodiceACCA", QStringLiteral("Codice ACCA"));
    txtCodiceMetel = addCode("txtCodiceMetel", QStringLiteral("Codice METEL"));
    txtCodiceTesto = addCode("txtCodiceTesto", QStringLiteral("Codice Testo"));
    fields().text(QStringLiteral("CodiceACCA"), QStringLiteral("Codice ACCA"), txtCodiceACCA);
    fields().text(QStringLiteral("CodiceMETEL"), QStringLiteral("Codice METEL"), txtCodiceMetel);
    fields().text(QStringLiteral("CodiceTESTO"), QStringLiteral("Codice Testo"), txtCodiceTesto);
    setTable(QStringLiteral("UnitaMisura"));
    // A blank record keeps the caption of the unit shown before.
    setCaption(Caption{
        QStringLiteral("UnitaMisura"), QStringLiteral("UnitaMisura: "), QStringLiteral("DESCRIZIONE"), 0, {}, true});
    fitDesignToFields();
}

bool frmUM::startMe(const OpenRequest &request)
{
    return start(QStringLiteral("frmUM"), request);
}

// Code and description begin with the typed text; a layout code matches whole.
BoundSql frmUM::findStatement() const
{
    // Statement text and values come as a pair: each ? in the text takes the next value, so
    // additions to one must follow the order of the other.
    const BoundSql typed = fields().criteria();
    QStringList conditions;
    SqlValues values = typed.values;
    if (!typed.sql.isEmpty())
        conditions << typed.sql;
    // A blank box adds nothing. With "MQ" in the first box alone, "CodiceACCA = ?" is appended
    // with the value "MQ", after the conditions already typed.
    for (const auto &[column, box] : {std::pair{QStringLiteral("CodiceACCA"), txtCodiceACCA},
                                      std::pair{QStringLiteral("CodiceMETEL"), txtCodiceMetel}}) {
        if (box->text().trimmed().isEmpty())
            continue;
        conditions << column + QStringLiteral(" = ?");
        values << box->text();
    }
    QString sql = QStringLiteral("SELECT RID FROM UnitaMisura");
    // With nothing typed there is no WHERE at all, and the search returns every unit in code
    // order.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return {sql + QStringLiteral(" ORDER BY CODICE"), values};
}
