// What the tender names and what names it: the latest protocol entry of the tender, the
// zoom buttons onto its contacts and its protocol entry, and its surety policies.

#include "frmGare.h"

#include <CAdoSqlServer.h>
#include <Dialect.h>
#include <Dialogs.h>
#include <Globals.h>
#include <LinkedRecordLists.h>
#include <LookupField.h>
#include <WindowRegistry.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// Connects the tender window to the records around it and fills its protocol label. connectLinks
// builds the linked-record lists and hooks up the buttons, while getProtocollo puts the found
// entry's RID in the label's tag and its number and year in the text. cmdZoom_Click reads both
// back to decide between opening that entry and starting a new one, so the label must be filled
// for the shown tender first. The click handlers run inside guarded, turn away an unsaved tender
// or a missing contact, and otherwise send an OpenRequest to WindowRegistry.
void frmGare::connectLinks()
{
    m_links = new LinkedRecordLists(findChild<QTreeWidget *>(QStringLiteral("lswProtocollo")),
                                    findChild<QTreeWidget *>(QStringLiteral("lswDocumenti")),
                                    LinkedRecordLists::Settings::tenders(), this);
    // Null places in the array are skipped, and index is captured by value so that a button
    // reports its own position.
    for (int index = 0; index < 4; ++index)
        if (cmdZoom[index])
            connect(cmdZoom[index], &QPushButton::clicked, this, [this, index] { cmdZoom_Click(index); });
    connect(findChild<QPushButton *>(QStringLiteral("cmdPolizze")), &QPushButton::clicked, this,
            &frmGare::cmdPolizze_Click);
}

// The latest entry: by year, then number, both descending.
void frmGare::getProtocollo(qint32 rid)
{
    // Reset before the early returns, so an unsaved tender, a missing connection or an empty
    // result doesn't keep the previous tender's entry.
    lblProtocollo->setProperty("tag", QStringLiteral("-1"));
    lblProtocollo->setText(QStringLiteral("N/D"));
    if (rid <= 0 || !mAdo)
        return;
    const zelmor::ado::Dialect dialect = zelmor::ado::Dialect::forServerType(mAdo->TipoServer());
    const AdoRecordset rs =
        mAdo->getNewRecordset(QStringLiteral("SELECT RID, Numero, Anno FROM Protocollo WHERE FK_Gara = ? ORDER BY ") +
                                  dialect.orderBy(QStringLiteral("Anno"), true) + QStringLiteral(", ") +
                                  dialect.orderBy(QStringLiteral("Numero"), true),
                              {rid}, label("getProtocollo"));
    if (!rs || rs->eof())
        return;
    // Kept as text in the tag; cmdZoom_Click turns it back into a number.
    lblProtocollo->setProperty("tag", rs->value(QStringLiteral("RID")).toString());
    lblProtocollo->setText(rs->value(QStringLiteral("Numero")).toString() + u'/' +
                           rs->value(QStringLiteral("Anno")).toString());
}

void frmGare::cmdZoom_Click(int index)
{
    guarded("cmdZoom_Click", [&] {
        if (index == 2) {
            if (shownRID() <= 0) {
                zelmor::ui::MsgBox(
                    QStringLiteral("E' necessario salvare il Lavoro Pubblico per accedere al protocollo!"),
                    zelmor::ui::vbInformation, MSG_TITLE);
                return false;
            }
            OpenRequest request;
            request.kind = -1;
            // "N/D" is the marker getProtocollo leaves when there is no entry, so the two texts
            // must stay the same.
            if (lblProtocollo->text() != QLatin1String("N/D")) {
                request.rid = lblProtocollo->property("tag").toString().toInt();
                request.year = -1;
            } else {
                // No entry yet: the request carries the current year, this tender as owner and its
                // subject.
                request.rid = -1;
                request.year = qint16(QDate::currentDate().year());
                request.ownerRID = shownRID();
                request.subject = txtOggetto->text();
            }
            return WindowRegistry::instance().open(QStringLiteral("frmProtocollo"), WindowRegistry::New, request);
        }
        // Index 3 is the subcontractor field that declareSubappalto also binds; an unlisted index
        // gives null and opens nothing.
        LookupField *contact = index == 0 ? m_ente : index == 1 ? m_impresa : index == 3 ? m_lookups[10] : nullptr;
        if (!contact || contact->id() < 1)
            return false;
        OpenRequest request;
        request.rid = contact->id();
        return WindowRegistry::instance().open(QStringLiteral("frmContatti"), WindowRegistry::New, request);
    });
}

void frmGare::cmdPolizze_Click()
{
    guarded("cmdPolizze_Click", [&] {
        if (shownRID() <= 0) {
            zelmor::ui::MsgBox(QStringLiteral("Per Inserire/Visualizzare le Polizze, è necessario priva salvare la "
                                              "scheda del Lavoro Pubblico."),
                               zelmor::ui::vbInformation, MSG_TITLE);
            return false;
        }
        OpenRequest request;
        request.rid = shownRID();
        return WindowRegistry::instance().open(QStringLiteral("frmPolizzeFidejussorie"), WindowRegistry::New, request);
    });
}
