#pragma once
// Rows of a record window's form that are declared fields: each lays its widget (a line
// box, a check box, a lookup row) with its caption and objectName and declares its field
// in the window's table in the same call, so a column, its widget and its caption are
// written once. The fields come in the order of the rows.
//
//   const TextRow kRecapiti[] = {{"Email", "txtEmail", "E-mail"},
//                                {"CodiceFiscale", "txtCodiceFiscale", "Codice Fiscale", TextRow::Upper}};
//   addTextRows(indirizzi, fields(), kRecapiti);
//   chkPrivato = addFlagRow(generale, fields(), "Privato", "chkPrivato", "Privato");
//   m_nazione = addLookupFieldRow(indirizzi, fields(), {"Nazione", "txtNazione", ...}, "FK_Nazione", validaNazione,
//                                 search).field;  // then .joins("Nazioni n") on the declared field

#include "LookupRow.h"
#include "RecordFields.h"

#include <QList>

#include <span>

class QCheckBox;
class QFormLayout;
class QLineEdit;

struct TextRow {
    enum Flag { None = 0, Findable = 1, Upper = 2, Mandatory = 4 };
    const char *column;
    const char *name;    // the box's objectName
    const char *caption; // the row's caption
    int flags = Findable;
    const char *label = nullptr; // the field's label in the messages; null: the column
};

// Lays one line box per row (a text field, typed letters as capitals with Upper) and
// answers the boxes in the order of the rows.
QList<QLineEdit *> addTextRows(QFormLayout *layout, RecordFields &fields, std::span<const TextRow> rows);
// A check box with its caption as its text, on a row of its own: a flag field labelled
// by the caption, written as trueValue or 0.
QCheckBox *addFlagRow(QFormLayout *layout, RecordFields &fields, const QString &column, const QString &name,
                      const QString &caption, int trueValue = -1);

struct LookupFieldRow {
    LookupField *field = nullptr;
    RecordField *declared = nullptr;
};
// A lookup row (LookupRow.h) and its lookup field in the column, labelled by the caption.
LookupFieldRow addLookupFieldRow(QFormLayout *layout, RecordFields &fields, const LookupRowSpec &design,
                                 const QString &column, LookupField::Validator validator,
                                 LookupField::Search search = {});
