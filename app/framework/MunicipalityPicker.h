#pragma once
// The municipality pick of an address: each time the user leaves the city box (changed
// or not, never a condition of the save) the pick list offers the first 100
// municipalities, by name, whose name begins with the city's text; the one chosen
// fills postal code, city and province. Esc leaves the typed text as it is.
//
//   new MunicipalityPicker(*this, txtCAP, txtCitta, txtProvincia);

#include <QObject>
#include <QPointer>

class QLineEdit;
class RecordFormBase;

class MunicipalityPicker : public QObject {
    Q_OBJECT
public:
    MunicipalityPicker(RecordFormBase &form, QLineEdit *cap, QLineEdit *city, QLineEdit *province);

    // getComune: the pick list and the answer, as leaving the city runs them.
    void pick();

private:
    RecordFormBase &m_form;
    QPointer<QLineEdit> m_cap;
    QPointer<QLineEdit> m_city;
    QPointer<QLineEdit> m_province;
};
