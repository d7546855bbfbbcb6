#pragma once
// Combo boxes and list boxes filled from a query: each entry keeps a record ID as its
// item datum (Qt::UserRole).

#include <QString>

class QComboBox;
class QListWidget;

// Appends one entry per row of a two- or three-column query (ID, text[, selected]);
// the entries already there stay. Only a third column true for a row selects: the
// last such row wins; otherwise the selection stays as it was.
void fillComboBox(QString &sSql, QComboBox *cmb);
// The selected entry's ID as decimal text, "Null" with no entry selected (it goes
// straight into built SQL); the empty text after a failure.
QString getItemData(QComboBox *cmb);
// Selects the first entry whose ID is lID; an ID of 0 or less clears the selection;
// an ID that no entry holds leaves the selection alone.
void setControlItem(QComboBox *cmb, qint32 lID);
void setControlItem(QListWidget *lst, qint32 lID);
// Opens the combo box's drop-down list.
void showComboDropDown(QComboBox *cmb);
