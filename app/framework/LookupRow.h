#pragma once
// One lookup row of a form, built in one call: the caption, the code box, the browse
// button and the description label, and the zoom and "Nuovo" buttons when named, laid
// in one line of the form layout with the objectNames the window passes, and the
// LookupField over them.
//
//   m_unita = addLookupRow(fieldsLayout(), {QStringLiteral("Unità di Mis."), QStringLiteral("txtUnitaMisura"),
//                                           QStringLiteral("lblUnitaMisura"), QStringLiteral("cmdSfoglia_1")},
//                          validaUnitaMisura, search).field;

#include "LookupField.h"

#include <QString>

class QFormLayout;
class QPushButton;

struct LookupRowSpec {
    QString caption;
    QString box;
    QString label;
    QString button;           // the browse button
    int maxLength = 0;        // the code box's, 0: the default
    bool buttonFirst = false; // the browse button before the box
    bool ownWidget = false;   // the line is a widget of its own, its browse button out of the Tab order
    QString zoom = {};        // a zoom button "..." after the label; none when empty
    QString newButton = {};   // a "Nuovo" button after the label, as "Nuovo" in the search; none when empty
};

struct LookupRow {
    LookupField *field = nullptr;
    QPushButton *zoom = nullptr;
    QPushButton *newButton = nullptr;
};

LookupRow addLookupRow(QFormLayout *layout, const LookupRowSpec &design, LookupField::Validator validator,
                       LookupField::Search search = {});
