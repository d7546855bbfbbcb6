#pragma once
// The fields of a record window, declared once: column, label, widget, kind and the
// flags (mandatory, key, findable, insert-only, update-only, read-only). From the table the record window's
// base reads and writes its rows: the select list, clearing, showing a row (a Null as
// the kind's empty form), the mandatory-field lines, one bound INSERT or UPDATE, and
// the query by example. The table also creates the keyboard wrappers of its widgets.
//
//   fields().upperText("CODICE", "Codice", txtCodice).mandatory().key().findable();
//   fields().integer("NUMERO", "Numero", txtNumero, "0000");
//   fields().flag("PRIVATO", "Privato", chkPrivato, -1);
//   fields().lookup("FK_CATEGORIA", "Categoria", categoria);
//   fields().lookup("FK_Regione", "Regione", regione, "R.CODICE AS CodRegione", "R.DESCRIZIONE AS DescRegione");
//   fields().dateTime("DataScadenza", "Scadenza", dtpDataScedenza); // a DatePicker
//   fields().lookup("FK_Nazione", "Nazione", nazione).joins("Nazioni n");
//   fields().value("FK_Utente", "Utente", [] { return QVariant(IDUtenteCorrente); }).insertOnly();

#include <CAdoSqlServer.h>
#include <KtTypes.h>

#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CTextBox;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

enum class FieldKind {
    Text,
    UpperText,
    Integer,
    Number,
    Money,
    Date,
    DateTime,
    Flag,    // written as the flag's true value (-1 or 1) or 0
    Combo,   // the current item's data
    Options, // the index of the chosen button, or the value stored when none is on
    Lookup,  // a record ID, NULL when empty
    Value,   // no widget: written from the window's state, read with the row
};

// The typed Null a column of this kind is written with.
QVariant nullOf(FieldKind kind);

// Shows the text in a QLineEdit or a QPlainTextEdit unless it holds that text already
// (each lays its text out again at every set, with no change to tell): what the
// fields show when they clear and when a row is shown.
void showText(QWidget *box, const QString &text);

// A field that holds the ID of a record of another table (a code or a name shown, the
// ID stored). The lookup widget implements it; 0 or less is empty.
class RecordLookup {
public:
    virtual ~RecordLookup() = default;
    virtual QWidget *lookupWidget() const = 0;
    virtual qint32 recordID() const = 0;
    // Shows the record of that ID; 0 or less empties the field.
    virtual void showRecordID(qint32 rid) = 0;
    virtual void setLookupReadOnly(bool readOnly) = 0;
    // Shows a row's ID with the code and description read beside it (the lookup kind
    // declared with those columns); Null or invalid values as the row holds them.
    virtual void showStored(const QVariant &id, const QVariant &code, const QVariant &description)
    {
        Q_UNUSED(code)
        Q_UNUSED(description)
        showRecordID(id.isNull() || !id.isValid() ? 0 : id.toInt());
    }
    // True while the field holds typed text that names no record: a query by example
    // then finds nothing, and a mandatory field counts as missing.
    virtual bool typedButUnknown() const { return false; }
};

class RecordField {
public:
    RecordField(FieldKind kind, QString column, QString label, QWidget *widget);

    // --- declaration (each returns the field, to chain) ---
    RecordField &mandatory(bool on = true);
    // Identifies a stored record: locked while a stored row is edited.
    RecordField &key(bool on = true);
    // Takes part in the query by example.
    RecordField &findable(bool on = true);
    // Text kinds: the query by example compares the whole typed text, not its beginning.
    RecordField &exactMatch(bool on = true);
    // Written by the INSERT only.
    RecordField &insertOnly(bool on = true);
    // Written by the UPDATE only (a stamp of the last change).
    RecordField &updateOnly(bool on = true);
    // Read and shown, never written (a column computed by the row statement).
    RecordField &readOnly(bool on = true);
    // In edit the field takes typing only while the rule holds (read at every change of
    // mode and after every row shown: the owner of the row shown).
    RecordField &editableWhen(std::function<bool()> rule);
    // Integer, number, money, dates: the display format ("0000", "###,##0.00").
    RecordField &format(const QString &pattern);
    // What a Null shows ("0,00" for a money field that shows Null so).
    RecordField &nullText(const QString &text);
    // Text and number kinds: what the clearing for a new record shows in place of the
    // Null's text (the "(Auto)" of a number drawn at the save).
    RecordField &newRecordText(const QString &text);
    // Text kinds: typed letters become capitals (upper) or keep their case.
    RecordField &upperCase(bool upper);
    // Text boxes: the wrapper's input type in place of the kind's (tfTelephon,
    // tfNumberDecForced).
    RecordField &inputType(eTypeFormat type);
    // The thousands separator of a number field's input wrapper (on by default).
    RecordField &thousands(bool on);
    // False: the widget gets no keyboard wrapper (a notes box where Enter starts a line).
    RecordField &wrapped(bool on);
    // Text boxes: Enter stays in the field (the wrapper's NoTabSend) instead of moving on.
    RecordField &noTabSend(bool on = true);
    // The value written comes from the function, not from the widget (a number drawn
    // at the save, RecordNumberField).
    RecordField &valueFrom(std::function<QVariant()> value);
    // Lookups: the code and description come from the table joined on the ID
    // ("Nazioni n"; columns Codice and Descrizione unless named) by a LEFT JOIN of the
    // row read. A joined row that fails the condition (another user's private contact)
    // shows no code and no description; the stored ID stays and is written back.
    // The row's columns are "Cod" and "Desc" followed by the name (default: the column).
    using JoinCondition = std::function<BoundSql(const QString &alias)>;
    RecordField &joins(const QString &tableAndAlias, const QString &code = QStringLiteral("Codice"),
                       const QString &description = QStringLiteral("Descrizione"), JoinCondition condition = {},
                       const QString &name = {});

