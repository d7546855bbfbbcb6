#include "frmSimpleForm.h"

frmSimpleForm::frmSimpleForm(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmSimpleForm"));
    resize(8970 / 15, 2250 / 15);
}

bool frmSimpleForm::startMe(const OpenRequest &request)
{
    if (!checkRights(QStringLiteral("frmSimpleForm(") + request.key + u')'))
        return false;
    setTable(request.table);
    setKeepCase(request.keepCase);
    setCaption(request.caption);
    setWindowTitle(request.caption);
    openForm(request.key, request.rid, request.startNew);
    return true;
}
