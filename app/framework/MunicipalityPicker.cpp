/*
 * Fills an address from a list of municipalities when the user leaves the city box: the leave
 * check runs pick(), which queries by the city's text and writes the chosen row over the boxes.
 */
#include "MunicipalityPicker.h"

#include "RecordFormBase.h"
#include "frmElenco.h"

#include <Globals.h>
#include <LikeText.h>

#include <QLineEdit>

MunicipalityPicker::MunicipalityPicker(RecordFormBase &form, QLineEdit *cap, QLineEdit *city, QLineEdit *province)
    : QObject(&form), m_form(form), m_cap(cap), m_city(city), m_province(province)
{
    form.addLeaveCheck(
        city,
        [this] {
            pick();
            return true;
        },
        false);
}

// The pick list's answer is the chosen row read again: RID, name, post code, province,
// each followed by the separator.
void MunicipalityPicker::pick()
{
    if (!m_cap || !m_city || !m_province)
        return;
    QString sql = QStringLiteral("SELECT TOP 100 RID, DESCRIZIONE, CAP, PROVINCIA FROM COMUNI WHERE ") +
                  likeBound(QStringLiteral("DESCRIZIONE")) + QStringLiteral(" ORDER BY DESCRIZIONE");
    QString caption = QStringLiteral("Seleziona Elenco");
    QString keyField = QStringLiteral("RID");
    bool simpleSelection = false;
    frmElenco list(&m_form);
    list.startMe(sql, caption, keyField, simpleSelection, {likeStartsWithValue(m_city->text())});
    const QString answer = list.selectedValues;
    // An empty separator would make split() cut the answer into single characters.
    if (answer.isEmpty() || SEP_SQL.isEmpty())
        return;
    // The indexes follow the SELECT, so a column moved there must be moved here; value() gives an
    // empty text for a missing part.
    const QStringList parts = answer.split(SEP_SQL);
    m_cap->setText(parts.value(2));
    m_city->setText(parts.value(1));
    m_province->setText(parts.value(3));
}
