// The municipality pickers of the office and the home address.

#include "frmContatti.h"

#include <MunicipalityPicker.h>

#include <QLineEdit>

// Gives each address its own picker over postcode, city and province. The boxes are found by
// object name, so the pages must exist before this runs.
void frmContatti::connectComuni()
{
    const auto picker = [this](const char *cap, const char *city, const char *province) {
        new MunicipalityPicker(*this, findChild<QLineEdit *>(QLatin1String(cap)),
                               findChild<QLineEdit *>(QLatin1String(city)),
                               findChild<QLineEdit *>(QLatin1String(province)));
    };
    // The capital T matches the box's object name; the lookup is case-sensitive.
    picker("TxtCAP", "txtCitta", "txtProvincia");
    picker("txtCAPCasa", "txtCittaCasa", "txtProvinciaCasa");
}
