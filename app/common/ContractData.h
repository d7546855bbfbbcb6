#pragma once
// Contract data for word-processor models: a new model-variables window
// (frmVariabiliModello) filled with the subcontractor's master data, the tender's or
// the work's object, and the subcontract row's description, amounts and quantity.
//
// The window belongs to the tender paperwork and is made through the window registry
// (its type registered there); it is an OpenableWindow, started with an empty request
// before each part is filled, whose text fields are children named txtRSSA ...
// txtCAE4 with a "text" property.

#include <QString>
#include <QWidget>

#include <functional>

// Makes a new model-variables window, opened where the user sees it; the tender
// paperwork installs it. Without one the window comes straight from the registry.
void setModelVariablesFactory(std::function<QWidget *()> factory);

// Each answers the new window (it stays open for the user), or null when there is no
// factory or nothing was filled before a failure.
QWidget *getContrattoGara(qint32 contatto, qint32 gara, const QString &descrizione, const QString &importo,
                          const QString &prezzoUnitario, const QString &quantita);
QWidget *getContrattoLavoroPrivato(qint32 contatto, qint32 lavoro, const QString &descrizione,
                                   const QString &importo, const QString &prezzoUnitario, const QString &quantita);
