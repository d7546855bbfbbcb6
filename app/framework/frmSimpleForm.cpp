#include "frmSimpleForm.h"

frmSimpleForm::frmSimpleForm(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmSimpleForm"));
    resize(8970 / 15, 2250 / 15);
}

void frmSimpleForm::startMe(const QString &sKey, const QString &sCaption, const QString &sTable, bool bKeepCase,
                            bool &bStartNew, qint32 &lRID)
{
    if (!checkRights(QStringLiteral("frmSimpleForm(") + sKey + u')'))
        return;
    setTable(sTable);
    setKeepCase(bKeepCase);
    setCaption(sCaption);
    setWindowTitle(sCaption);
    openForm(sKey, lRID, bStartNew);
}
