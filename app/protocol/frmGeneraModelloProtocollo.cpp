/*
 * Offers the files of one folder in a combo box and keeps the name confirmed with OK. The
 * constructor builds the widgets and then fills the box, so the dialog is ready once it exists.
 */
#include "frmGeneraModelloProtocollo.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmGeneraModelloProtocollo::frmGeneraModelloProtocollo(const QString &folder, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGeneraModelloProtocollo"));
    setWindowTitle(QStringLiteral("Genera modello dell'elaboratore di testi da Protocollo"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Selezionare il modello da generare "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *inside = new QVBoxLayout(frame);
    cmbModello = new QComboBox(frame);
    cmbModello->setObjectName(QStringLiteral("cmbModello"));
    inside->addWidget(cmbModello);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto *cancel = new QPushButton(QStringLiteral("&Annulla"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The result is written here alone, so any other way out leaves it empty. With no file in
        // the folder the text is empty although the dialog is accepted.
        m_result = cmbModello->currentText();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    getModelli(folder);
}

void frmGeneraModelloProtocollo::getModelli(const QString &folder)
{
    cmbModello->clear();
    // Plain names without the folder, sorted by name; subfolders and hidden files are not listed.
    // A folder that does not exist gives an empty list.
    cmbModello->addItems(QDir(folder).entryList(QDir::Files, QDir::Name));
    if (cmbModello->count() > 0)
        cmbModello->setCurrentIndex(0);
}
