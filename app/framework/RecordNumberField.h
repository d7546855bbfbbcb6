#pragma once
// The progressive number of a record (a contact's, a tender's, a private work's):
// drawn from the resource numbering at the save of a new record, or typed.
//
//   RecordField &numero = fields().integer("Numero", "Progressivo", txtNumero, "0000").key();
//   m_numero = new RecordNumberField(*this, numero, {QStringLiteral("Gare"), 2, inUse});
//
// A new record shows "(Auto)" with its tool tip; a blank field becomes "(auto)" before
// the mandatory check. In the save's transaction, before the row is written, a new
// record takes number(): "(Auto)", blank or no number draws until no row holds the
// number drawn; a typed number in use shows the in-use message and stops the save (in
// edit); without an in-use message a typed number is ignored and drawn over. An update
// writes the number shown. Leaving the field of a new record on a stored number shows
// that record in edit.

#include <SqlValues.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class RecordField;
class RecordFormBase;

class RecordNumberField : public QObject {
    Q_OBJECT
public:
    // What a scope condition serves: a draw (numbers of the new record's date's year)
    // or the look-up and in-use test of a typed number (the window's year).
    enum class Use { Draw, LookUp };
    struct Settings {
        QString table;           // "Gare"
        qint16 resourceType = 0; // 2 tenders, 1 contacts, 10 private works
        QString inUseMessage;    // empty: typed numbers are ignored
        // Added to the look-up of a typed number ("(FK_Utente = ? OR Privato = 0)").
        QString restriction{};
        SqlValues restrictionValues{};
        // Yearly numbers, read at each use: the number drawn (default: the resource
        // numbering of resourceType, 0 or less when none), and the condition a number
        // is unique under ("YEAR(Data) = ?"), added to the look-up and the in-use tests.
        std::function<qint32()> draw{};
        std::function<BoundSql(Use)> scope{};
        // What a new record shows (empty: "(Auto)" with its tool tip); another text has no
        // tool tip and a blank field stays blank (both read 0 and draw).
        QString placeholder{};
        // How the typed text becomes the number (default: a whole number in the Italian
        // forms, anything else 0); leadingNumber() reads the leading number.
        std::function<qint32(const QString &)> reading{};
        // False: leaving the field on a stored number does not open that record.
        bool opensTyped = true;
        // Typed numbers ignored (no in-use message): a typed number that a record hidden
        // by the restriction holds shows this and stops the save, never drawn over unseen.
        QString hiddenInUseMessage{};
        // The number's column in the table.
        QString column = QStringLiteral("Numero");
        // A blank field of a new record is left blank, so the mandatory check reports it.
        bool blankIsMissing = false;
        // A stored record for which this answers true at the save draws a new number
        // in the save's transaction (its date moved to another year).
        std::function<bool(qint32 rid)> redraw{};
        // A save with the focus in the field first leaves it: a stored number typed
        // into a new record shows that record in edit and stops the save.
        bool leaveBeforeSave = false;
    };
    // The leading number of the text ("12.5", "7,9"), rounded half to even; 0 when none.
    static qint32 leadingNumber(const QString &text);

    // field: the declared integer field of the number (a QLineEdit).
    RecordNumberField(RecordFormBase &form, RecordField &field, Settings settings);

    // The number a new record takes, -1 when none (the in-use message shown, or no
    // number could be drawn). Runs inside the save's transaction.
    qint32 number();
    // The whole number the field shows; 0 for "(Auto)", blank or no number.
    qint32 typed() const;

private:
    qint32 drawNumber();
    bool inUse(qint32 number, Use use) const;
    // "Numero = ?" with the scope of that use.
    BoundSql numbered(qint32 number, Use use) const;
    // True when it showed the record of the number.
    bool leaveNumber();
    QString label(const char *procedure) const;

    RecordFormBase &m_form;
    RecordField &m_field;
    QPointer<QLineEdit> m_edit;
    Settings m_settings;
    qint32 m_drawn = 0;
};
