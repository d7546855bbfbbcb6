#pragma once
// A field that holds the ID of a record of another table: a code box, the label beside
// it with the description and its browse button (cmdSfoglia_<n>), checked through one
// of the validators of Lookups.h. The ID is the box's property "tag": "-1" empty, "0" a
// code not found (or a Null stored ID), else the record's RID.
//
//   regione = new LookupField(txtRegione, lblRegione, cmdSfoglia_7, validaRegione, [] {
//       BrowseRequest request;
//       request.sql = QStringLiteral("SELECT RID, CODICE, Descrizione FROM Regioni");
//       request.showNew = true;
//       return request;
//   });
//   fields().lookup("FK_Regione", "Regione", regione, "R.CODICE AS CodRegione", "R.DESCRIZIONE AS DescRegione");
//   connect(regione, &LookupField::newRequested, ...); // "Nuovo" chosen in the search
//
// F3 in the box (any modifier) and the button open the search, built anew each time,
// while the record window edits (in a plain dialog always): an ID chosen fills the
// field by ID, "Nuovo" emits newRequested. Leaving the box runs the validator by the
// typed code every time (an unknown code: the validator's message, box and label
// emptied, tag "0"; an empty box: tag "-1"); on a record window this is a before-save
// leave check of the window (false after an unknown code), in a plain dialog the field
// keeps the same focus rules itself. checked() follows every search and every leave.

#include "BrowseDialog.h"
#include "RecordFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QPushButton;
class RecordFormBase;

class LookupField : public QObject, public RecordLookup {
    Q_OBJECT
public:
    // A validator of Lookups.h: (code, description, ID) in and out.
    using Validator = std::function<void(QString &code, QString &description, qint32 &id)>;
    using Search = std::function<BrowseRequest()>;
    using CodeFormat = std::function<QString(const QString &typed)>;

    // label and button may be null (a field without description or without search).
    LookupField(QLineEdit *box, QLabel *label, QPushButton *button, Validator validator, Search search = {});

    QLineEdit *box() const { return m_box; }
    QLabel *label() const { return m_label; }
    // The tag as a number: -1 empty, 0 not found, else the RID.
    qint32 id() const;
    // The ID to write: the RID, or NULL when there is none.
    QVariant idValue() const;

    // The record of that ID through the validator (code, label, tag), focus to the box.
    void fillById(qint32 id);
    // A stored row's values; a Null ID gives the tag "0", or the Null tag when set.
    void setFromRow(const QVariant &code, const QVariant &description, const QVariant &id);
    // The tag a stored Null ID leaves (setNullTag(QString()): an empty tag).
    void setNullTag(const QString &tag) { m_nullTag = tag; }
    // Empty box and label, tag "-1".
    void clear();
    // What the other field shows: its code, tag and description (a record copied
    // into a new one).
    void copyShown(const LookupField &from);
    // Rewrites a typed code before it is checked (digits("0000"): "77" becomes "0077").
    void setCodeFormat(CodeFormat format) { m_codeFormat = std::move(format); }
    static CodeFormat digits(const QString &pattern);
    // An empty box brings back the record kept in the tag, when there is one.
    void setEmptyKeepsId(bool keeps) { m_emptyKeepsId = keeps; }
    // After the validator's message for an unknown code the box keeps the typed text,
    // selected, with tag "-1" and an empty label, and takes the focus back from the
    // event loop (a move of the window's own, so no other field's check runs).
    void setKeepsFocusOnUnknown(bool keeps) { m_keepsFocus = keeps; }
    // Asked first at every leave: true leaves the field as it is, unchecked (a code
    // that is the one already looked up).
    void setLeaveSkip(std::function<bool()> skip) { m_leaveSkip = std::move(skip); }

    // The search, as F3 and the button open it (they check the mode first).
    void openSearch();
    // The check of leaving the box; false after an unknown code.
    bool leave();

    // RecordLookup
    QWidget *lookupWidget() const override;
    qint32 recordID() const override { return id(); }
    void showRecordID(qint32 rid) override;
    void setLookupReadOnly(bool readOnly) override;
    void showStored(const QVariant &id, const QVariant &code, const QVariant &description) override;
    // A code typed and not yet found (the box not left since).
    bool typedButUnknown() const override;

signals:
    // "Nuovo" was chosen in the search.
    void newRequested();
    // After every search and every leave.
    void checked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecordFormBase *recordForm();
    bool searchAllowed();
    void setTag(qint32 id);
    void show(const QString &code, const QString &description, qint32 id);

    QPointer<QLineEdit> m_box;
    QPointer<QLabel> m_label;
    QPointer<QPushButton> m_button;
    Validator m_validator;
    Search m_search;
    CodeFormat m_codeFormat;
    std::function<bool()> m_leaveSkip;
    // Held as QObject, compared and cast only: a box or window being destroyed is
    // never converted to its own class.
    QObject *m_watched = nullptr;
    std::optional<QString> m_nullTag;
    QPointer<QObject> m_form;
    bool m_formLooked = false;
    bool m_emptyKeepsId = false;
    bool m_keepsFocus = false;
    bool m_inCheck = false;
};