    // Combos: the entries come from fill, read again each time the record is edited
    // (an entry added meanwhile shows up), after a blank entry that clears the value.
    RecordField &items(std::function<void(QComboBox *)> fill);

    FieldKind kind() const { return m_kind; }
    const QString &column() const { return m_column; }
    const QString &label() const { return m_label; }
    QWidget *widget() const;
    bool isMandatory() const { return m_mandatory; }
    bool isKey() const { return m_key; }
    bool isFindable() const { return m_findable; }
    bool isInsertOnly() const { return m_insertOnly; }
    bool isUpdateOnly() const { return m_updateOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // The value the field holds, in its stored form; Null when empty.
    QVariant value() const;
    // Shows a stored value; Null shows the kind's empty form.
    void show(const QVariant &stored);
    // newRecord: the clearing of a new record (newRecordText shows).
    void clear(bool newRecord = false);
    // True when nothing is typed or chosen (spaces only count as nothing).
    bool isEmpty() const;
    void setBrowse(bool browse);
    void setLocked(bool locked);

private:
    friend class RecordFields;
    QString text() const;
    void setText(const QString &text);
    void setTextReadOnly(bool readOnly);
    void refillItems();
    void setUpTextWrapper(CTextBox &wrapper) const;

    FieldKind m_kind;
    QString m_column;
    QString m_label;
    QPointer<QWidget> m_widget;
    QList<QPointer<QRadioButton>> m_options;
    RecordLookup *m_lookup = nullptr;
    QString m_codeColumn;
    QString m_descriptionColumn;
    QString m_join;
    JoinCondition m_joinCondition;
    std::function<QVariant()> m_valueFrom;
    std::function<bool()> m_editableWhen;
    std::function<void(QComboBox *)> m_items;
    int m_firstIndex = 0;
    QVariant m_noneValue;
    int m_trueValue = -1;
    QString m_format;
    QString m_nullText;
    std::optional<QString> m_newRecordText;
    std::optional<eTypeFormat> m_inputType;
    bool m_wrapped = true;
    bool m_noTabSend = false;
    bool m_thousands = true;
    bool m_mandatory = false;
    bool m_key = false;
    bool m_findable = false;
    bool m_exact = false;
    bool m_insertOnly = false;
    bool m_updateOnly = false;
    bool m_readOnly = false;
    bool m_browse = false;
    bool m_locked = false;
    bool m_frameKnown = false;
    bool m_inViewFrame = false;
};

class RecordFields {
public:
    RecordFields();
    ~RecordFields();
    RecordFields(const RecordFields &) = delete;
    RecordFields &operator=(const RecordFields &) = delete;

