// The municipality picker of the office and the home address: leaving the city by the
// user lists the municipalities whose name begins with its text.

#include "frmContatti.h"

#include <Globals.h>
#include <LikeText.h>
#include <frmElenco.h>

#include <QLineEdit>

void frmContatti::connectComuni()
{
    const auto picker = [this](const char *cap, const char *city, const char *province) {
        auto *capBox = findChild<QLineEdit *>(QLatin1String(cap));
        auto *cityBox = findChild<QLineEdit *>(QLatin1String(city));
        auto *provinceBox = findChild<QLineEdit *>(QLatin1String(province));
        // Every leave, changed or not; never a condition of the save.
        addLeaveCheck(
            cityBox,
            [this, capBox, cityBox, provinceBox] {
                getComune(capBox, cityBox, provinceBox);
                return true;
            },
            false);
    };
    picker("TxtCAP", "txtCitta", "txtProvincia");
    picker("txtCAPCasa", "txtCittaCasa", "txtProvinciaCasa");
}

// The pick list's answer is the chosen row read again: RID, name, post code, province,
// each followed by the separator. ESC answers nothing and the typed text stays.
void frmContatti::getComune(QLineEdit *cap, QLineEdit *city, QLineEdit *province)
{
    guarded("getComune", [&] {
        QString sql = QStringLiteral("SELECT TOP 100 RID, DESCRIZIONE, CAP, PROVINCIA FROM COMUNI WHERE ") +
                      likeBound(QStringLiteral("DESCRIZIONE")) + QStringLiteral(" ORDER BY DESCRIZIONE");
        QString caption = QStringLiteral("Seleziona Elenco");
        QString keyField = QStringLiteral("RID");
        bool simpleSelection = false;
        frmElenco list(this);
        list.startMe(sql, caption, keyField, simpleSelection, {likeStartsWithValue(city->text())});
        const QString answer = list.selectedValues;
        if (answer.isEmpty() || SEP_SQL.isEmpty())
            return true;
        const QStringList parts = answer.split(SEP_SQL);
        cap->setText(parts.value(2));
        city->setText(parts.value(1));
        province->setText(parts.value(3));
        return true;
    });
}
