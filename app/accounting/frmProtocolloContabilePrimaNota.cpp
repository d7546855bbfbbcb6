// The journal entry of a saved invoice or credit note: opened when one was made from
// the entry, otherwise offered as a new journal entry filled from the entry.

#include "AccountingSearches.h"
#include "frmPrimaNota.h"
#include "frmProtocolloContabile.h"

#include <CAdoSqlServer.h>
#include <Globals.h>
#include <VbDates.h>
#include <WindowRegistry.h>
#include <frmQuestion.h>

#include <QApplication>
#include <QPointer>

namespace {

// The answer of the question window for the key: 6 yes, 7 no, 0 none.
qint16 ask(const QString &key, const QString &question)
{
    frmQuestion window;
    window.starMe(key, question);
    return window.iAnswer;
}

} // namespace

qint32 frmProtocolloContabile::getPrimaNotaDaProtocollo(qint32 rid)
{
    qint32 found = -1;
    guarded("getPrimaNotaDaProtocollo", [&] {
        const AdoRecordset rs =
            mAdo ? mAdo->getNewRecordset(QStringLiteral("SELECT RID FROM PrimaNota WHERE FK_PROTOCOLLOCONTABILE = ? "
                                                        "ORDER BY RID"),
                                         {rid}, label("getPrimaNotaDaProtocollo"))
                 : nullptr;
        if (rs && !rs->eof() && !rs->value(0).isNull())
            found = rs->value(0).toInt();
        return true;
    });
    return found;
}

void frmProtocolloContabile::generaPrimaNota(const Saved &saved)
{
    guarded("generaPrimaNota", [&] {
        const qint32 journal = getPrimaNotaDaProtocollo(saved.rid);
        const qint16 year = qint16(
            zelmor::vb::IsDate(saved.dataProtocollo) ? zelmor::vb::CDate(saved.dataProtocollo).date().year() : -1);
        if (journal > 0) {
            if (ask(QStringLiteral("ProtocolloContabile_ViewPrimaNota"),
                    QStringLiteral("Si desidera visualizzare il movimento di Prima Nota relativo?")) != 6)
                return true;
            apriMovimentoPrimaNota(journal, saved.dataProtocollo);
            return true;
        }
        if (ask(QStringLiteral("ProtocolloContabile_GeneraPrimaNota"),
                QStringLiteral("Si desidera generare il movimento di Prima Nota relativo?")) != 6)
            return true;
        // The new journal window, kept from the registry's prepare step, is filled once
        // it has started on its new entry.
        QPointer<frmPrimaNota> window;
        OpenRequest request;
        request.rid = -1;
        request.year = year;
        WindowRegistry::instance().open(QStringLiteral("frmPrimaNota"), WindowRegistry::New, request,
                                        [&window](QWidget *w) { window = qobject_cast<frmPrimaNota *>(w); });
        if (!window)
            return true;
        const qint32 causale = saved.tipo == 1 ? CausaleFattura : CausaleNotaC;
        const QString tipo = saved.tipo == 1 ? QStringLiteral("FATTURA") : QStringLiteral("NOTA CREDITO");
        window->generaDaProtocolloContabile(saved.dataProtocollo, saved.dataDocumento, causale, saved.contropartita,
                                            tipo + QStringLiteral(" N.") + saved.numeroDocumento +
                                                QStringLiteral(" DEL ") + saved.dataDocumento,
                                            QString(), QVariant(saved.rid), saved.importo);
        return true;
    });
}
