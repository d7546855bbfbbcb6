#pragma once
// The lookup validators: one per code table or record kind. Each takes the code, the
// description and the record ID by reference, looks the row up by the code when one is
// given (else by the ID), fills all three, and when a typed code does not exist shows
// "Codice: <code> inesistente!" (or "Numero: ", "Targa: ") and empties the code. The
// caller reads the outcome from the ID: 1 or more means found. A code that is not
// found while the ID passed is positive changes nothing and shows nothing.

#include <Money.h>

#include <QString>

void validaCategoriaContatto(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaNazione(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaRegione(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaProvincia(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaTariffa(QString &sCodice, QString &sDescrizione, qint32 &lRID);
// cValore receives the VAT rate.
void validaIVA(QString &sCodice, QString &sDescrizione, qint32 &lRID, zelmor::vb::Money &cValore);
// The code is the tender's number; its subject is the description.
void validaGara(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaIntervento(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaInterventoTemp(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaLavoroPrivato(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaArticolo(QString &sCodice, QString &sDescrizione, qint32 &lRID);
// The article with its unit and, from its price row for the contact (or its general
// price), the VAT and the price. IDs are -1 and texts empty where there is none.
void validaArticoloEsteso(QString &sCodice, QString &sDescrizione, qint32 &lRID, QString &sUM, qint32 &lIDIVA,
                          qint32 &lIDUM, QString &sCodIVA, QString &sDescIVA, QString &sValIVA, QString &sPrezzo,
                          qint32 lIDContatto);
// The code is the number plate.
void validaVeicolo(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaPagamento(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaCisterna(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaCantiere(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaTipoGara(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaCriteriAggiudicazione(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaUnitaMisura(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaMarca(QString &sCodice, QString &sDescrizione, qint32 &lRID);
// sTabella: "DocumentiForniti", "DocumentiDaProdurreOfferta" or "DocumentiDaProdurre".
void validaDocumentoEsteso(QString &sCodice, QString &sDescrizione, qint32 &lRID, QString &sTabella);
void validaDocumento(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaDocumentoAfter(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaCategoriaGara(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaCausale(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaCausaleScadenze(QString &sCodice, QString &sDescrizione, qint32 &lRID, bool &bGeneraScadenze);
// The code is the contact's number. Another user's private contact does not exist.
void validaContatto(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaContattoEsteso(QString &sCodice, QString &sDescrizione, qint32 &lRID, QString &sIndirizzo,
                          QString &sCitta, QString &sProvincia, QString &sCAP, QString &sTelefono, QString &sFax);
void validaCategoriaBase(QString &sCodice, QString &sDescrizione, qint32 &lRID);
void validaConto(QString &sCodice, QString &sDescrizione, qint32 &lRID);
