#pragma once
// What a record window opens from its fields, whatever its mode: the zoom buttons, each
// opening in a window of its own what a field names (the linked record, a mail to the
// address, the web site), and the "Nuovo" of a lookup, which opens the window of its
// records on a new one through an awaited editor (NewRecordEditor). A zoom's step is
// trapped under the window's name and "cmdZoom_Click".
//
//   zoomToRecord(*this, "cmdZoom_1", "Società", m_societa, "frmContatti");
//   openNewIn(m_pagamento, m_frmPagamenti, "frmPagamenti", request);

#include <OpenRequest.h>

#include <QString>

class LookupField;
class NewRecordEditor;
class QLineEdit;
class QPushButton;
class RecordFormBase;

// A button that takes no focus, on the window until the window lays it.
QPushButton *zoomButton(RecordFormBase &form, const QString &name, const QString &caption);
// Opens the record the lookup names (its ID above 0) in a new window of the type, the
// request's ID that record and no new record started; nothing while it names none.
QPushButton *zoomToRecord(RecordFormBase &form, const QString &name, const QString &caption, LookupField *field,
                          const QString &type, OpenRequest request = {});
// A new mail to the address in the box; the box keeps its text.
QPushButton *zoomToMail(RecordFormBase &form, const QString &name, const QString &caption, QLineEdit *address);
// The web site in the box in the browser; the box keeps its text.
QPushButton *zoomToWeb(RecordFormBase &form, const QString &name, const QString &caption, QLineEdit *address);
// The lookup's "Nuovo" opens the type on a new record through the editor, whose saved
// record fills the field (several lookups may share one editor: the last opened counts).
void openNewIn(LookupField *field, NewRecordEditor *editor, const QString &type, const OpenRequest &request = {});
