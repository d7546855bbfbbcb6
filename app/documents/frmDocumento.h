#pragma once
// The window of the commercial documents of one type and one year: the headers of
// TestataDocumenti in number order, one shown at a time with its lines of
// CorpoDocumenti (the exact quantity and price behind the texts shown), the entry of
// one line, the totals per VAT rate, the nine header references with their searches
// and "Nuovo" editors, and the document picker of the list's year.

#include <Money.h>
#include <RecordFormBase.h>

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

class CCheckBox;
class CTextBox;
class ChildGrid;
class ChildList;
class DatePicker;
class LookupField;
class NewRecordEditor;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QRadioButton;
class RecordNumberField;
class ScanHandOff;
struct DeliveryInfo;

class frmDocumento : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmDocumento(QWidget *parent = nullptr);
    ~frmDocumento() override;

    // The type request.documentType, the year request.year (else the element list's
    // node text, else the accounting year); an ID opens in edit, -1 a new document.
    bool startMe(const OpenRequest &request) override;

    // Recomputes the three totals over the rows not marked deleted.
    void calcolaTotali();
    // The next row key, "N_" and the counter.
    QString getNewKey();
    // The line buttons for editing (0, 2, 3 on) and for a shown position (all off).
    void abilitaDettagli();
    void disabilitaDettagli();
    // 0 a new line, 2 confirms the entry, 4 marks the current row deleted; 1 and 3
    // only untick chkAddPrev.
    void cmdDett_Click(int index);
    // The entry's check: false after the "Attenzione:" message.
    bool controllaInsDettagli();
    // The options window saved: the year label follows, the list keeps its year.
    void m_frmOpzioni_evtOpzioniModificate();

    // frmDocumentoSalva.cpp. The save, then for a new document the print question, and
    // the offer to show an entry the save posted first.
    bool saveRecord() override;
    // Two questions, the second the base's (deleteQuestion).
    bool deleteRecord() override;
    // The type's report on the shown document in a preview, or with "Non mostrare
    // Anteprima" through the print dialog; marked printed unless that print did not happen.
    void printRecord() override;
    // The mandatory lines: number, counterpart, payment terms when the reason has due
    // dates, at least one line not marked deleted.
    QString controllaInserimento() const;
    // The contact's price of the article (one row per pair), in the save's transaction.
    bool aggiornaPrezzo(qint32 contact, qint32 article, zelmor::vb::Money price, qint32 vat);
    void segnaStampato(qint32 rid);
    // frmDocumentoConsegna.cpp: the delivery box on the document's delivery details.
    void cmdAltro_Click();
    DeliveryInfo deliveryInfo() const;
    // frmDocumentoAllegato.cpp: the scanner window, empty or on the attached file, and
    // the file it hands back copied and stored as the document's attachment.
    void cmdAllegato_Click();
    bool addFileToDocumento(const QString &file);
    // frmDocumentoTrasferimento.cpp: the selected lines as the transfer data, and a drop
    // of such data as new lines after the selected row.
    QMimeData *lswElenco_OLEStartDrag() const;
    bool lswElenco_OLEDragDrop(const QMimeData *data);
    // frmDocumentoGenera.cpp: a new document of a type chosen, in a window of its own,
    // from the saved document shown.
    void cmdWizard_Click();

    // The year listed and the type's posting reason (read at the opening).
    const QString &annoDocumenti() const { return m_annoDocumenti; }
    qint32 causaleID() const { return m_causaleID; }
    bool generaScadenze() const { return m_generaScadenze; }
    qint32 docTypeID() const { return m_docTypeID; }
    qint32 primaNotaID() const { return m_primaNotaID; }

protected:
    void beforeOpen(const OpenRequest &request) override;
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QWidget *firstEditField() const override;
    void lockKeyFields(bool locked) override;
    void modeChanged(Mode mode) override;
    void initControlWrappers() override;
    void releaseControlWrappers() override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    BoundSql rowStatement(qint32 rid) const override;
    void unloadForm() override;
    bool editsOnOpen() const override { return true; }
    bool offersFind() const override { return false; }

public:
    // The window has no find: nothing happens.
    bool findRecord(bool bFilterMode) override
    {
        Q_UNUSED(bFilterMode)
        return false;
    }

