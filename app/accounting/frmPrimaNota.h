#pragma once
// The journal window: one entry of PrimaNota at a time, the entries of one working
// year in number order. An entry has its posting reason, counterpart, site, amount,
// payment terms and bank, and up to two debit and two credit account lines
// (PrimaNotaDettagli) in four fixed slots that the reason's default accounts fill. A
// save writes the entry, rewrites its lines and regenerates its due dates (Scadenze)
// in one transaction; a new entry draws its number from the yearly counter
// "Prima Nota" of its operation date's year.

#include <Money.h>
#include <RecordFormBase.h>

#include <array>
#include <memory>
#include <vector>

class LookupField;
class QDateEdit;
class QLabel;
class QLineEdit;
class RecordNumberField;

class frmPrimaNota : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmPrimaNota(QWidget *parent = nullptr);
    ~frmPrimaNota() override;

    // Rights under "frmPrimaNota"; request.year the working year (-1: AnnoCorrente).
    bool startMe(const OpenRequest &request) override;
    // The entry search is the browse button's: the filter mode is kept, nothing found.
    bool findRecord(bool bFilterMode) override;

    // Fills the new entry the window shows from an accounting-protocol record; a window
    // that does not hold a new entry (no write right) fills nothing.
    void generaDaProtocolloContabile(const QString &sDataOperazione, const QString &sDataValuta, qint32 lIDCausale,
                                     qint32 lIDContatto, const QString &sDescrizione, const QString &sRiferimenti,
                                     const QVariant &vIDProtocollo, zelmor::vb::Money cImporto);

    qint16 workingYear() const { return m_year; }
    // True while the last balance check failed (lblErrore shown).
    bool unbalanced() const { return m_unbalanced; }

protected:
    void beforeOpen(const OpenRequest &request) override;
    BoundSql keyStatement() const override;
    void clearFields() override;
    void showRow(const AdoRecordset &row) override;
    QString missingFields() const override;
    bool writeDetails(qint32 rid) override;
    bool deleteDetails(qint32 rid) override;
    QString deleteQuestion() const override;
    QWidget *firstEditField() const override;
    void modeChanged(Mode mode) override;
    BrowseRequest browseRequest() const override;
    QWidget *browseKeyField() const override;
    bool editsOnOpen() const override { return true; }
    // The slot amounts take decimals, the counterpart's number whole numbers.
    void initControlWrappers() override;
    void releaseControlWrappers() override;

private:
    struct Slot {
        QLabel *label = nullptr;
        QLineEdit *amount = nullptr;
        qint32 account = -1;
        bool debit = true;
    };

    void buildLayout();
    void declareFields();
    // The shown entry's stored operation date (null: none shown).
    QVariant storedDate() const;

    // frmPrimaNotaConti.cpp: the account slots, the balance check and the lookups.
    void buildLookups(class QFormLayout *form);
    void showDettagli(qint32 rid);
    bool saveDettagli(qint32 rid);
    void getConti();
    void pulisciConti();
    void riportaImporto();
    void controllaQuadratura();
    void causaleChecked();
    void setSlot(Slot &slot, const QVariant &account, const QVariant &code, const QVariant &description);
    void lockSlots();
    BrowseRequest lookupSearch(int index) const;

    qint16 m_year = 0;
    // The protocol record written with a new entry (0: none).
    qint32 m_protocollo = 0;
    // The reason whose default accounts the slots were last loaded for.
    qint32 m_marker = kNoMarker;
    static constexpr qint32 kNoMarker = -2;
    bool m_generaScadenze = false;
    bool m_unbalanced = false;
    bool m_filterMode = false;

    QLineEdit *txtProgressivo = nullptr;
    QDateEdit *dtpData = nullptr;
    QDateEdit *dtpDataValuta = nullptr;
    QLineEdit *txtCodicePartita = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtRiferimenti = nullptr;
    QLineEdit *txtImporto = nullptr;
    QLabel *lblErrore = nullptr;
    LookupField *m_causale = nullptr;
    LookupField *m_contropartita = nullptr;
    LookupField *m_cantiere = nullptr;
    LookupField *m_pagamento = nullptr;
    LookupField *m_banca = nullptr;
    RecordNumberField *m_numero = nullptr;
    // First debit, second debit, first credit, second credit.
    std::array<Slot, 4> m_slots{};
    std::vector<std::unique_ptr<QObject>> m_wrappers;
};
