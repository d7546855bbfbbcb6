#pragma once
// The address book window: one contact of Contatti at a time over five pages
// ("Generale", "Indirizzi", "Annotazioni", "Allegati", "Altre informazioni"), the
// contacts another user keeps private left out of every list, the number drawn from
// the resource numbering (type 1) at the save of a new contact, the six lookups of
// category, company, office and home nation, bank and payment term (their searches and
// "Nuovo" editors), the zoom buttons that open the linked records, mail and web, the
// new call of a saved contact and the municipality pickers of both addresses.

#include <LookupField.h>
#include <PagedRecordForm.h>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class RecordNumberField;

class frmContatti : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmContatti(QWidget *parent = nullptr);

    // Rights under "frmContatti"; an ID is opened in edit with the write right.
    bool startMe(const OpenRequest &request) override;

protected:
    BoundSql findCriteria() const override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool editsOnOpen() const override { return true; }
    QWidget *pageFocusField(int frame) const override;

private:
    // The contact's name: the caption, the order and the joins of linked contacts show it.
    static inline const QString kName = QStringLiteral("Denominazione");

    // frmContattiLayout.cpp: the pages, their rows and the fields declared on them.
    void buildPages();
    // A lookup row (browse button cmdSfoglia_<button>) and its field, read with the joined
    // code and description; flags: TextRow's Findable and Mandatory, kContact for a
    // contact's number and name under the privacy rule.
    static constexpr int kContact = 8;
    LookupField *lookupRow(QFormLayout *layout, const char *name, const char *caption, int button, const char *column,
                           const char *join, int flags, LookupField::Validator validator, LookupField::Search search);
    void declareNumber(QFormLayout *layout);

    // frmContattiLookups.cpp: the "Nuovo" editors, the buttons over pages 1 and 2 (the
    // zooms, the new call) and the municipality pickers.
    void connectLinks();
    void newCall();

    QLineEdit *txtNumero = nullptr;
    QCheckBox *chkPersonaFisica = nullptr;
    QCheckBox *chkPrivato = nullptr;
    LookupField *m_categoria = nullptr;
    LookupField *m_societa = nullptr;
    LookupField *m_nazione = nullptr;
    LookupField *m_nazioneCasa = nullptr;
    LookupField *m_pagamento = nullptr;
    RecordNumberField *m_numero = nullptr;
};
