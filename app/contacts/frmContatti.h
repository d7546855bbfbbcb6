#pragma once
// The address book window: one contact of Contatti at a time over five pages
// ("Generale", "Indirizzi", "Annotazioni", "Allegati", "Altre informazioni"), the
// contacts another user keeps private left out of every list, the number drawn from
// the resource numbering (type 1) at the save of a new contact, the six lookups of
// category, company, office and home nation, bank and payment term (their searches and
// "Nuovo" editors), the zoom buttons that open the linked records, mail and web, the
// new call of a saved contact and the municipality pickers of both addresses.

#include <PagedRecordForm.h>

#include <functional>

class AttachmentPane;
class LookupField;
class NewRecordEditor;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RecordNumberField;

class frmContatti : public PagedRecordForm {
    Q_OBJECT
public:
    explicit frmContatti(QWidget *parent = nullptr);
    ~frmContatti() override;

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
    // frmContattiAllegati.cpp: the attachments page, read at every visit.
    void pageShown(int frame) override;

private:
    // frmContattiLayout.cpp: the pages and their widgets.
    void buildPages();
    QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption);
    // A code box with its browse button cmdSfoglia_<button> (its search lookupSearch(button)) and its label.
    LookupField *lookupRow(QFormLayout *layout, const QString &name, const QString &caption, int button,
                           std::function<void(QString &, QString &, qint32 &)> validator);
    void declareFields();
    void buildAttachments();

    // frmContattiLookups.cpp: the lookups' searches and their "Nuovo" editors.
    BrowseRequest lookupSearch(int index) const;
    void connectNewEditors();
    // A code-table editor's request (keep-case off), for "Nuovo" and the zooms.
    static OpenRequest codeTableRequest(const QString &key, const QString &caption, const QString &table);

    // frmContattiZoom.cpp: the buttons over pages 1 and 2, the zooms, the new call and
    // the field each page focuses.
    void buildPageButtons();
    void cmdZoom_Click(int index);
    void newCall();

    // frmContattiComune.cpp: the municipality pickers of the two addresses.
    void connectComuni();

    QFormLayout *m_layouts[5] = {};
    QLineEdit *txtNumero = nullptr;
    QLineEdit *txtDenominazione = nullptr;
    QCheckBox *chkPersonaFisica = nullptr;
    QCheckBox *chkPrivato = nullptr;
    QComboBox *cmbTitolo = nullptr;
    QPlainTextEdit *txtAnnotazioni = nullptr;
    LookupField *m_categoria = nullptr;
    LookupField *m_societa = nullptr;
    LookupField *m_nazione = nullptr;
    LookupField *m_nazioneCasa = nullptr;
    LookupField *m_banca = nullptr;
    LookupField *m_pagamento = nullptr;
    RecordNumberField *m_numero = nullptr;
    // The code-table editor awaited (category, office or home nation) and the payment-term editor.
    NewRecordEditor *m_frmSimpleForm = nullptr;
    NewRecordEditor *m_frmPagamenti = nullptr;
    AttachmentPane *m_allegati = nullptr;
};
