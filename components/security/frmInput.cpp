/*
 * Collects a group's name, description and administrator flag and hands them on as a signal,
 * storing nothing itself. A mode flag picks which of the two signals OK raises: setInfo prefills
 * the fields and sets it, while a bare exec() leaves it clear. Both ways block until the dialog
 * closes, so the caller must connect the signals beforehand.
 */
#include "frmInput.h"

#include "SecurityShared.h"

#include <CFunctions.h>
#include <Dialogs.h>
#include <UsableSize.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

frmInput::frmInput(QWidget *parent)
    : QDialog(parent), m_name(new QLineEdit(this)), m_description(new QLineEdit(this)),
      m_admin(new QCheckBox(QStringLiteral("Amministratore"), this))
{
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(QStringLiteral("Digita le informazioni richieste:"));
    zelmor::ui::keepTitleWhole(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_name->setObjectName(QStringLiteral("txtNome"));
    m_description->setObjectName(QStringLiteral("txtDescrizione"));
    m_admin->setObjectName(QStringLiteral("chkAdmin"));
    m_admin->setLayoutDirection(Qt::RightToLeft);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("&Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(ok, &QPushButton::clicked, this, &frmInput::cmdOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Nome"), m_name);
    form->addRow(QStringLiteral("Descrizione"), m_description);
    form->addRow(m_admin);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    CFunctions::instance().centerForm(this);
}

void frmInput::setInfo(const QString &sNome, const QString &sDesc, int iAdmin)
{
    m_name->setText(sNome);
    m_description->setText(sDesc);
    // Any nonzero value ticks the box, while cmdOk sends back only 1 or 0, so a -1 passed in
    // returns as 1.
    m_admin->setChecked(iAdmin != 0);
    // Nothing sets this flag back: an object once opened here keeps raising evtsetGrpInfo, so a
    // new group needs a fresh frmInput.
    m_edit = true;
    exec();
}

void frmInput::cmdOk()
{
    // Trimming serves only this test: a field of blanks is refused, but accepted text goes out
    // with its spaces as typed.
    if (m_name->text().trimmed().isEmpty() || m_description->text().trimmed().isEmpty()) {
        zelmor::ui::MsgBox(QStringLiteral("Dati incompleti!"), zelmor::ui::vbExclamation,
                           SecurityShared::instance().appName);
        return;
    }
    const int admin = m_admin->isChecked() ? 1 : 0;
    if (m_edit)
        emit evtsetGrpInfo(m_name->text(), m_description->text(), admin);
    else
        emit evtsetNewGrpInfo(m_name->text(), m_description->text(), admin);
    accept();
}
