/*
 * Takes a user's data, checks it and passes it on by signal; it reads the groups from the database
 * but writes nothing there. setInfo is the way in: it refills the group list, sets the fields and
 * the mode, then blocks until the dialog closes, so the signals must be connected before it. OK
 * raises the signal for the mode only once the input passes the checks. A group's id travels as
 * text in the data of its combo box item, written when the list is filled and parsed when the
 * choice is read.
 */
#include "frmUserInput.h"

#include "SecurityErrors.h"
#include "SecurityShared.h"

#include <CAdoSqlServer.h>
#include <CFunctions.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <UsableSize.h>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Called from the constructor's initialiser list, so the boxes are created in the order the class
// declares them. Qt's default tab order follows that creation order and so matches the rows of the
// form.
QLineEdit *textBox(const QString &name, QWidget *parent, bool password = false)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    if (password)
        box->setEchoMode(QLineEdit::Password);
    auto *wrapper = new CTextBox(box);
    wrapper->setTextBoxRef(box);
    return box;
}

} // namespace

frmUserInput::frmUserInput(QWidget *parent)
    : QDialog(parent), m_name(textBox(QStringLiteral("txtNome"), this)),
      m_password(textBox(QStringLiteral("txtPassword"), this, true)),
      m_confirm(textBox(QStringLiteral("txtConfPassword"), this, true)),
      m_description(textBox(QStringLiteral("txtDescrizione"), this)), m_group(new QComboBox(this))
{
    setObjectName(m_objectName);
    setWindowTitle(QStringLiteral("Digita le informazioni richieste:"));
    zelmor::ui::keepTitleWhole(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_group->setObjectName(QStringLiteral("cmbGruppo"));
    m_group->setEditable(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("&Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnulla"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmUserInput::cmdOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Nome"), m_name);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QStringLiteral("Conferma Password"), m_confirm);
    form->addRow(QStringLiteral("Descrizione"), m_description);
    form->addRow(QStringLiteral("Gruppo"), m_group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

void frmUserInput::setInfo(const QString &sNome, const QString &sDesc, qint32 lIDGruppo, bool m_bEdit)
{
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CFunctions::instance().centerForm(this);
        // Has to precede the choice of the group, since findData searches the items added here.
        fillGrpCombo();
        m_name->setText(sNome);
        m_description->setText(sDesc);
        m_password->clear();
        m_confirm->clear();
        // Zero or less leaves no group chosen. An id absent from the list does the same, as
        // findData then returns -1, and OK will ask for a group.
        if (lIDGruppo > 0)
            m_group->setCurrentIndex(m_group->findData(QStringLiteral("GRP_%1").arg(lIDGruppo)));
        // Set on each call, so one object can serve a new user after an edit.
        m_edit = m_bEdit;
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        zelmor::security::reportException(e, m_objectName, QStringLiteral("setInfo"));
        return;
    }
    exec();
}

void frmUserInput::fillGrpCombo()
{
    m_group->clear();
    m_group->setCurrentIndex(-1);
    CAdoSqlServer *ado = SecurityShared::instance().ado;
    const AdoRecordset rs = ado->getNewRecordset(QStringLiteral("SELECT RID, NOME FROM GRUPPOUTENTI ORDER BY NOME"),
                                                 m_objectName + QStringLiteral(".fillGrpCombo"));
    const QIcon users = style()->standardIcon(QStyle::SP_DirIcon);
    for (; rs && !rs->eof(); rs->MoveNext()) {
        const QVariant name = rs->value(1);
        m_group->addItem(users, name.isNull() ? QString() : name.toString(),
                         QStringLiteral("GRP_%1").arg(rs->value(0).toInt()));
    }
    if (rs)
        rs->Close();
    ado->JobConnectionEnd();
    // Qt selects the first item added to an empty combo box that is not editable; going back to -1
    // makes the user choose a group deliberately.
    m_group->setCurrentIndex(-1);
}

qint32 frmUserInput::chosenGroup() const
{
    if (m_group->currentIndex() < 0)
        return 0;
    // Skips the four characters of the prefix: "GRP_12" gives 12. Text that is not a number gives
    // 0, the same as no choice.
    return m_group->currentData().toString().mid(4).toInt();
}

bool frmUserInput::controllaInserimento()
{
    // Complaints are gathered so that one message names them all; if the string stays empty, the
    // input is accepted.
    QString lines;
    if (m_name->text().trimmed().isEmpty())
        lines += QStringLiteral(" - Inserire un Nome.\n");
    if (m_description->text().trimmed().isEmpty())
        lines += QStringLiteral(" - Inserire una Descrizione.\n");
    // Both boxes must be truly empty: in an edit, a single blank in either one brings the password
    // checks back. For a new user this is false, so a password is required.
    const bool keepStored = m_edit && m_password->text().isEmpty() && m_confirm->text().isEmpty();
    if (!keepStored) {
        // Blanks alone do not count as a password, but the comparison below uses the text as
        // typed, so "abc" and "abc " differ.
        if (m_password->text().trimmed().isEmpty())
            lines += QStringLiteral(" - Inserire una Password.\n");
        else if (m_password->text() != m_confirm->text())
            lines += QStringLiteral(" - Password Errata.");
    }
    if (chosenGroup() <= 0)
        lines += QStringLiteral(" - Selezionare un gruppo.");
    if (lines.isEmpty())
        return true;
    zelmor::ui::MsgBox(QStringLiteral("Attenzione:\n") + lines, zelmor::ui::vbExclamation,
                       SecurityShared::instance().appName);
    return false;
}

void frmUserInput::cmdOk()
{
    if (!controllaInserimento())
        return;
    // The arguments run name, description, password, group, unlike the rows of the form. The
    // signals return nothing, so the dialog closes whatever the receiver made of the data.
    if (m_edit)
        emit evtsetUsrInfo(m_name->text(), m_description->text(), m_password->text(), chosenGroup());
    else
        emit evtsetNewUsrInfo(m_name->text(), m_description->text(), m_password->text(), chosenGroup());
    accept();
}