    // A QLineEdit or a QPlainTextEdit.
    RecordField &text(const QString &column, const QString &label, QWidget *edit);
    // Typed letters become capitals.
    RecordField &upperText(const QString &column, const QString &label, QWidget *edit);
    RecordField &integer(const QString &column, const QString &label, QLineEdit *edit, const QString &format = {});
    RecordField &number(const QString &column, const QString &label, QLineEdit *edit, const QString &format = {});
    // Four decimals kept: shown "1.234,5678" by default.
    RecordField &money(const QString &column, const QString &label, QLineEdit *edit);
    // A DatePicker (unticked: Null), a QLineEdit ("DD/MM/YYYY", empty: Null) or a
    // QDateTimeEdit (its minimum: Null).
    RecordField &date(const QString &column, const QString &label, QWidget *edit);
    RecordField &dateTime(const QString &column, const QString &label, QWidget *edit);
    // A check box, or an option button that is a column of its own; trueValue -1 or 1,
    // as the table stores it; false is 0; any non-zero reads as on.
    RecordField &flag(const QString &column, const QString &label, QAbstractButton *box, int trueValue = -1);
    RecordField &combo(const QString &column, const QString &label, QComboBox *box);
    // The buttons in the order of their numbers, the first numbered firstIndex; none
    // on stores noneValue. A cleared field, a stored Null or an unknown code turns on
    // the button of noneValue (none when it names no button) and writes noneValue.
    RecordField &options(const QString &column, const QString &label, const QList<QRadioButton *> &buttons,
                         int firstIndex = 0, const QVariant &noneValue = {});
    // codeColumn and descriptionColumn: select expressions read beside the ID (the
    // name after "AS", or after the last ".", is the row's column); they go into
    // selectList unprefixed, so the window's FROM joins their tables.
    RecordField &lookup(const QString &column, const QString &label, RecordLookup *lookup,
                        const QString &codeColumn = {}, const QString &descriptionColumn = {});
    // A column may name its alias in the window's source ("B.AGENZIA": read from B,
    // written as AGENZIA); a read-only one may be an expression with its name
    // ("B.RID AS RIDBANCA").
    // A column shown nowhere: written from the function (the current user, a stamp),
    // or with readOnly() only read with the row for a rule of the window.
    RecordField &value(const QString &column, const QString &label, std::function<QVariant()> value = {});

    const std::deque<RecordField> &all() const { return m_fields; }
    // The field of the column (any letter case), or null.
    RecordField *field(const QString &column);
    const RecordField *field(const QString &column) const;
    bool isEmpty() const { return m_fields.empty(); }

    // "RID, CODICE, DESCRIZIONE": the key and every declared column (with the
    // prefix), then the lookups' code and description expressions.
    QString selectList(const QString &prefix = {}) const;
    // " LEFT JOIN <table alias> ON <prefix><column> = <alias>.RID [AND <condition>]" of
    // the lookups declared with joins(), with the conditions' values.
    BoundSql joins(const QString &prefix = {}) const;
    // newRecord: the clearing of a new record (RecordField::newRecordText).
    void clear(bool newRecord = false);
    void show(const AdoRecordset &row);
    // " - Campo [<label>] Obbligatorio.\n" for each mandatory field left empty.
    QString missing() const;
    // Every written column with its value (insert: also the insert-only ones).
    BoundSql insert(const QString &table) const;
    BoundSql update(const QString &table, qint32 rid) const;
    // The conditions of the typed findable fields joined by AND (empty: none typed):
    // text kinds begin with the typed text (its "%" and "_" match themselves) or equal
    // it (exactMatch), flags
    // on find non-zero, the other kinds compare equal.
    BoundSql criteria(const QString &prefix = {}) const;

    // Browse: fields read-only (lists inside the window still scroll and copy), with
    // the look of disabled fields. Edit: fields writable, key fields locked if asked.
    void setBrowse(bool browse);
    // Counts the fields in browse without touching their widgets, for an opening that
    // goes on into an edit at once: that switch sets the widgets (and reads the combos'
    // entries again, as after a browse).
    void markBrowse();
    // The answer true for a widget that lies in a frame disabled exactly in view (the
    // pages of a paged window): such a field looks disabled through its frame and gets
    // no palette of its own in browse. Asked once for each field.
    void setViewFrames(std::function<bool(const QWidget *)> inFrame);
    void lockKeys(bool locked);
    QWidget *firstWidget() const;

    // The keyboard wrappers of the widgets (CTextBox, CDTPicker, CCheckBox, ...), made
    // once for each field and kept until releaseWrappers. Called again (the next
    // opening), it gives the kept text boxes' wrappers the fields' options anew (a
    // letter case set for that opening) and reads the focus colour again, as made
    // wrappers do, and wraps the fields declared since.
    void createWrappers();
    void releaseWrappers();

private:
    RecordField &add(FieldKind kind, const QString &column, const QString &label, QWidget *widget);

    std::deque<RecordField> m_fields;
    std::vector<std::unique_ptr<QObject>> m_wrappers;
    struct TextWrapper {
        const RecordField *field;
        CTextBox *wrapper;
    };
    std::vector<TextWrapper> m_textWrappers;
    // The fields looked at by createWrappers (a deque: they stay where they are).
    size_t m_wrappedFields = 0;
    bool m_comboWrapped = false;
    std::function<bool(const QWidget *)> m_inViewFrame;
};
