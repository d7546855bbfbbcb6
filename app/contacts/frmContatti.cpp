#include "frmContatti.h"

#include <CAdoSqlServer.h>
#include <ContactSearches.h>
#include <Globals.h>
#include <RecordNumberField.h>
#include <SqlConditions.h>

#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString kRights = QStringLiteral("frmContatti");

QString flagCondition(const char *column, const QCheckBox *box)
{
    return QStringLiteral("c.") + QLatin1String(column) +
           (box->isChecked() ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
}

} // namespace

frmContatti::frmContatti(QWidget *parent) : PagedRecordForm(QStringLiteral("tbsContatti"), parent)
{
    setObjectName(QStringLiteral("frmContatti"));
    resize(598, 464);
    buildPages();
    connectLinks();
    setTable(QStringLiteral("Contatti"));
    setKeySource(QStringLiteral("Contatti c"), QStringLiteral("c."),
                 [] { return visibleContacts(QStringLiteral("c")); });
    setKeyOrder(QStringLiteral("c.") + kName);
    setCaption({QStringLiteral("Contatti"), QStringLiteral("Contatti: "), kName});
    // Remote mode: an ID that shows no contact (missing, private) starts a new one, and
    // every exit falls back to a blank new contact.
    setRemoteStartsNew(true);
}

bool frmContatti::startMe(const OpenRequest &request)
{
    return start(kRights, request);
}

// The declared criteria (a lookup whose typed code was never validated matches
// nothing), the number typed and both flags always.
BoundSql frmContatti::findCriteria() const
{
    QList<BoundSql> conditions;
    if (const BoundSql typed = PagedRecordForm::findCriteria(); !typed.sql.isEmpty())
        conditions << typed;
    if (const qint32 number = m_numero->typed(); number > 0)
        conditions << BoundSql{QStringLiteral("c.Numero = ?"), {number}};
    conditions << BoundSql{flagCondition("PersonaFisica", chkPersonaFisica), {}}
               << BoundSql{flagCondition("Privato", chkPrivato), {}};
    return joinConditions(conditions, QStringLiteral(" AND "));
}

// The attachment rows go with the contact; their files stay on disk.
bool frmContatti::deleteDetails(qint32 rid)
{
    return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM AllegatiContatti WHERE FK_Contatto = ?"), {rid},
                                    label("deleteRecord"));
}

QString frmContatti::deleteQuestion() const
{
    return QStringLiteral("Eliminare il contatto ") + fields().field(kName)->value().toString() + u'?';
}

QWidget *frmContatti::firstEditField() const
{
    return mode() == Mode::New ? static_cast<QWidget *>(chkPersonaFisica) : txtNumero;
}

// Search 0: every contact the user may see, also those without a category.
BrowseRequest frmContatti::browseRequest() const
{
    return contactSearch({.categoryFirst = true});
}

QWidget *frmContatti::browseKeyField() const
{
    return txtNumero;
}

// The fields of the first three pages come first on them; the fifth focuses none.
QWidget *frmContatti::pageFocusField(int frame) const
{
    return frame == 4 ? nullptr : PagedRecordForm::pageFocusField(frame);
}
