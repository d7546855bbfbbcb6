#pragma once
// Labels that show, read only, columns of the record the window's record belongs to
// (the contact of a bank row). Each column is read with the row from the table under
// its alias in the window's source (declared read-only, never written); its label is
// emptied with the fields and filled with every row shown. showRecord(id) fills them
// from the record's own table, under the condition kept, for an entry on a record that
// no row was read for (a contact picked for a new bank row); the owner a record window
// enters on (RecordFormBase::enterOnOwner) is shown so. A zoom button opens the
// record's window on the record shown (the window's shown ID).
//
//   m_contact = new RecordLabels(*this, fields(), {QStringLiteral("Contatti"), QStringLiteral("C"),
//                                                  [] { return visibleContacts(); }});
//   m_contact->addRow(head, QStringLiteral("NUMERO"), QStringLiteral("lblCodice"), QStringLiteral("Codice"));
//   m_contact->addZoom(QStringLiteral("cmdZoom"), head->parentWidget(), QStringLiteral("frmContatti"));

#include <SqlValues.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;
class RecordFields;
class RecordFormBase;

class RecordLabels : public QObject {
    Q_OBJECT
public:
    struct Source {
        QString table;                        // the record's own table ("Contatti")
        QString alias;                        // its alias in the window's source ("C")
        std::function<BoundSql()> kept = {};  // a condition every read by ID keeps
        const char *procedure = "showRecord"; // of that read's caller label and error trap
    };
    RecordLabels(RecordFormBase &form, RecordFields &fields, Source source);

    // The label of the column (objectName name, in parent).
    QLabel *add(const QString &column, const QString &name, QWidget *parent);
    // The same, as a row of the form with its caption.
    QLabel *addRow(QFormLayout *form, const QString &column, const QString &name, const QString &caption);
    // A button "..." (objectName name) that opens the window of that type on the record
    // shown, when one is.
    QPushButton *addZoom(const QString &name, QWidget *parent, const QString &windowType);

    void clear();
    // Empties the labels and, for an ID above 0, fills them from the record's table;
    // false when no record of that ID passes the condition (the labels stay empty).
    bool showRecord(qint32 id, const QString &callerLabel);

private:
    struct Shown {
        QString column;
        QPointer<QLabel> label;
    };
    void show(const QVariant &value, QLabel *label) const;

    RecordFormBase &m_form;
    RecordFields &m_fields;
    Source m_source;
    std::vector<Shown> m_labels;
};