protected:
    QString missingFields() const override;
    bool writeDetails(qint32 rid) override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    int deleteQuestionIcon() const override;
    bool printsRecord() const override { return true; }
    bool printsWhileEditing() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // frmDocumentoLayout.cpp: the header, the entry and the list.
    void buildLayout();
    QLineEdit *line(QFormLayout *layout, const char *name, const QString &caption);
    LookupField *lookupRow(QFormLayout *layout, const QString &caption, const char *box, const char *label, int button,
                           void (*validator)(QString &, QString &, qint32 &));
    void declareFields();
    void fillTipi();

    // frmDocumentoRighe.cpp: the line list and its entry.
    void buildLines();
    void rowClicked();
    void rowOpened(int row);
    void articleChecked();
    void leavePrezzo();
    bool entryKey(QObject *watched, QKeyEvent *key);
    void clearEntry(bool focus);
    void m_frmArticoli_evtUnloadWithRecord(const QString &key, qint32 rid);
    void m_frmIva_evtUnloadWithRecord(const QString &key, qint32 rid);

    // frmDocumentoRiferimenti.cpp: the header references and their searches.
    BrowseRequest lookupSearch(int index) const;
    BrowseRequest jobSearch(int kind) const;
    void connectReferences();
    void optionClicked(int pair, int kind);
    void showJobKind(int pair, int kind);
    void m_frmContatti_evtUnloadWithRecord(const QString &key, qint32 rid);
    void m_frmSimpleForm_evtUnloadWithRecord(const QString &key, qint32 rid);

    // frmDocumentoSalva.cpp.
    bool confirmPosting(qint32 rid);
    bool aggiornaPrezzi();
    QDateTime documentDate() const;
    // "Ordine N.5".
    QString documentName() const;
    void setDeliveryInfo(const DeliveryInfo &values);
    QString attachmentAccess(const QString &stored) const;
    bool transferEvent(QEvent *event);
    void generaDocumento();
    void fillGenerated(frmDocumento &target) const;

    QString m_annoDocumenti;
    qint32 m_docTypeID = -1;
    qint32 m_causaleID = 0;
    bool m_generaScadenze = false;
    qint32 m_primaNotaID = -1;
    qint32 m_contatoreRighe = 0;
    // The row read keeps the type only (rowStatement).
    mutable bool m_readsAnyYear = false;
    // The save posts (the question of a stored document without entry answered Yes),
    // and the entry it posted.
    bool m_posts = false;
    qint32 m_postedEntry = 0;
    QVariantMap m_delivery;
    zelmor::vb::Money m_imponibile;
    zelmor::vb::Money m_totaleIva;
    // What the article's lookup found last (validaArticoloEsteso), until it is shown.
    struct ArticleLookup {
        bool looked = false;
        bool byId = false;
        QString code, description, unit, vatCode, vatDescription, vatRate, price;
        qint32 rid = 0, vatId = -1, unitId = -1;
    };
    ArticleLookup m_article;
    QString m_vatRate;

    QComboBox *cmbTipo = nullptr;
    QLabel *lblAnno = nullptr;
    QCheckBox *chkPreview = nullptr;
    QLabel *lblEsportazione = nullptr;
    QLabel *lblAllegato = nullptr;
    QPushButton *cmdAllegato = nullptr;
    QPushButton *cmdAltro = nullptr;
    QPushButton *cmdWizard = nullptr;
    ScanHandOff *m_scan = nullptr;
    QPoint m_dragFrom;
    QLineEdit *txtNumero = nullptr;
    DatePicker *dtpDataDocumento = nullptr;
    QCheckBox *chkFornitura = nullptr;
    QCheckBox *chkPosa = nullptr;
    QCheckBox *chkDisdetto = nullptr;
    DatePicker *dtpRifDataInterno = nullptr;
    DatePicker *dtpRifDataEsterno = nullptr;
    DatePicker *dtpDataScadenza = nullptr;
    QRadioButton *optGara = nullptr;
    QRadioButton *optLavoro = nullptr;
    QRadioButton *optGara2 = nullptr;
    QRadioButton *optLavoro2 = nullptr;
    LookupField *m_anagrafe = nullptr;
    LookupField *m_pagamento = nullptr;
    LookupField *m_cantiere = nullptr;
    LookupField *m_banca = nullptr;
    LookupField *m_bancaAppoggio = nullptr;
    LookupField *m_rifGara = nullptr;
    LookupField *m_rifLavoriPrivati = nullptr;
    LookupField *m_rifGara2 = nullptr;
    LookupField *m_rifLavoriPrivati2 = nullptr;
    RecordNumberField *m_numero = nullptr;

    // The line entry and the list.
    LookupField *m_articolo = nullptr;
    LookupField *m_iva = nullptr;
    QLineEdit *txtArticolo = nullptr;
    QPushButton *cmdArticolo = nullptr;
    QLabel *lblRidArticolo = nullptr;
    QLineEdit *txtDescArticolo = nullptr;
    QLabel *lblUM = nullptr;
    QLineEdit *txtQta = nullptr;
    QLineEdit *txtPrezzo = nullptr;
    QLineEdit *txtIVA = nullptr;
    QPushButton *cmdIVA = nullptr;
    QLabel *lblIVA = nullptr;
    QLabel *lblKey = nullptr;
    QCheckBox *chkAddPrev = nullptr;
    QPushButton *cmdDett[5] = {};
    ChildGrid *lswElenco = nullptr;
    ChildList *m_righe = nullptr;
    QLabel *lblTotImponibile = nullptr;
    QLabel *lblTotIVA = nullptr;
    QLabel *lblTotDocumento = nullptr;

    NewRecordEditor *m_frmContatti = nullptr;
    NewRecordEditor *m_frmSimpleForm = nullptr;
    NewRecordEditor *m_frmArticoli = nullptr;
    NewRecordEditor *m_frmIva = nullptr;
    std::vector<std::unique_ptr<CTextBox>> m_wrappers;
    std::unique_ptr<CCheckBox> m_addPrevWrapper;
};
